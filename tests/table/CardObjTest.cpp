// The card view: its flight, flip, shake, pile kinds, theme artwork and touches, stepped frame by frame.
#include <gtest/gtest.h>

#include "harness/TestApp.h"
#include "table/CardObj.h"

using testing_support::TestApp;

namespace {

class CardView : public ::testing::Test {
protected:
    TestApp mApp;
    CardObj* mCard = nullptr;

    void SetUp() override {
        mCard = mApp.Root().AddChild<CardObj>("Card");
        mCard->Set(eSUIT_TYPE::heart, 12, eLINK_STATUS::talon);
    }
};

struct TouchLog final : CardTouchListener {
    bool dragging = false;
    int clicks = 0, drags = 0;
    bool IsDragCard() const override { return dragging; }
    void ClickCard(CardObj*) override { ++clicks; }
    void BeginDragCard(CardObj*, engine::Vec2) override { ++drags; }
    void DragCard(CardObj*, engine::Vec2) override { ++drags; }
    void EndDragCard(CardObj*, engine::Vec2) override { ++drags; }
};

}  // namespace

TEST_F(CardView, FliesInFiveFramesAndCountsAsMovingOneFrameMore) {
    auto* anchor = mApp.Root().AddChild<engine::Node>("Anchor");
    anchor->SetPosition(100, 50);
    mCard->SetPos({0, 0});
    mCard->MoveTo({100, 50}, anchor);
    EXPECT_TRUE(mCard->IsMoving());
    for (int frame = 1; frame <= 5; ++frame) {
        mApp.Step();
        EXPECT_NEAR(mCard->GetPos().x, 20.f * frame, 1e-3) << frame;
        EXPECT_NEAR(mCard->GetPos().y, 10.f * frame, 1e-3) << frame;
        EXPECT_TRUE(mCard->IsMoving()) << frame;
    }
    EXPECT_EQ(mCard->Parent(), anchor);
    EXPECT_NEAR(mCard->Position().x, 0.f, 1e-3) << "kept its place under the new parent";
    mApp.Step();
    EXPECT_FALSE(mCard->IsMoving());
}

TEST_F(CardView, MoveToHideHidesTheCardWhenItArrives) {
    mCard->MoveToHide({30, 0});
    mApp.Step(6);
    EXPECT_FALSE(mCard->IsMoving());
    EXPECT_FALSE(mCard->IsActiveSelf());
}

TEST_F(CardView, OpensInSixFramesToTheEdgeAndSixBack) {
    mCard->IsOpen(false);
    mCard->PlayAnimOpen();
    EXPECT_EQ(mCard->AnimStatus(), 1);
    mApp.Step(5);
    EXPECT_FALSE(mCard->IsOpen());
    EXPECT_FLOAT_EQ(mCard->FlipAngle(), -90.f);
    mApp.Step();
    EXPECT_TRUE(mCard->IsOpen());
    EXPECT_FLOAT_EQ(mCard->FlipAngle(), 90.f);
    mApp.Step(5);
    EXPECT_EQ(mCard->AnimStatus(), 1);
    mApp.Step();
    EXPECT_EQ(mCard->AnimStatus(), 0);
    EXPECT_TRUE(mCard->IsOpen());
    EXPECT_FLOAT_EQ(mCard->FlipAngle(), 0.f);
}

TEST_F(CardView, AnOpenAskedDuringACloseEndsFaceUpAndStopAnimLeavesItFaceDown) {
    mCard->IsOpen(true);
    mCard->PlayAnimClose();
    mApp.Step(7);  // past the edge: showing the back
    mCard->StopAnim();
    EXPECT_FALSE(mCard->IsOpen());
    EXPECT_EQ(mCard->AnimStatus(), 0);

    mCard->IsOpen(true);
    mCard->PlayAnimClose();
    mApp.Step(3);
    mCard->PlayAnimOpen();
    mApp.Step(12);
    EXPECT_TRUE(mCard->IsOpen());
    EXPECT_EQ(mCard->AnimStatus(), 0);
}

TEST_F(CardView, PileKindsSetTouchAndFace) {
    struct Case {
        eLINK_STATUS link;
        bool locked;
    };
    for (const Case c : {Case{eLINK_STATUS::talon, false}, Case{eLINK_STATUS::foundations, false},
                         Case{eLINK_STATUS::tableau, true}, Case{eLINK_STATUS::stock, true}}) {
        mCard->IsOpen(true);
        mCard->SetLink(c.link);
        EXPECT_EQ(mCard->IsButtonLocked(), c.locked) << static_cast<int>(c.link);
        EXPECT_EQ(mCard->IsOpen(), c.link != eLINK_STATUS::stock) << static_cast<int>(c.link);
    }
}

TEST_F(CardView, ShakesFiveFramesWithinItsBoundsThenRests) {
    mCard->Shake();
    for (int frame = 0; frame < 5; ++frame) {
        const auto offset = mCard->Panel()->Position();
        EXPECT_LE(std::abs(offset.x), 8.f);
        EXPECT_LE(std::abs(offset.y), 12.f);
        mApp.Step();
    }
    EXPECT_EQ(mCard->Panel()->Position().x, 0.f);
    EXPECT_EQ(mCard->Panel()->Position().y, 0.f);
}

TEST_F(CardView, ThemeArtworkAndNumeralColours) {
    mCard->ChangeTheme(1);
    EXPECT_EQ(mCard->ImageBg()->GetSprite()->name, "front_1_heart");
    EXPECT_EQ(mCard->ImageNum()->GetSprite()->name, "num_12");
    EXPECT_NEAR(mCard->ImageNum()->GetColor().r, 237 / 255.f, 1e-3);
    EXPECT_NEAR(mCard->ImageCardBack()->Size().x, CardObj::WIDTH, 1e-3) << "drawn at its natural size";

    // A black suit in theme 4 has white numerals; the theme cache is shared by every card.
    auto* other = mApp.Root().AddChild<CardObj>("Other");
    other->Set(eSUIT_TYPE::spade, 1, eLINK_STATUS::talon);
    other->ChangeTheme(4);
    EXPECT_EQ(CardObj::ThemeID, 4);
    EXPECT_EQ(other->ImageCardBack()->GetSprite()->name, "back_4");
    EXPECT_EQ(other->ImageNum()->GetColor().g, 1.f);
    mCard->Set(eSUIT_TYPE::club, 13);
    EXPECT_EQ(mCard->ImageBg()->GetSprite()->name, "front_4_club");
}

TEST_F(CardView, ClicksReachTheTableOnlyWhileNoDragIsGoing) {
    TouchLog log;
    mCard->SetListener(&log);
    mCard->SetScale(0.01f);  // a card on the table's canvas
    ASSERT_EQ(mApp.Tap("Card/Button"), "");
    log.dragging = true;
    mCard->Click();
    mCard->BeginDrag({});
    mCard->Drag({});
    mCard->EndDrag({});
    EXPECT_EQ(log.clicks, 1);
    EXPECT_EQ(log.drags, 3);
    mCard->SetButtonLock(true);
    log.dragging = false;
    mApp.Tap("Card/Button");
    EXPECT_EQ(log.clicks, 1) << "a locked card takes no touch";
}
