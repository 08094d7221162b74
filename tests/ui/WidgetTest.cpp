// The small pieces of the kit: the one-second timer, the toast, buttons, tabs, layout helpers,
// the label, the counter, the table sine, sprite lists and the animation players.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "ui/AlphaChanger.h"
#include "ui/AnimClip.h"
#include "ui/AnimParticle.h"
#include "ui/AnimRotate.h"
#include "ui/AnimScale.h"
#include "ui/ImageCounter.h"
#include "ui/MathUtil.h"
#include "ui/SafeAreaPanel.h"
#include "ui/SpriteData.h"
#include "ui/Timer.h"
#include "ui/Toast.h"
#include "ui/UIAlignPanel.h"
#include "ui/UIButton.h"
#include "ui/UIButtonRepeat.h"
#include "ui/UIButtonTab.h"
#include "ui/UITextFont.h"

namespace {

class Widgets : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        mCanvas = mApp.Engine().Scenes().ActiveRoot()->AddChild<engine::Canvas>("WidgetCanvas", 5);
    }

    // Holds the pointer on a node for _frames frames, then lets go.
    void Hold(engine::Node& _node, int _frames) {
        auto& input = engine::Input::Main();
        const engine::Vec2 at = mApp.Engine().WorldToRender(_node.ToWorld(_node.LocalRect().Center()));
        input.PointerMove(at);
        input.PointerDown(at);
        mApp.Step(_frames);
        input.PointerUp(at);
        mApp.Step();
    }

    engine::Canvas* mCanvas = nullptr;
};

}  // namespace

TEST_F(Widgets, TimerCallsAtOnceListsOnceAndTicksEverySecondOfRealTime) {
    auto* a = mCanvas->AddChild<engine::Node>("a");
    auto* b = mCanvas->AddChild<engine::Node>("b");
    std::vector<std::string> heard;
    Timer::Instance()->AddListener(a, "Check", [&] { heard.push_back("a"); });
    Timer::Instance()->AddListener(a, "Check", [&] { heard.push_back("a"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"})) << "called at once even when listed already";
    EXPECT_EQ(Timer::ListenerCount(), 1u);
    // On a tick b removes itself and adds c: the tick runs on from its own copy.
    auto* c = mCanvas->AddChild<engine::Node>("c");
    bool armed = false;
    Timer::Instance()->AddListener(b, "Check", [&] {
        heard.push_back("b");
        if (!armed) return;
        Timer::RemoveListener(b, "Check");
        Timer::Instance()->AddListener(c, "Check", [&] { heard.push_back("c"); });
    });
    armed = true;
    heard.clear();
    engine::Clock::Main().SetTimeScale(0);  // a paused table does not stop the timer
    mApp.Step(58);
    EXPECT_TRUE(heard.empty());
    mApp.Step(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c"}))
        << "b's call added c, which is called at once";
    heard.clear();
    mApp.Step(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "c"}));
    heard.clear();
    c->Destroy();
    mApp.Step(60);
    EXPECT_EQ(heard, (std::vector<std::string>{"a"})) << "a listener whose owner is gone is not called";
    heard.clear();
    mApp.Step(60 * 10);
    EXPECT_EQ(heard.size(), 10u) << "no drift over ten seconds";
    engine::Clock::Main().SetTimeScale(1);
    Timer::RemoveListener(a, "Check");
    Timer::RemoveListener(c, "Check");
}

TEST_F(Widgets, ASecondToastReplacesTheFirstAndStartsFromTransparent) {
    Toast* toast = Toast::Instance();
    EXPECT_EQ(Toast::Instance(), toast);
    toast->Show("first");
    EXPECT_TRUE(toast->IsVisible());
    mApp.Step(6);
    EXPECT_FLOAT_EQ(toast->Opacity(), Toast::MAX_ALPHA);
    mApp.Step(30);
    toast->Show("second");
    EXPECT_EQ(toast->Message(), "second");
    EXPECT_FLOAT_EQ(toast->Opacity(), 0) << "the fade-in starts again";
    mApp.Step(3);
    EXPECT_NEAR(toast->Opacity(), Toast::MAX_ALPHA * 0.5f, 0.01f);
    mApp.Step(3 + 60 + 3);
    EXPECT_TRUE(toast->IsVisible()) << "the second toast has its whole second";
    mApp.Step(5);
    EXPECT_FALSE(toast->IsVisible());
    // It lives outside the scenes.
    mApp.Engine().Scenes().LoadScene(ui_test::PLAIN_SCENE);
    mApp.Step();
    EXPECT_EQ(Toast::Instance(), toast);
}

class ToastPicture : public ui_test::UiTest {
protected:
    ToastPicture() : UiTest(true) {}
};

// The toast is drawn translucent over the scene: its box is one shade all across, with no darker
// bars through it.
TEST_F(ToastPicture, TheBoxIsOneShadeAcross) {
    Toast::Instance()->Show("x");
    mApp.Step(20);
    std::string ignored;  // the pixels are kept even though /dev/null takes no PNG
    mApp.Engine().Screenshot("/dev/null", ignored);
    const auto image = mApp.Engine().GetRenderer().ReadPixels();
    ASSERT_TRUE(image);
    const engine::Node* group = mApp.Find("Toast/Canvas/Group");
    const engine::Node* box = mApp.Find("Toast/Canvas/Group/Bg");
    ASSERT_TRUE(group != nullptr && box != nullptr);
    const float hw = box->Size().x * 0.5f, hh = box->Size().y * 0.5f, y = group->Position().y;
    // Canvas pixels (origin at the centre, y up) to the picture's.
    auto at = [&](float _x, float _y) {
        const int px = static_cast<int>(image->width * (0.5f + _x / 720));
        const int py = static_cast<int>(image->height * (0.5f - (y + _y) / 1280));
        return image->At(px, py);
    };
    const uint32_t corner = at(-hw + 16, hh - 16);  // inside the curve, away from the middle
    const std::pair<const char*, uint32_t> others[] = {
        {"left middle", at(-hw + 16, 0)}, {"top", at(-hw + 100, hh - 10)}, {"middle", at(-hw + 100, 0)}};
    for (const auto& [where, p] : others) {
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((corner >> shift) & 0xFF), 2)
                << where;
        }
    }
}

TEST_F(Widgets, ButtonClicksWithItsSound) {
    auto* button = mCanvas->AddChild<UIButton>("Button");
    button->SetSize(100, 100);
    int clicks = 0;
    button->AddOnClick([&] { ++clicks; });
    Audio()->ClearPlays();
    ASSERT_EQ(mApp.Tap("Plain/WidgetCanvas/Button"), "");
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(Audio()->Plays().size(), 1u);
    EXPECT_EQ(Audio()->Plays()[0].path, UIButton::CLICK_SOUND);
}

TEST_F(Widgets, RepeatButtonHeldFiresAfterASecondThenEveryFiftiethAndReportsTheEnd) {
    auto* button = mCanvas->AddChild<UIButtonRepeat>("Repeat");
    button->SetSize(100, 100);
    int clicks = 0, finished = 0;
    button->AddOnClick([&] { ++clicks; });
    button->SetOnRepeatFinishListener([&] { ++finished; });
    Hold(*button, 59);
    EXPECT_EQ(clicks, 1) << "a short press is one ordinary click";
    EXPECT_EQ(finished, 1);
    clicks = finished = 0;
    Audio()->ClearPlays();
    Hold(*button, 90);  // 1.5 s
    EXPECT_GE(clicks, 10);
    EXPECT_LE(clicks, 11);
    EXPECT_EQ(finished, 1) << "the end of the repeat, once; the release adds no click";
    EXPECT_TRUE(Audio()->Plays().empty()) << "repeats are silent";
    EXPECT_FALSE(button->IsRepeating());
}

TEST_F(Widgets, TabRowShowsTheSelectedPictureOfEachTab) {
    auto* tabs = mCanvas->AddChild<UIButtonTab>("Tabs");
    std::vector<engine::Node*> pictures;
    for (int k = 0; k < 3; ++k) {
        auto* button = mCanvas->AddChild<UIButton>("Tab" + std::to_string(k));
        button->SetSize(100, 60);
        button->SetPosition(-200.f + 200.f * static_cast<float>(k), 0);
        auto* off = button->AddChild<engine::SpriteNode>("Off");
        auto* on = button->AddChild<engine::SpriteNode>("On");
        tabs->AddTab(button, off, on);
        pictures.push_back(off);
        pictures.push_back(on);
    }
    std::vector<int> chosen;
    tabs->Set(1, [&](int _idx) { chosen.push_back(_idx); });
    const bool expected[6] = {true, false, false, true, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pictures[i]->IsActiveSelf(), expected[i]) << "picture " << i;
    ASSERT_EQ(mApp.Tap("Plain/WidgetCanvas/Tab2"), "");
    EXPECT_EQ(chosen, (std::vector<int>{1, 2}));
    EXPECT_TRUE(pictures[5]->IsActiveSelf());
    EXPECT_FALSE(pictures[3]->IsActiveSelf());
}

TEST_F(Widgets, AlignPanelSharesTheWidthByReferenceWidths) {
    auto* panel = mCanvas->AddChild<engine::Node>("Panel");
    panel->SetSize(1080, 100);
    std::vector<engine::Node*> items;
    auto* align = panel->AddChild<UIAlignPanel>();
    for (int i = 0; i < 3; ++i) {
        items.push_back(panel->AddChild<engine::Node>("Item"));
        items.back()->SetSize(10, 80);
        align->AddTarget(items.back(), 240);
    }
    align->Repos();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(items[i]->Size().x, 360);
        EXPECT_FLOAT_EQ(items[i]->Size().y, 80);
        EXPECT_FLOAT_EQ(items[i]->Position().x, 360.f * static_cast<float>(i));
    }
}

TEST_F(Widgets, SafeAreaAnchorsFollowTheFreePartOfTheScreen) {
    engine::Vec2 min, max;
    SafeAreaPanel::Anchors({0, 0, 1080, 1920}, {1080, 1920}, min, max);
    EXPECT_EQ(min, engine::Vec2(0, 0));
    EXPECT_EQ(max, engine::Vec2(1, 1));
    SafeAreaPanel::Anchors({0, 96, 1080, 1728}, {1080, 1920}, min, max);
    EXPECT_FLOAT_EQ(min.y, 0.05f);
    EXPECT_FLOAT_EQ(max.y, 0.95f);
    auto* panel = mCanvas->AddChild<SafeAreaPanel>();
    mApp.Step();
    EXPECT_TRUE(panel->isStarted);
    EXPECT_EQ(panel->Size(), mCanvas->Size()) << "the desktop's safe area is the whole screen";
}

TEST_F(Widgets, CounterKeepsIconAndNumberTogether) {
    auto* holder = mCanvas->AddChild<engine::Node>("Counter");
    auto* icon = holder->AddChild<engine::SpriteNode>("Icon");
    icon->SetSize(60, 60);
    auto* text = holder->AddChild<UITextFont>("Text");
    text->SetSize(10, 60);
    auto* centred = holder->AddChild<ImageCounter>(icon, text, ImageCounter::eALIGN::center);
    centred->SetText("7");
    const float narrow = text->Size().x;
    EXPECT_NEAR(icon->Position().x - 30 + (60 + 10 + narrow) * 0.5f, 0, 0.01f) << "the pair is centred";
    centred->SetText("123,456");
    const float wide = text->Size().x;
    EXPECT_GT(wide, narrow);
    EXPECT_NEAR(icon->Position().x - 30, -(60 + 10 + wide) * 0.5f, 0.01f);
    EXPECT_NEAR(text->Position().x + wide, (60 + 10 + wide) * 0.5f, 0.01f);

    auto* holder2 = mCanvas->AddChild<engine::Node>("Counter2");
    auto* icon2 = holder2->AddChild<engine::SpriteNode>("Icon");
    icon2->SetSize(60, 60);
    auto* text2 = holder2->AddChild<UITextFont>("Text");
    text2->SetPosition(200, 0);
    auto* right = holder2->AddChild<ImageCounter>(icon2, text2, ImageCounter::eALIGN::right);
    right->SetText("5");
    right->SetText("55555");
    EXPECT_FLOAT_EQ(text2->Position().x, 200) << "the right edge stays";
    EXPECT_NEAR(icon2->Position().x, 200 - text2->Size().x - 10 - 30, 0.01f);
}

TEST_F(Widgets, TableSineWorksInWholeDegrees) {
    const float pi = 3.14159265f;
    EXPECT_FLOAT_EQ(Math::Sin(0), 0);
    EXPECT_NEAR(Math::Sin(pi / 2), 1, 1e-6);
    EXPECT_NEAR(Math::Sin(pi / 6 + 0.001f), 0.5f, 1e-6) << "30.06 degrees reads as 30";
    EXPECT_NEAR(Math::Sin(-pi / 2), -1, 1e-6);
    EXPECT_NEAR(Math::Sin(3 * pi / 2), -1, 1e-6);
    EXPECT_NEAR(Math::Sin(2 * pi + pi / 2), 1, 1e-6);
}

TEST_F(Widgets, SpriteListsAnswerNoneOutsideTheirRange) {
    const SpriteData ranks = SpriteData::FromAtlas("Card/ranks");
    ASSERT_EQ(ranks.Length(), 13);
    EXPECT_EQ(ranks.GetSprite(-1), nullptr);
    EXPECT_EQ(ranks.GetSprite(13), nullptr);
    ASSERT_NE(ranks.GetSprite(0), nullptr);
    EXPECT_EQ(ranks.GetSprite("num_13"), ranks.GetSprite(12));
    EXPECT_EQ(ranks.GetSprite("num_14"), nullptr);
}

TEST_F(Widgets, ClipPlaysItsPoseFiresEventsAndFinishesOnce) {
    auto* clip = mCanvas->AddChild<AnimClip>();
    clip->IsStopHide = true;
    AnimClip::Clip pop;
    pop.length = 0.5f;
    pop.apply = [](engine::Node& _n, float _t) { _n.SetScale(1 + _t); };
    pop.events = {{0.25f, "half"}};
    clip->AddClip("ef_icon00", pop);
    std::vector<std::string> events;
    int finished = 0;
    clip->SetOnEventCallback([&](const std::string& _e) { events.push_back(_e); });
    clip->Play("ef_icon00", [&] { ++finished; });
    mApp.Step(15);
    EXPECT_EQ(events, std::vector<std::string>{"half"});
    EXPECT_EQ(finished, 0);
    clip->Pause();
    mApp.Step(30);
    EXPECT_EQ(finished, 0) << "paused, it stands still";
    clip->Resume();
    mApp.Step(16);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(clip->IsPlaying());
    EXPECT_FALSE(clip->IsActiveSelf());
    EXPECT_FLOAT_EQ(clip->Scale().x, 1.5f);
    mApp.Step(30);
    EXPECT_EQ(finished, 1);
}

TEST_F(Widgets, ABurstStopsSoonAfterItsLastParticleButNotBeforeASecond) {
    auto* anim = mCanvas->AddChild<AnimParticle>();
    ParticleSystem::Settings burst;
    burst.burst = 12;
    burst.lifetime = 0.3f;
    burst.lifetimeSpread = 0;
    auto* system = anim->AddChild<ParticleSystem>("Sparks", burst);
    anim->Play({0, 0});
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 12u);
    mApp.Step(30);
    EXPECT_EQ(system->ParticleCount(), 0u) << "they lived 0.3 s";
    EXPECT_TRUE(anim->IsActiveSelf()) << "but the check waits a second";
    mApp.Step(30 + 6 + 1);
    EXPECT_FALSE(anim->IsActiveSelf());
}

TEST_F(Widgets, PulsesAndTurnsFollowTheTimeScale) {
    auto* turn = mCanvas->AddChild<AnimRotate>(90, true);
    auto* scale = mCanvas->AddChild<AnimScale>();
    auto* group = mCanvas->AddChild<engine::Node>("Group");
    auto* fade = group->AddChild<UIAlphaChanger>(group);
    mApp.Step();
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "sin(0) with the default range";
    mApp.Step(30);
    EXPECT_NEAR(turn->Rotation(), -90.f * 31.f / 60.f, 0.01f) << "clockwise on screen";
    EXPECT_NEAR(scale->Scale().x, 1.1f, 0.01f) << "half a duration reaches the top";
    EXPECT_NEAR(group->Alpha(), 1.f, 0.02f);
    engine::Clock::Main().SetTimeScale(0);
    const float frozen = turn->Rotation();
    mApp.Step(10);
    EXPECT_FLOAT_EQ(turn->Rotation(), frozen);
    engine::Clock::Main().SetTimeScale(1);
    (void)fade;
}
