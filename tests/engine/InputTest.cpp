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
