// A recycling vertical grid list: only the rows that fit the view (plus a margin) exist; a row
// that leaves at one end moves to the other, takes a new index and is filled again.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math2D.h"
#include "ui/OBJ.h"
#include "ui/UIScrollItem.h"
#include "ui/UIScrollView.h"

class UIVScroll : public OBJ {
public:
    using RefreshCallback = std::function<void(UIScrollItem*)>;
    // Makes one row under the content node (in place of copying a template row).
    using ItemFactory = std::function<UIScrollItem*(engine::Node& _content)>;

    // _scrollRect: the view it drives (not owned); _emptyObj (optional): shown when the list is empty.
    UIVScroll(UIScrollView* _scrollRect, ItemFactory _itemFactory, engine::Node* _emptyObj = nullptr,
              std::string _name = "VScroll");
    std::string_view TypeName() const override { return "UIVScroll"; }

    int Col = 1;
    float ItemOffsetX = 220;
    float ItemOffsetY = 220;
    float AddContentSize = 0;
    bool IsInitialized = false;

    void Set(int _maxCnt, RefreshCallback _onRefresh);
    void SetMaxCnt(int _maxCnt);
    void SetOnRefresh(RefreshCallback _onRefresh) { mOnRefreshCallback = std::move(_onRefresh); }
    // Moves the content to its top and lays every slot out from there (the game passes 0).
    void SetContentPos(float _pos);
    float GetContentPos() const { return mScrollRect->GetContentPos().y; }
    const std::vector<UIScrollItem*>& GetItems() const { return mItems; }
    int RowCount() const { return Row; }
    int MaxCnt() const { return mMaxCnt; }
    void ScrollValueChange(engine::Vec2 _vec);

protected:
    void OnStart() override;
    void OnFree() override;

private:
    void Setup(int _maxCnt, const RefreshCallback& _onRefresh);
    void Fill(UIScrollItem* _item);
    void MoveFirstRowDown(bool _refresh);
    float ScreenY(const engine::Node* _node) const { return _node->WorldPosition().y; }

    UIScrollView* mScrollRect;
    engine::Weak<UIScrollView> mScrollRectHandle;
    ItemFactory mItemFactory;
    UIScrollItem* mItemPrefab = nullptr;
    engine::Node* mEmptyObj;
    int Row = 0;
    int mMaxCnt = 0;
    engine::Vec2 mItemStartPos;
    engine::Node* mLimitUp = nullptr;
    engine::Node* mLimitDown = nullptr;
    std::vector<UIScrollItem*> mItems;
    RefreshCallback mOnRefreshCallback;
};
