// The horizontal twin of UIVScroll: a fixed number of rows, columns recycled from end to end.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math2D.h"
#include "ui/OBJ.h"
#include "ui/UIScrollItem.h"
#include "ui/UIScrollView.h"

class UIHScroll : public OBJ {
public:
    using RefreshCallback = std::function<void(UIScrollItem*)>;
    using ItemFactory = std::function<UIScrollItem*(engine::Node& _content)>;

    UIHScroll(UIScrollView* _scrollRect, ItemFactory _itemFactory, engine::Node* _emptyObj = nullptr,
              std::string _name = "HScroll");
    std::string_view TypeName() const override { return "UIHScroll"; }

    int Row = 1;
    float ItemOffsetX = 220;
    float ItemOffsetY = 220;
    float AddContentSize = 0;
    bool IsInitialized = false;

    void Set(int _maxCnt, RefreshCallback _onRefresh);
    void SetMaxCnt(int _maxCnt);
    void SetOnRefresh(RefreshCallback _onRefresh) { mOnRefreshCallback = std::move(_onRefresh); }
    void SetContentPos(float _pos);
    float GetContentPos() const { return mScrollRect->GetContentPos().x; }
    const std::vector<UIScrollItem*>& GetItems() const { return mItems; }
    int ColCount() const { return Col; }
    void ScrollValueChange(engine::Vec2 _vec);

protected:
    void OnStart() override;
    void OnFree() override;

private:
    void Setup(int _maxCnt, const RefreshCallback& _onRefresh);
    void Fill(UIScrollItem* _item);
    void MoveFirstColumnRight(bool _refresh);
    float ScreenX(const engine::Node* _node) const { return _node->WorldPosition().x; }
    engine::Vec2 SlotPosition(int _c, int _r) const {
        return {ItemOffsetX * static_cast<float>(_c), -ItemOffsetY * static_cast<float>(_r)};
    }

    UIScrollView* mScrollRect;
    engine::Weak<UIScrollView> mScrollRectHandle;
    ItemFactory mItemFactory;
    UIScrollItem* mItemPrefab = nullptr;
    engine::Node* mEmptyObj;
    int Col = 0;
    int mMaxCnt = 0;
    engine::Node* mLimitLeft = nullptr;
    engine::Node* mLimitRight = nullptr;
    std::vector<UIScrollItem*> mItems;
    RefreshCallback mOnRefreshCallback;
};
