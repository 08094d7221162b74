// The popup base: making by name, drawing order, the show and hide steps, locks and the back key.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "ui/MobileUtil.h"
#include "ui/PopupIndicator.h"
#include "ui/PopupOK.h"
#include "ui/PopupYesNo.h"

using ui_test::UiTest;

class PopupBase : public UiTest {};

TEST_F(PopupBase, EveryRegisteredPopupIsWellFormed) {
    const auto names = Popup::FactoryNames();
    for (const char* expected : {"PopupOK", "PopupYesNo", "PopupExit", "PopupIndicator", "PopupReview",
                                 "PopupHowToPlay", "PopupStats"}) {
        EXPECT_TRUE(Popup::HasFactory(expected)) << expected;
    }
    for (const auto& name : names) {
        Popup* popup = Popup::Make<Popup>(name);
        ASSERT_NE(popup, nullptr) << name;
        EXPECT_EQ(popup->Name(), name);
        EXPECT_FALSE(popup->IsActiveSelf()) << name << " is made hidden";
        EXPECT_TRUE(popup->IsLocked()) << name << " blocks input until shown";
        EXPECT_NE(popup->GetCanvas(), nullptr) << name;
        EXPECT_EQ(popup->Parent(), mApp.Engine().Scenes().ActiveRoot()) << name << " belongs to the scene";
        EXPECT_EQ(Popup::Make<Popup>(name), popup) << "made once while registered";
    }
    EXPECT_FALSE(Popup::IsShowing());
    EXPECT_THROW(Popup::Make<PopupYesNo>("PopupOK"), std::bad_cast);
    EXPECT_THROW(Popup::Make<Popup>("PopupNoSuch"), std::logic_error);
}

TEST_F(PopupBase, ShowGrowsOverThreeFramesAndIsReadyOnTheFourth) {
    auto* popup = Popup::Make<PopupOK>("PopupOK");
    std::vector<float> scales;
    popup->Show("hello");
    scales.push_back(popup->Panel()->Scale().x);
    for (int i = 0; i < 3 && !popup->IsReady(); ++i) {
        mApp.Step();
        scales.push_back(popup->Panel()->Scale().x);
    }
    ASSERT_EQ(scales.size(), 4u);
    EXPECT_FLOAT_EQ(scales[0], 0.75f);
    EXPECT_FLOAT_EQ(scales[1], 0.95f);
    EXPECT_FLOAT_EQ(scales[2], 1.1f);
    EXPECT_FLOAT_EQ(scales[3], 1.0f);
    EXPECT_TRUE(popup->IsReady());
    EXPECT_FALSE(popup->IsLocked());
    ASSERT_NE(Audio(), nullptr);
    ASSERT_FALSE(Audio()->Plays().empty());
    EXPECT_EQ(Audio()->Plays().front().path, Popup::SHOW_SOUND);
}

TEST_F(PopupBase, HideShrinksOverFiveFramesThenCloseCallbackRunsOnce) {
    auto* popup = Popup::Make<PopupOK>("PopupOK");
    int closed = 0;
    popup->Show("hello", [&] { ++closed; });
    Settle();
    engine::Weak<Popup> weak(popup);
    popup->ClickBack();
    std::vector<float> scales{popup->Panel()->Scale().x};
    for (int i = 0; i < 4; ++i) {
        mApp.Step();
        scales.push_back(popup->Panel()->Scale().x);
    }
    EXPECT_FLOAT_EQ(scales[0], 1.0f);
    EXPECT_FLOAT_EQ(scales[1], 1.1f);
    EXPECT_NEAR(scales[2], 0.9f, 1e-5);
    EXPECT_NEAR(scales[3], 0.7f, 1e-5);
    EXPECT_NEAR(scales[4], 0.5f, 1e-5);
    EXPECT_TRUE(weak) << "still closing";
    popup->ClickBack();  // ignored: the lock is on while it closes
    mApp.Step();
    EXPECT_FALSE(weak) << "a DESTROY popup is gone once closed";
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Popup::IsShowing());
    EXPECT_NE(Popup::Make<PopupOK>("PopupOK"), nullptr) << "a closed DESTROY popup is made anew";
}

TEST_F(PopupBase, DrawingOrderStacksOverTheOthers) {
    auto* first = Popup::Make<PopupOK>("PopupOK");
    auto* second = Popup::Make<PopupYesNo>("PopupYesNo");
    first->Show("one");
    EXPECT_EQ(first->GetCanvas()->SortingOrder(), 11);
    second->Show("two", nullptr, nullptr);
    EXPECT_EQ(second->GetCanvas()->SortingOrder(), 12);
    first->Show("again");
    EXPECT_EQ(first->GetCanvas()->SortingOrder(), 13);
    EXPECT_EQ(Popup::CanvasOrder(), 13);
}

TEST_F(PopupBase, WithoutAnimationItIsReadyAtOnceAndHidesAtOnce) {
    auto* popup = PopupIndicator::Instance();  // a DONT_DESTROY popup shown without animation
    int closed = 0;
    popup->Popup::Show(false, [&] { ++closed; });
    EXPECT_TRUE(popup->IsReady());
    EXPECT_FALSE(popup->IsLocked());
    EXPECT_FLOAT_EQ(popup->Panel()->Scale().x, 1.0f);
    popup->Popup::Hide();
    EXPECT_FALSE(popup->IsActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Popup::IsShowing()) << "registered but inactive";
    EXPECT_EQ(Popup::Make<PopupIndicator>("PopupIndicator"), popup) << "a DONT_DESTROY popup is reused";
    EXPECT_TRUE(popup->IsLocked()) << "it stays locked until it is shown again";
}

TEST_F(PopupBase, TwoQuickBackPressesCloseOnlyTheTopPopupOnce) {
    int closedBelow = 0, closedTop = 0;
    Popup::Make<PopupOK>("PopupOK")->Show("below", [&] { ++closedBelow; });
    Settle();
    Popup::Make<PopupYesNo>("PopupYesNo")->Show("top", nullptr, [&] { ++closedTop; });
    Settle();
    mApp.Back();
    mApp.Back();
    Settle(10);
    EXPECT_EQ(closedTop, 1);
    EXPECT_EQ(closedBelow, 0);
    EXPECT_TRUE(Popup::IsShowing());
    mApp.Back();
    Settle(10);
    EXPECT_EQ(closedBelow, 1);
    EXPECT_FALSE(Popup::IsShowing());
}

TEST_F(PopupBase, ASceneChangeSettlesOpenPopups) {
    int closed = 0;
    Popup::Make<PopupOK>("PopupOK")->Show("bye", [&] { ++closed; });
    Settle();
    const size_t stackBefore = MobileUtil::BackKeyStack().size();
    mApp.Engine().Scenes().LoadScene(ui_test::PLAIN_SCENE);
    mApp.Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Popup::IsShowing());
    EXPECT_EQ(Popup::Find("PopupOK"), nullptr);
    EXPECT_LT(MobileUtil::BackKeyStack().size(), stackBefore);
}
