// The vertical recycling list.
#include "ui/UIVScroll.h"

#include <algorithm>
#include <cmath>

UIVScroll::UIVScroll(UIScrollView* _scrollRect, ItemFactory _itemFactory, engine::Node* _emptyObj, std::string _name)
    : OBJ(std::move(_name)), mScrollRect(_scrollRect), mScrollRectHandle(_scrollRect), mItemFactory(std::move(_itemFactory)), mEmptyObj(_emptyObj) {}

void UIVScroll::OnStart() {
    IsInitialized = true;
    mItemPrefab = mItemFactory(*mScrollRect->Content());
    mItemPrefab->SetActive(false);

    const engine::Rect view = mScrollRect->LocalRect();
    mLimitUp = mScrollRect->AddChild<engine::Node>("up");
    mLimitUp->SetPivot({0.5f, 1.f});
    mLimitUp->SetPosition(view.x + view.w * 0.5f, view.y + view.h + ItemOffsetY);
    mLimitDown = mScrollRect->AddChild<engine::Node>("down");
    mLimitDown->SetPivot({0.5f, 0.f});
    mLimitDown->SetPosition(view.x + view.w * 0.5f, view.y);

    const float height = view.h;
    Row = static_cast<int>(height / ItemOffsetY) + 1;
    if (std::fmod(height, ItemOffsetY) > 0) ++Row;

    if (Col > 1) {
        const float w = mItemPrefab->Size().x;
        const float p = mItemPrefab->Pivot().x;
        mItemStartPos = {-((ItemOffsetX - w) * static_cast<float>(Col - 1) + w * static_cast<float>(Col)) * 0.5f + w * p, 0};
    }
    for (int r = 0; r < Row; ++r) {
        for (int c = 0; c < Col; ++c) {
            UIScrollItem* item = r == 0 && c == 0 ? mItemPrefab : mItemFactory(*mItemPrefab->Parent());
            item->SetScale(1.f);
            item->SetPosition(mItemStartPos + engine::Vec2{ItemOffsetX * static_cast<float>(c), -ItemOffsetY * static_cast<float>(r)});
            item->IDX = r * Col + c;
            mItems.push_back(item);
        }
    }
    Setup(mMaxCnt, mOnRefreshCallback);
    mScrollRect->AddOnValueChanged(this, [this](engine::Vec2 _vec) { ScrollValueChange(_vec); });
}

void UIVScroll::OnFree() {
    if (mScrollRectHandle) {
        if (mLimitUp != nullptr) mLimitUp->Destroy();
        if (mLimitDown != nullptr) mLimitDown->Destroy();
    }
    mItems.clear();
    mOnRefreshCallback = nullptr;
    if (auto* view = mScrollRectHandle.Get()) view->RemoveOnValueChanged(this);
}

void UIVScroll::Set(int _maxCnt, RefreshCallback _onRefresh) {
    mMaxCnt = _maxCnt;
    mOnRefreshCallback = std::move(_onRefresh);
    if (IsInitialized) Setup(mMaxCnt, mOnRefreshCallback);
}

void UIVScroll::SetMaxCnt(int _maxCnt) {
    mMaxCnt = _maxCnt;
    if (mEmptyObj != nullptr) mEmptyObj->SetActive(_maxCnt <= 0);
    const int rows = _maxCnt > 0 ? (_maxCnt + Col - 1) / Col : 0;
    const float height = AddContentSize + ItemOffsetY * static_cast<float>(rows);
    mScrollRect->SetContentSize({mScrollRect->ContentSize().x, height});
    mScrollRect->SetEnabled(height > mScrollRect->Size().y);
    for (UIScrollItem* item : mItems) item->SetActive(item->IDX >= 0 && item->IDX < mMaxCnt);
}

void UIVScroll::Setup(int _maxCnt, const RefreshCallback& _onRefresh) {
    SetMaxCnt(_maxCnt);
    if (!mScrollRect->IsEnabled()) {
        SetContentPos(0);
        return;
    }
    // Catch up with where the content already stands.
    while (!mItems.empty() && mItems[mItems.size() - Col]->IDX + Col < mMaxCnt &&
           ScreenY(mItems.front()) > ScreenY(mLimitUp)) {
        MoveFirstRowDown(false);
    }
    for (size_t i = 0; i < mItems.size(); ++i) {
        UIScrollItem* item = mItems[i];
        const bool shown = static_cast<int>(i) < _maxCnt && item->IDX < _maxCnt;
        item->SetActive(shown);
        if (shown && _onRefresh) _onRefresh(item);
    }
}

void UIVScroll::SetContentPos(float _pos) {
    mScrollRect->SetContentPos({mScrollRect->GetContentPos().x, _pos});
    int j = 0;
    for (int r = 0; r < Row; ++r) {
        for (int c = 0; c < Col; ++c, ++j) {
            UIScrollItem* item = mItems[j];
            item->SetPosition(mItemStartPos + engine::Vec2{ItemOffsetX * static_cast<float>(c), -ItemOffsetY * static_cast<float>(r)});
            item->IDX = j;
            Fill(item);
        }
    }
}

void UIVScroll::Fill(UIScrollItem* _item) {
    const bool shown = _item->IDX >= 0 && _item->IDX < mMaxCnt;
    _item->SetActive(shown);
    if (shown && mOnRefreshCallback) mOnRefreshCallback(_item);
}

void UIVScroll::MoveFirstRowDown(bool _refresh) {
    const UIScrollItem* lastFirst = mItems[mItems.size() - Col];
    const int n = lastFirst->IDX + Col;
    const float y = lastFirst->Position().y - ItemOffsetY;
    for (int k = 0; k < Col; ++k) {
        UIScrollItem* item = mItems[k];
        item->IDX = n + k;
        item->SetPosition(item->Position().x, y);
        if (_refresh) {
            Fill(item);
        }
    }
    std::rotate(mItems.begin(), mItems.begin() + Col, mItems.end());
}

void UIVScroll::ScrollValueChange(engine::Vec2) {
    if (mItems.empty()) return;
    const float vy = mScrollRect->Velocity().y;
    if (vy > 0) {
        for (;;) {
            const UIScrollItem* lastFirst = mItems[mItems.size() - Col];
            if (lastFirst->IDX >= mMaxCnt || lastFirst->IDX + Col >= mMaxCnt) break;
            if (ScreenY(mItems.front()) <= ScreenY(mLimitUp)) break;
            MoveFirstRowDown(true);
        }
    } else if (vy < 0) {
        for (;;) {
            const UIScrollItem* first = mItems.front();
            const int m = first->IDX;
            if (m <= 0) break;
            if (ScreenY(mItems[mItems.size() - Col]) >= ScreenY(mLimitDown)) break;
            const float y = first->Position().y + ItemOffsetY;
            for (int k = 0; k < Col; ++k) {
                UIScrollItem* item = mItems[mItems.size() - 1 - k];
                item->IDX = m - 1 - k;
                item->SetPosition(item->Position().x, y);
                Fill(item);
            }
            std::rotate(mItems.begin(), mItems.end() - Col, mItems.end());
        }
    }
}
