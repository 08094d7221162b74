// Pointer routing: the topmost node takes the touch; clicks, drags and the drag threshold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Widgets.h"
#include "harness/TestApp.h"

using engine::Node;
using engine::PointerEvent;
using testing_support::TestApp;

namespace {

class Touchy : public Node {
public:
    Touchy(std::string _name, std::vector<std::string>& _log, uint8_t _handlers)
        : Node(std::move(_name)), mLog(_log) {
        SetTouchable(true);
        SetTouchHandlers(_handlers);
        SetSize(200, 200);
    }

protected:
    void OnPointerDown(const PointerEvent&) override { mLog.push_back(Name() + ".down"); }
    void OnPointerUp(const PointerEvent&) override { mLog.push_back(Name() + ".up"); }
    void OnClick(const PointerEvent&) override { mLog.push_back(Name() + ".click"); }
    void OnBeginDrag(const PointerEvent&) override { mLog.push_back(Name() + ".begin"); }
    void OnDrag(const PointerEvent&) override { ++drags; }
    void OnEndDrag(const PointerEvent&) override { mLog.push_back(Name() + ".end"); }
    void OnWheel(const PointerEvent&, engine::Vec2 _notches) override {
        mLog.push_back(Name() + ".wheel " + std::to_string(static_cast<int>(_notches.y)));
    }

public:
    int drags = 0;

private:
    std::vector<std::string>& mLog;
};

constexpr uint8_t ALL = engine::TOUCH_PRESS | engine::TOUCH_CLICK | engine::TOUCH_DRAG;

}  // namespace

TEST(Input, TheHigherSortingOrderWinsOverTheLaterSibling) {
    std::vector<std::string> log;
    TestApp app;
    auto* high = app.Root().AddChild<engine::Canvas>("high", 5);
    auto* low = app.Root().AddChild<engine::Canvas>("low", 1);
    high->AddChild<Touchy>("top", log, ALL);
    low->AddChild<Touchy>("under", log, ALL);
    app.Step();
    EXPECT_EQ(app.Tap("low/under"), "");
    EXPECT_EQ(log, (std::vector<std::string>{"top.down", "top.up", "top.click"}));
}

TEST(Input, ABlockerWithoutHandlersSwallowsTheTouch) {
    std::vector<std::string> log;
    TestApp app;
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    canvas->AddChild<Touchy>("button", log, ALL);
    auto* blocker = canvas->AddChild<Node>("blocker");
    blocker->SetTouchable(true);
    blocker->SetSize(720, 1280);
    app.Step();
    EXPECT_EQ(app.Tap("c/button"), "");
    EXPECT_TRUE(log.empty());
    blocker->SetActive(false);
    EXPECT_EQ(app.Tap("c/button"), "");
    EXPECT_EQ(log.back(), "button.click");
}

TEST(Input, ADragTakenByAParentCancelsTheChildsClick) {
    std::vector<std::string> log;
    TestApp app;
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* list = canvas->AddChild<Touchy>("list", log, engine::TOUCH_DRAG);
    list->SetSize(700, 1200);
    list->AddChild<Touchy>("item", log, engine::TOUCH_PRESS | engine::TOUCH_CLICK);
    app.Step();
    app.Auto().DragWorld({0, 0}, {0, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"item.down", "item.up", "list.begin", "list.end"}));
    EXPECT_GT(list->drags, 0);
}

TEST(Input, AMoveBelowTheThresholdIsStillAClick) {
    std::vector<std::string> log;
    TestApp app;
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    canvas->AddChild<Touchy>("card", log, ALL);
    app.Step();
    engine::Input::Main().SetDragThreshold(10);
    app.Auto().DragWorld({0, 0}, {0.09f, 0});  // 9 pixels
    EXPECT_EQ(log, (std::vector<std::string>{"card.down", "card.up", "card.click"}));
    log.clear();
    app.Auto().DragWorld({0, 0}, {0.5f, 0});
    // The same node drags and clicks: its click still comes, before the end of the drag.
    EXPECT_EQ(log,
              (std::vector<std::string>{"card.down", "card.begin", "card.up", "card.click", "card.end"}));
}

TEST(Input, ButtonsRunTheirListenersAndNotWhenNotInteractable) {
    TestApp app;
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* button = canvas->AddChild<engine::Button>("ok");
    button->SetSize(100, 60);
    int clicks = 0;
    button->AddOnClick([&] { ++clicks; });
    app.Step();
    EXPECT_EQ(app.Tap("c/ok"), "");
    button->SetInteractable(false);
    EXPECT_EQ(app.Tap("c/ok"), "");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->Scale(), engine::Vec2(1, 1));
}

TEST(Input, TheWheelGoesToTheNearestScrollerUnderThePointerAndNotDuringADrag) {
    std::vector<std::string> log;
    TestApp app;
    auto* canvas = app.Root().AddChild<engine::Canvas>("c", 0);
    auto* list = canvas->AddChild<Touchy>("list", log, engine::TOUCH_DRAG | engine::TOUCH_WHEEL);
    list->SetSize(700, 1200);
    auto* row = list->AddChild<Touchy>("row", log, engine::TOUCH_CLICK);
    row->AddChild<Touchy>("button", log, engine::TOUCH_CLICK);
    auto* other = canvas->AddChild<Touchy>("other", log, engine::TOUCH_CLICK);
    other->SetPosition(0, 1000);
    app.Step();
    EXPECT_EQ(app.Script("wheel c/list/row/button -2\nwheel c/other 1"), "");
    EXPECT_EQ(log, (std::vector<std::string>{"list.wheel -2"}))
        << "a node that does not scroll takes no wheel";
    log.clear();
    auto& input = engine::Input::Main();
    const engine::Vec2 at = app.Engine().WorldToRender({0, 0});
    input.PointerDown(at);
    app.Step();
    input.PointerMove(at + engine::Vec2{0, 40});
    app.Step();
    input.Wheel(at, {0, 1});
    app.Step();
    input.PointerUp(at + engine::Vec2{0, 40});
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"list.begin", "list.end"}));
}

namespace {

// What a node sees of the keyboard frame by frame.
class KeyWatcher final : public Node {
public:
    std::vector<std::vector<engine::KeyPress>> keys;
    std::vector<bool> back;

private:
    void Update() override {
        keys.push_back(engine::Input::Main().KeysThisFrame());
        back.push_back(engine::Input::Main().BackKeyDown());
    }
};

}  // namespace

TEST(Input, KeysLastOneFrameAndEscapeIsTheBackKey) {
    TestApp app;
    auto* watcher = app.Root().AddChild<KeyWatcher>();
    app.Step();
    app.Engine().PressKey({engine::LetterKey('z'), engine::MOD_CTRL});
    app.Engine().PressKey({engine::Key::Escape});
    app.Engine().PressKey({engine::Key::Left, engine::MOD_NONE, true});
    app.Step(2);
    ASSERT_EQ(watcher->keys.size(), 3u);
    EXPECT_EQ(watcher->keys[1], (std::vector<engine::KeyPress>{{engine::LetterKey('z'), engine::MOD_CTRL},
                                                               {engine::Key::Left, engine::MOD_NONE, true}}));
    EXPECT_EQ(watcher->back, (std::vector<bool>{false, true, false})) << "Escape is the back key, not a key";
    EXPECT_TRUE(watcher->keys[2].empty()) << "a key lasts one frame";
}

TEST(Input, KeyChordsByName) {
    struct Case {
        const char* text;
        engine::KeyPress key;
        const char* label;
    };
    const Case cases[] = {
        {"ctrl+z", {engine::LetterKey('z'), engine::MOD_CTRL}, "Ctrl+Z"},
        {"Alt+Enter", {engine::Key::Enter, engine::MOD_ALT}, "Alt+Enter"},
        {"space", {engine::Key::Space}, "Space"},
        {"f11", {engine::FunctionKey(11)}, "F11"},
        {"shift+left", {engine::Key::Left, engine::MOD_SHIFT}, "Shift+Left"},
        {"esc", {engine::Key::Escape}, "Esc"},
        {"7", {engine::LetterKey('7')}, "7"},
    };
    for (const Case& c : cases) {
        engine::KeyPress key;
        ASSERT_TRUE(engine::ParseKeyChord(c.text, key)) << c.text;
        EXPECT_EQ(key, c.key) << c.text;
        EXPECT_EQ(engine::KeyChordLabel(key), c.label);
    }
    engine::KeyPress key;
    for (const char* bad : {"", "ctrl+", "f13", "hyper+a", "enterr", "ctrl+zz"})
        EXPECT_FALSE(engine::ParseKeyChord(bad, key)) << bad;
}
