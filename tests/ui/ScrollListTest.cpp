// The recycling lists on the scroll view: counts, fitting lists, grids, and dragging to both ends
// of both axes while every shown row keeps an index in range and sits where its index says.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "UiFixture.h"
#include "engine/Widgets.h"
#include "ui/UIHScroll.h"
#include "ui/UIScrollView.h"
#include "ui/UIVScroll.h"

namespace {

constexpr float VIEW_W = 600;
constexpr float VIEW_H = 600;
constexpr float PITCH = 200;
constexpr float ITEM_SIZE = 180;

class Row final : public UIScrollItem {
public:
    Row() : UIScrollItem("Row") {
        SetSize(180, 180);
        SetPivot({0.5f, 1.f});
    }
};

class HCell final : public UIScrollItem {
public:
    HCell() : UIScrollItem("Cell") {
        SetSize(180, 180);
        SetPivot({0.f, 1.f});
    }
};

class ScrollLists : public ui_test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* canvas = mApp.Engine().Scenes().ActiveRoot()->AddChild<engine::Canvas>("ListCanvas", 5);
        mEmpty = canvas->AddChild<engine::Node>("Empty");
        mView = canvas->AddChild<UIScrollView>("View", true);
        mView->SetSize(VIEW_W, VIEW_H);
    }

    UIVScroll* MakeList(int _col, int _count) {
        auto* list = mView->AddChild<UIVScroll>(
            mView, [](engine::Node& _content) -> UIScrollItem* { return _content.AddChild<Row>(); }, mEmpty);
        list->Col = _col;
        list->ItemOffsetX = PITCH;
        list->ItemOffsetY = PITCH;
        list->Set(_count, [this](UIScrollItem* _item) { ++mRefreshed[_item->IDX]; });
        mApp.Step();
        return list;
    }

    std::set<int> ShownIndexes(const UIVScroll& _list) const {
        std::set<int> shown;
        for (const auto* item : _list.GetItems()) {
            if (item->IsActiveSelf()) shown.insert(item->IDX);
        }
        return shown;
    }

    // Every shown row is in range at the place of its index, and every slot that the view
    // shows has its row.
    void CheckRows(const UIVScroll& _list, int _col, int _count, const std::string& _when) {
        std::set<int> shown;
        for (const auto* item : _list.GetItems()) {
            if (!item->IsActiveSelf()) continue;
            ASSERT_GE(item->IDX, 0) << _when;
            ASSERT_LT(item->IDX, _count) << _when;
            ASSERT_TRUE(shown.insert(item->IDX).second) << _when << ": index " << item->IDX << " shown twice";
            ASSERT_FLOAT_EQ(item->Position().y, -PITCH * static_cast<float>(item->IDX / _col)) << _when;
        }
        const float pos = mView->GetContentPos().y;
        for (int r = 0; r * _col < _count; ++r) {
            const float top = -PITCH * static_cast<float>(r), bottom = top - 180;
            const bool visible = top > -pos - VIEW_H && bottom < -pos;
            for (int c = 0; visible && c < _col && r * _col + c < _count; ++c) {
                ASSERT_TRUE(shown.count(r * _col + c))
                    << _when << ": row " << r << " is in view but not shown";
            }
        }
    }

    engine::Vec2 World(float _x, float _y) const { return mView->ToWorld({_x, _y}); }

    UIScrollView* mView = nullptr;
    engine::Node* mEmpty = nullptr;
    std::map<int, int> mRefreshed;
};

}  // namespace

TEST_F(ScrollLists, CountZeroShowsTheEmptyMarkAndNoRows) {
    auto* list = MakeList(1, 0);
    EXPECT_TRUE(mEmpty->IsActiveSelf());
    EXPECT_TRUE(ShownIndexes(*list).empty());
    EXPECT_FALSE(mView->IsEnabled());
    list->Set(2, nullptr);
    EXPECT_FALSE(mEmpty->IsActiveSelf());
    EXPECT_EQ(ShownIndexes(*list), (std::set<int>{0, 1}));
}

TEST_F(ScrollLists, ARowCountThatFitsDisablesScrollingAndShowsThemFromTheTop) {
    auto* list = MakeList(1, 2);
    EXPECT_EQ(list->RowCount(), 4) << "600 / 200 + 1 slots";
    EXPECT_FALSE(mView->IsEnabled());
    EXPECT_EQ(ShownIndexes(*list), (std::set<int>{0, 1}));
    EXPECT_EQ(mRefreshed, (std::map<int, int>{{0, 1}, {1, 1}}));
    mApp.Auto().DragWorld(World(0, -200), World(0, 200));
    mApp.Step(30);
    EXPECT_FLOAT_EQ(mView->GetContentPos().y, 0) << "a list that fits does not move";
}

TEST_F(ScrollLists, ThreeColumnsWithTenEntriesLeaveTwoEmptySlotsInAFourRowContent) {
    auto* list = MakeList(3, 10);
    EXPECT_FLOAT_EQ(mView->ContentSize().y, 4 * PITCH);
    EXPECT_TRUE(mView->IsEnabled());
    // The block of three columns is centred: 180 wide at a 200 pitch.
    EXPECT_FLOAT_EQ(list->GetItems()[0]->Position().x, -200);
    EXPECT_FLOAT_EQ(list->GetItems()[2]->Position().x, 200);
    const auto shown = ShownIndexes(*list);
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(*shown.rbegin(), 9);
    int hiddenInLastRow = 0;
    for (const auto* item : list->GetItems()) {
        if (item->IDX >= 9 && item->IDX < 12 && !item->IsActiveSelf()) ++hiddenInLastRow;
    }
    EXPECT_EQ(hiddenInLastRow, 2);
}

TEST_F(ScrollLists, DraggingToBothEndsNeverShowsAnIndexOutOfRange) {
    struct Case {
        int col;
        int count;
    };
    for (const Case c : {Case{1, 25}, Case{3, 31}, Case{2, 5}}) {
        SCOPED_TRACE("col " + std::to_string(c.col) + " count " + std::to_string(c.count));
        auto* list = MakeList(c.col, c.count);
        CheckRows(*list, c.col, c.count, "start");
        float lastPos = 0;
        // Flings down the list to its end and past it, then back up past the top.
        for (int pass = 0; pass < 2; ++pass) {
            const float dir = pass == 0 ? 1.f : -1.f;
            const float end = pass == 0 ? mView->MaxScroll() : 0.f;
            for (int fling = 0; fling < 40 && std::fabs(mView->GetContentPos().y - end) > 0.5f; ++fling) {
                mApp.Auto().DragWorld(World(0, -200 * dir), World(0, 200 * dir), 6);
                for (int f = 0; f < 40 || mView->Velocity().y != 0; ++f) {
                    mApp.Step();
                    CheckRows(*list, c.col, c.count,
                              "pass " + std::to_string(pass) + " frame " + std::to_string(f));
                }
            }
            lastPos = mView->GetContentPos().y;
            if (pass == 0) {
                EXPECT_NEAR(lastPos, mView->MaxScroll(), 0.5f) << "the end springs back into place";
            }
        }
        EXPECT_NEAR(lastPos, 0, 0.5f);
        list->Destroy();
        mApp.Step();
        mRefreshed.clear();
    }
}

TEST_F(ScrollLists, SetBeforeStartWaitsAndSetLaterRebuildsAtOnce) {
    auto* list = mView->AddChild<UIVScroll>(
        mView, [](engine::Node& _content) -> UIScrollItem* { return _content.AddChild<Row>(); });
    list->ItemOffsetY = PITCH;
    list->Set(3, [this](UIScrollItem* _item) { ++mRefreshed[_item->IDX]; });
    EXPECT_FALSE(list->IsInitialized);
    EXPECT_TRUE(mRefreshed.empty());
    mApp.Step();
    EXPECT_TRUE(list->IsInitialized);
    EXPECT_EQ(ShownIndexes(*list), (std::set<int>{0, 1, 2}));
    list->Set(1, nullptr);
    EXPECT_EQ(ShownIndexes(*list), (std::set<int>{0}));
}

TEST_F(ScrollLists, TheScrollViewReportsItsDragsAndEasesOutAFling) {
    auto* list = MakeList(1, 40);
    (void)list;
    int began = 0, ended = 0;
    bool sawDragging = false;
    mView->OnBeginDragCallback = [&] {
        ++began;
        sawDragging = mView->IsDraging;
    };
    mView->OnEndDragCallback = [&] { ++ended; };
    mApp.Auto().DragWorld(World(0, -200), World(0, 200), 4);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(sawDragging);
    EXPECT_FALSE(mView->IsDraging);
    const float released = mView->GetContentPos().y;
    EXPECT_GT(mView->Velocity().y, 0) << "the content keeps going up";
    mApp.Step(20);
    const float coasting = mView->GetContentPos().y;
    EXPECT_GT(coasting, released);
    mApp.Step(300);
    EXPECT_EQ(mView->Velocity().y, 0) << "and comes to rest";
}

// Both axes, one lane and two: flung to the end and back, every shown slot keeps an index in range,
// stands at its index's line and lane, and the first and last entries come into view.
TEST_F(ScrollLists, BothAxesRecycleLinesToTheEndAndBack) {
    using Axis = UIScrollList::Axis;
    struct Case {
        Axis axis;
        int lanes;
        int count;
    };
    mView->Destroy();
    auto* canvas = mApp.Engine().Scenes().ActiveRoot()->FindChild("ListCanvas");
    for (const Case c : {Case{Axis::Vertical, 1, 20}, Case{Axis::Vertical, 2, 33},
                         Case{Axis::Horizontal, 1, 20}, Case{Axis::Horizontal, 2, 33}}) {
        const bool vertical = c.axis == Axis::Vertical;
        SCOPED_TRACE(std::string(vertical ? "vertical" : "horizontal") + ", lanes " +
                     std::to_string(c.lanes));
        auto* view = canvas->AddChild<UIScrollView>("AxisView", vertical);
        view->SetSize(VIEW_W, VIEW_H);
        UIScrollList* list = nullptr;
        // Where lane 0 stands across the axis: a vertical grid centres its block of columns.
        float laneStart = 0;
        if (vertical) {
            auto* v = view->AddChild<UIVScroll>(
                view, [](engine::Node& _content) -> UIScrollItem* { return _content.AddChild<Row>(); });
            v->Col = c.lanes;
            list = v;
            laneStart = c.lanes == 2 ? -PITCH * 0.5f : 0.f;
        } else {
            auto* h = view->AddChild<UIHScroll>(
                view, [](engine::Node& _content) -> UIScrollItem* { return _content.AddChild<HCell>(); });
            h->Row = c.lanes;
            list = h;
        }
        list->ItemOffsetX = PITCH;
        list->ItemOffsetY = PITCH;
        list->Set(c.count, nullptr);
        mApp.Step();
        const int lines =
            vertical ? static_cast<UIVScroll*>(list)->RowCount() : static_cast<UIHScroll*>(list)->ColCount();
        EXPECT_EQ(lines, 4) << "600 / 200 + 1 lines";
        const int contentLines = (c.count + c.lanes - 1) / c.lanes;
        const engine::Vec2 content = view->ContentSize();
        EXPECT_FLOAT_EQ(vertical ? content.y : content.x, PITCH * static_cast<float>(contentLines));

        auto along = [&](engine::Vec2 _v) { return vertical ? _v.y : _v.x; };
        auto shows = [&](int _idx) {
            for (const auto* item : list->GetItems()) {
                if (item->IsActiveSelf() && item->IDX == _idx) return true;
            }
            return false;
        };
        auto checkSlots = [&](const std::string& _when) {
            std::set<int> shown;
            for (const auto* item : list->GetItems()) {
                if (!item->IsActiveSelf()) continue;
                ASSERT_GE(item->IDX, 0) << _when;
                ASSERT_LT(item->IDX, c.count) << _when;
                ASSERT_TRUE(shown.insert(item->IDX).second)
                    << _when << ": index " << item->IDX << " shown twice";
                const float line = PITCH * static_cast<float>(item->IDX / c.lanes);
                const float lane = PITCH * static_cast<float>(item->IDX % c.lanes);
                const engine::Vec2 at = item->Position();
                ASSERT_FLOAT_EQ(vertical ? at.y : at.x, vertical ? -line : line) << _when;
                ASSERT_FLOAT_EQ(vertical ? at.x : at.y, vertical ? laneStart + lane : -lane) << _when;
            }
            // How far the view has moved along the list, and every entry whose slot it shows.
            const float scrolled = vertical ? view->GetContentPos().y : -view->GetContentPos().x;
            const float viewLength = vertical ? VIEW_H : VIEW_W;
            for (int idx = 0; idx < c.count; ++idx) {
                const float start = PITCH * static_cast<float>(idx / c.lanes);
                if (start < scrolled + viewLength && start + ITEM_SIZE > scrolled) {
                    ASSERT_TRUE(shown.count(idx))
                        << _when << ": entry " << idx << " is in view but not shown";
                }
            }
        };
        checkSlots("start");
        EXPECT_TRUE(shows(0));
        // A vertical list's end lies up (y > 0), a horizontal one's left (x < 0).
        const float forward = vertical ? 1.f : -1.f;
        const engine::Vec2 towardsEnd = vertical ? engine::Vec2{0, 200} : engine::Vec2{-200, 0};
        for (int pass = 0; pass < 2; ++pass) {
            const float dir = pass == 0 ? 1.f : -1.f;
            const float end = pass == 0 ? forward * view->MaxScroll() : 0.f;
            for (int fling = 0; fling < 40 && std::fabs(along(view->GetContentPos()) - end) > 0.5f; ++fling) {
                mApp.Auto().DragWorld(view->ToWorld(towardsEnd * -dir), view->ToWorld(towardsEnd * dir), 6);
                for (int f = 0; f < 30 || along(view->Velocity()) != 0; ++f) {
                    mApp.Step();
                    checkSlots("pass " + std::to_string(pass) + " frame " + std::to_string(f));
                }
            }
            EXPECT_NEAR(along(view->GetContentPos()), end, 0.5f);
            EXPECT_TRUE(shows(pass == 0 ? c.count - 1 : 0)) << "pass " << pass;
        }
        view->Destroy();
        mApp.Step();
    }
}

TEST_F(ScrollLists, TheWheelScrollsAListAndItsRowsFollowToBothEnds) {
    auto* list = MakeList(2, 30);
    // The wheel turned over the list's rows.
    const std::string row = mApp.Engine().Scenes().ActiveRoot()->Name() + "/ListCanvas/View";
    ASSERT_EQ(mApp.Script("wheel " + row + " -3"), "");
    mApp.Step(30);
    EXPECT_FLOAT_EQ(mView->GetContentPos().y, 3 * UIScrollView::WHEEL_STEP) << "down: on through the list";
    EXPECT_EQ(mView->Velocity().y, 0) << "the glide has arrived";
    CheckRows(*list, 2, 30, "three notches down");
    for (int turn = 0; turn < 20; ++turn) {
        ASSERT_EQ(mApp.Script("wheel " + row + " -2"), "");
        mApp.Step(5);
        CheckRows(*list, 2, 30, "down, turn " + std::to_string(turn));
    }
    mApp.Step(30);
    EXPECT_FLOAT_EQ(mView->GetContentPos().y, mView->MaxScroll()) << "the wheel stops at the end";
    for (int turn = 0; turn < 20; ++turn) {
        ASSERT_EQ(mApp.Script("wheel " + row + " 2.5"), "");
        mApp.Step(5);
        CheckRows(*list, 2, 30, "up, turn " + std::to_string(turn));
    }
    mApp.Step(30);
    EXPECT_FLOAT_EQ(mView->GetContentPos().y, 0);
    CheckRows(*list, 2, 30, "back at the top");
}
