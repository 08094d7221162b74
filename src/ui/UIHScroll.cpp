// The horizontal recycling list.
#include "ui/UIHScroll.h"

#include <algorithm>
#include <cmath>

UIHScroll::UIHScroll(UIScrollView* _scrollRect, ItemFactory _itemFactory, engine::Node* _emptyObj, std::string _name)
    : OBJ(std::move(_name)),
      mScrollRect(_scrollRect),
      mScrollRectHandle(_scrollRect),
      mItemFactory(std::move(_itemFactory)),
      mEmptyObj(_emptyObj) {}

void UIHScroll::OnStart() {
    IsInitialized = true;
    mItemPrefab = mItemFactory(*mScrollRect->Content());
    mItemPrefab->SetActive(false);

    const engine::Rect view = mScrollRect->LocalRect();
    mLimitLeft = mScrollRect->AddChild<engine::Node>("left");
    mLimitLeft->SetPosition(view.x - ItemOffsetX, view.y + view.h * 0.5f);
    mLimitRight = mScrollRect->AddChild<engine::Node>("right");
    mLimitRight->SetPosition(view.x + view.w, view.y + view.h * 0.5f);

    Col = static_cast<int>(view.w / ItemOffsetX) + 1;
    if (std::fmod(view.w, ItemOffsetX) > 0) ++Col;

    for (int c = 0; c < Col; ++c) {
        for (int r = 0; r < Row; ++r) {
            UIScrollItem* item = c == 0 && r == 0 ? mItemPrefab : mItemFactory(*mItemPrefab->Parent());
            item->SetScale(1.f);
            item->SetPosition(SlotPosition(c, r));
            item->IDX = c * Row + r;
            mItems.push_back(item);
        }
    }
    Setup(mMaxCnt, mOnRefreshCallback);
    mScrollRect->AddOnValueChanged(this, [this](engine::Vec2 _vec) { ScrollValueChange(_vec); });
}

void UIHScroll::OnFree() {
    if (auto* view = mScrollRectHandle.Get()) {
        if (mLimitLeft != nullptr) mLimitLeft->Destroy();
        if (mLimitRight != nullptr) mLimitRight->Destroy();
        view->RemoveOnValueChanged(this);
    }
    mItems.clear();
    mOnRefreshCallback = nullptr;
}

void UIHScroll::Set(int _maxCnt, RefreshCallback _onRefresh) {
    mMaxCnt = _maxCnt;
    mOnRefreshCallback = std::move(_onRefresh);
    if (IsInitialized) Setup(mMaxCnt, mOnRefreshCallback);
}

void UIHScroll::SetMaxCnt(int _maxCnt) {
    mMaxCnt = _maxCnt;
    if (mEmptyObj != nullptr) mEmptyObj->SetActive(_maxCnt <= 0);
    const int columns = _maxCnt > 0 ? (_maxCnt + Row - 1) / Row : 0;
    const float width = AddContentSize + ItemOffsetX * static_cast<float>(columns);
    mScrollRect->SetContentSize({width, mScrollRect->ContentSize().y});
    mScrollRect->SetEnabled(width > mScrollRect->Size().x);
    for (UIScrollItem* item : mItems) item->SetActive(item->IDX >= 0 && item->IDX < mMaxCnt);
}

void UIHScroll::Setup(int _maxCnt, const RefreshCallback& _onRefresh) {
    SetMaxCnt(_maxCnt);
    if (!mScrollRect->IsEnabled()) {
        SetContentPos(0);
        return;
    }
    while (!mItems.empty() && mItems[mItems.size() - Row]->IDX + Row < mMaxCnt &&
           ScreenX(mItems.front()) < ScreenX(mLimitLeft)) {
        MoveFirstColumnRight(false);
    }
    for (size_t i = 0; i < mItems.size(); ++i) {
        UIScrollItem* item = mItems[i];
        const bool shown = static_cast<int>(i) < _maxCnt && item->IDX < _maxCnt;
        item->SetActive(shown);
        if (shown && _onRefresh) _onRefresh(item);
    }
}

void UIHScroll::SetContentPos(float _pos) {
    mScrollRect->SetContentPos({_pos, mScrollRect->GetContentPos().y});
    int j = 0;
    for (int c = 0; c < Col; ++c) {
        for (int r = 0; r < Row; ++r, ++j) {
            UIScrollItem* item = mItems[j];
            item->SetPosition(SlotPosition(c, r));
            item->IDX = j;
            Fill(item);
        }
    }
}

void UIHScroll::Fill(UIScrollItem* _item) {
    const bool shown = _item->IDX >= 0 && _item->IDX < mMaxCnt;
    _item->SetActive(shown);
    if (shown && mOnRefreshCallback) mOnRefreshCallback(_item);
}

void UIHScroll::MoveFirstColumnRight(bool _refresh) {
    const UIScrollItem* lastFirst = mItems[mItems.size() - Row];
    const int n = lastFirst->IDX + Row;
    const float x = lastFirst->Position().x + ItemOffsetX;
    for (int k = 0; k < Row; ++k) {
        UIScrollItem* item = mItems[k];
        item->IDX = n + k;
        item->SetPosition(x, item->Position().y);
        if (_refresh) Fill(item);
    }
    std::rotate(mItems.begin(), mItems.begin() + Row, mItems.end());
}

void UIHScroll::ScrollValueChange(engine::Vec2) {
    if (mItems.empty()) return;
    const float vx = mScrollRect->Velocity().x;
    if (vx < 0) {
        for (;;) {
            const UIScrollItem* lastFirst = mItems[mItems.size() - Row];
            if (lastFirst->IDX >= mMaxCnt || lastFirst->IDX + Row >= mMaxCnt) break;
            if (ScreenX(mItems.front()) >= ScreenX(mLimitLeft)) break;
            MoveFirstColumnRight(true);
        }
    } else if (vx > 0) {
        for (;;) {
            const UIScrollItem* first = mItems.front();
            const int m = first->IDX;
            if (m <= 0) break;
            if (ScreenX(mItems[mItems.size() - Row]) <= ScreenX(mLimitRight)) break;
            const float x = first->Position().x - ItemOffsetX;
            for (int k = 0; k < Row; ++k) {
                UIScrollItem* item = mItems[mItems.size() - 1 - k];
                item->IDX = m - 1 - k;
                item->SetPosition(x, item->Position().y);
                Fill(item);
            }
            std::rotate(mItems.begin(), mItems.end() - Row, mItems.end());
        }
    }
}
