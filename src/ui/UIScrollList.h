// A recycling grid list along one axis of a scroll view: only the lines of slots that fit the view
// (plus a margin) exist; a line that leaves at one end moves to the other, takes new indexes and is
// filled again. UIVScroll and UIHScroll name its two axes.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math2D.h"
#include "ui/OBJ.h"
#include "ui/UIScrollItem.h"
#include "ui/UIScrollView.h"

class UIScrollList : public OBJ {
public:
    enum class Axis { Vertical, Horizontal };
    using RefreshCallback = std::function<void(UIScrollItem*)>;
    // Makes one slot under the content node (in place of copying a template row).
    using ItemFactory = std::function<UIScrollItem*(engine::Node& _content)>;

    float ItemOffsetX = 220;
    float ItemOffsetY = 220;
    float AddContentSize = 0;
    bool IsInitialized = false;

    void Set(int _maxCnt, RefreshCallback _onRefresh);
    void SetMaxCnt(int _maxCnt);
    void SetOnRefresh(RefreshCallback _onRefresh) { mOnRefreshCallback = std::move(_onRefresh); }
    // Moves the content to its start and lays every slot out from there (the game passes 0).
    void SetContentPos(float _pos);
    float GetContentPos() const;
    const std::vector<UIScrollItem*>& GetItems() const { return mItems; }
    int MaxCnt() const { return mMaxCnt; }
    void ScrollValueChange(engine::Vec2 _vec);

protected:
    // _scrollRect: the view it drives (not owned); _emptyObj (optional): shown when the list is empty.
    UIScrollList(Axis _axis, UIScrollView* _scrollRect, ItemFactory _itemFactory, engine::Node* _emptyObj,
                 std::string _name);

    // Slots across the scroll axis, set with the list (columns of a vertical list, rows of a
    // horizontal one).
    virtual int Lanes() const = 0;
    // Lines of slots along the scroll axis, counted from the view's length at start.
    int Lines() const { return mLines; }

    void OnStart() override;
    void OnFree() override;

private:
    bool IsVertical() const { return mAxis == Axis::Vertical; }
    float Pitch() const { return IsVertical() ? ItemOffsetY : ItemOffsetX; }
    engine::Vec2 SlotPosition(int _line, int _lane) const;
    // _slot's place across the axis with _line's place along it.
    engine::Vec2 OnLine(engine::Vec2 _slot, engine::Vec2 _line) const;
    // _pos moved _lines lines on along the list (back when negative).
    engine::Vec2 LinesOn(engine::Vec2 _pos, float _lines) const;
    // How far along the list a node stands on screen.
    float ScreenAlong(const engine::Node* _node) const;
    // Positive while the content moves so that later lines come into view.
    float ForwardSpeed() const;

    void Setup(int _maxCnt, const RefreshCallback& _onRefresh);
    void Fill(UIScrollItem* _item);
    void MoveFirstLineToEnd(bool _refresh);

    Axis mAxis;
    UIScrollView* mScrollRect;
    engine::Weak<UIScrollView> mScrollRectHandle;
    ItemFactory mItemFactory;
    UIScrollItem* mItemPrefab = nullptr;
    engine::Node* mEmptyObj;
    int mLines = 0;
    int mMaxCnt = 0;
    engine::Vec2 mItemStartPos;
    // A line is recycled once it has passed the start marker, or the end marker going back.
    engine::Node* mLimitStart = nullptr;
    engine::Node* mLimitEnd = nullptr;
    std::vector<UIScrollItem*> mItems;
    RefreshCallback mOnRefreshCallback;
};
