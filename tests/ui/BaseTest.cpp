// Object, window and singleton bases, and the back-key stack.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "engine/Platform.h"
#include "harness/TestApp.h"
#include "ui/MobileUtil.h"
#include "ui/OBJ.h"
#include "ui/Singleton.h"

using testing_support::TestApp;

namespace {

class Counter final : public Singleton<Counter> {
public:
    static inline int inits = 0;
    static inline int frees = 0;

protected:
    void OnInit() override { ++inits; }
    void OnFree() override { ++frees; }
};

class Window final : public WND {
public:
    explicit Window(std::string _name, std::vector<std::string>* _log = nullptr)
        : WND(std::move(_name)), mLog(_log) {}
    void ClickBack() override {
        if (mLog) mLog->push_back(Name());
    }

private:
    std::vector<std::string>* mLog;
};

class Lifecycle final : public OBJ {
public:
    explicit Lifecycle(std::vector<std::string>& _log) : OBJ("life"), mLog(_log) {}

protected:
    void OnInit() override { mLog.push_back("init"); }
    void OnFree() override { mLog.push_back("free"); }
    void OnQuit() override { mLog.push_back("quit"); }

private:
    std::vector<std::string>& mLog;
};

std::vector<std::string> StackNames() {
    std::vector<std::string> names;
    for (const auto& entry : MobileUtil::BackKeyStack()) names.push_back(entry.target->Name());
    return names;
}

}  // namespace

TEST(Singleton, InstanceMakesOneAndADuplicateRemovesItself) {
    TestApp app;
    Counter::inits = Counter::frees = 0;
    Counter* first = Counter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(first->Parent(), &app.Root()) << "it lives outside every scene";

    engine::Weak<Counter> duplicate = app.Root().AddChild<Counter>();
    app.Step();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::inits, 1);
    EXPECT_EQ(Counter::frees, 0) << "the duplicate never held the instance";

    first->Destroy();
    app.Step();
    EXPECT_EQ(Counter::frees, 1);
    EXPECT_NE(Counter::Instance(), nullptr);
    EXPECT_EQ(Counter::inits, 2);
}

TEST(OBJ, ReleaseRunsOnDestructionButNotWhileTheApplicationQuits) {
    std::vector<std::string> log;
    {
        TestApp app;
        app.Root().AddChild<Lifecycle>(log)->Destroy();
        app.Step();
        app.Root().AddChild<Lifecycle>(log);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"init", "free", "init", "quit"}));
}

TEST(BackKey, AWindowMadeAndDestroyedLeavesTheStackAsItWas) {
    TestApp app;
    std::vector<std::string> log;
    app.Root().AddChild<Window>("town", &log);
    const auto before = StackNames();
    auto* popup = app.Root().AddChild<Window>("popup", &log);
    EXPECT_EQ(StackNames().back(), "popup");

    app.Back();
    EXPECT_EQ(log, std::vector<std::string>{"popup"}) << "the newest window hears the key";
    EXPECT_EQ(StackNames().back(), "popup") << "the entry stays until its window closes";
    popup->Destroy();
    app.Step();
    EXPECT_EQ(StackNames(), before);
    app.Back();
    EXPECT_EQ(log.back(), "town");
}

TEST(BackKey, PushingAnEntryAgainMovesItToTheTopAndPoppingAbsentDoesNothing) {
    TestApp app;
    auto* a = app.Root().AddChild<Window>("a");
    app.Root().AddChild<Window>("b");
    MobileUtil::Instance()->PushBackKeyEvent(BackKeyEvent(a, "ClickBack", [a] { a->ClickBack(); }));
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"b", "a"}));
    MobileUtil::PopBackKeyEvent(BackKeyEvent(a, "ClickNext", {}));
    EXPECT_EQ(StackNames().size(), 2u);
    MobileUtil::Instance()->ClearBackKeyEvent();
    app.Back();  // an empty stack: nothing happens
    EXPECT_TRUE(StackNames().empty());
}

TEST(MobileUtil, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        int threshold;
        float dpi;
        int expected;
    };
    const Case cases[] = {{10, 160, 10}, {10, 480, 30}, {10, 120, 10},
                          {5, 200, 6},   {3, 240, 4},   {10, 440, 28}};
    for (const auto& c : cases) {
        EXPECT_EQ(MobileUtil::ScaledDragThreshold(c.threshold, c.dpi), c.expected)
            << c.threshold << " @ " << c.dpi;
    }
}

TEST(MobileUtil, ASceneChangeScalesTheDragThreshold) {
    TestApp app;
    MobileUtil::Instance();
    engine::Platform::SetScreenDpi(480);
    engine::Input::Main().SetDragThreshold(10);
    app.Engine().Scenes().Register("S", [](engine::Node&) {});
    app.Engine().Scenes().LoadScene("S");
    app.Step();
    EXPECT_EQ(engine::Input::Main().DragThreshold(), 30);
    engine::Platform::SetScreenDpi(160);
}

TEST(MobileUtil, ResolutionListenersHearTheChangeAtTheEndOfTheFrameInOrder) {
    TestApp app;
    auto* a = app.Root().AddChild<engine::Node>("a");
    auto* b = app.Root().AddChild<engine::Node>("b");
    std::vector<std::string> heard;
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(a, "Repos", [&] { heard.push_back("a"); }));
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(b, "Repos", [&] { heard.push_back("b"); }));
    MobileUtil::AddResolutionChangedListener(BackKeyEvent(a, "Repos", [&] { heard.push_back("again"); }));
    MobileUtil::Instance();
    MobileUtil::RefreshResolutionChanged();
    EXPECT_TRUE(heard.empty());
    app.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    MobileUtil::RemoveResolutionChangedListener(BackKeyEvent(a, "Repos", {}));
    MobileUtil::RemoveResolutionChangedListener(BackKeyEvent(b, "Repos", {}));
}
