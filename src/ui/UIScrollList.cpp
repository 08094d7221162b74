// The recycling grid list, written once for both axes.
#include "ui/UIScrollList.h"

#include <algorithm>
#include <cmath>

UIScrollList::UIScrollList(Axis _axis, UIScrollView* _scrollRect, ItemFactory _itemFactory,
                           engine::Node* _emptyObj, std::string _name)
    : OBJ(std::move(_name)),
      mAxis(_axis),
      mScrollRect(_scrollRect),
      mScrollRectHandle(_scrollRect),
      mItemFactory(std::move(_itemFactory)),
      mEmptyObj(_emptyObj) {}

void UIScrollList::OnStart() {
    IsInitialized = true;
    mItemPrefab = mItemFactory(*mScrollRect->Content());
    mItemPrefab->SetActive(false);

    const engine::Rect view = mScrollRect->LocalRect();
    if (IsVertical()) {
        // One row above the top edge, so a row is recycled only once it is wholly out of view.
        mLimitStart = mScrollRect->AddChild<engine::Node>("up");
        mLimitStart->SetPivot({0.5f, 1.f});
        mLimitStart->SetPosition(view.x + view.w * 0.5f, view.y + view.h + ItemOffsetY);
        mLimitEnd = mScrollRect->AddChild<engine::Node>("down");
        mLimitEnd->SetPivot({0.5f, 0.f});
        mLimitEnd->SetPosition(view.x + view.w * 0.5f, view.y);
    } else {
        mLimitStart = mScrollRect->AddChild<engine::Node>("left");
        mLimitStart->SetPosition(view.x - ItemOffsetX, view.y + view.h * 0.5f);
        mLimitEnd = mScrollRect->AddChild<engine::Node>("right");
        mLimitEnd->SetPosition(view.x + view.w, view.y + view.h * 0.5f);
    }

    const float length = IsVertical() ? view.h : view.w;
    mLines = static_cast<int>(length / Pitch()) + 1;
    if (std::fmod(length, Pitch()) > 0) ++mLines;

    const int lanes = Lanes();
    if (IsVertical() && lanes > 1) {
        // Centres the block of columns.
        const float w = mItemPrefab->Size().x;
        const float p = mItemPrefab->Pivot().x;
        mItemStartPos = {
            -((ItemOffsetX - w) * static_cast<float>(lanes - 1) + w * static_cast<float>(lanes)) * 0.5f +
                w * p,
            0};
    }
    for (int line = 0; line < mLines; ++line) {
        for (int lane = 0; lane < lanes; ++lane) {
            UIScrollItem* item = line == 0 && lane == 0 ? mItemPrefab : mItemFactory(*mItemPrefab->Parent());
            item->SetScale(1.f);
            item->SetPosition(SlotPosition(line, lane));
            item->IDX = line * lanes + lane;
            mItems.push_back(item);
        }
    }
    Setup(mMaxCnt, mOnRefreshCallback);
    mScrollRect->AddOnValueChanged(this, [this](engine::Vec2 _vec) { ScrollValueChange(_vec); });
}

void UIScrollList::OnFree() {
    if (auto* view = mScrollRectHandle.Get()) {
        if (mLimitStart != nullptr) mLimitStart->Destroy();
        if (mLimitEnd != nullptr) mLimitEnd->Destroy();
        view->RemoveOnValueChanged(this);
    }
    mItems.clear();
    mOnRefreshCallback = nullptr;
}

void UIScrollList::Set(int _maxCnt, RefreshCallback _onRefresh) {
    mMaxCnt = _maxCnt;
    mOnRefreshCallback = std::move(_onRefresh);
    if (IsInitialized) Setup(mMaxCnt, mOnRefreshCallback);
}

void UIScrollList::SetMaxCnt(int _maxCnt) {
    mMaxCnt = _maxCnt;
    if (mEmptyObj != nullptr) mEmptyObj->SetActive(_maxCnt <= 0);
    const int lines = _maxCnt > 0 ? (_maxCnt + Lanes() - 1) / Lanes() : 0;
    const float length = AddContentSize + Pitch() * static_cast<float>(lines);
    const engine::Vec2 content = mScrollRect->ContentSize();
    if (IsVertical()) {
        mScrollRect->SetContentSize({content.x, length});
        mScrollRect->SetEnabled(length > mScrollRect->Size().y);
    } else {
        mScrollRect->SetContentSize({length, content.y});
        mScrollRect->SetEnabled(length > mScrollRect->Size().x);
    }
    for (UIScrollItem* item : mItems) item->SetActive(item->IDX >= 0 && item->IDX < mMaxCnt);
}

void UIScrollList::Setup(int _maxCnt, const RefreshCallback& _onRefresh) {
    SetMaxCnt(_maxCnt);
    if (!mScrollRect->IsEnabled()) {
        SetContentPos(0);
        return;
    }
    // Catch up with where the content already stands.
    const int lanes = Lanes();
    while (!mItems.empty() && mItems[mItems.size() - lanes]->IDX + lanes < mMaxCnt &&
           ScreenAlong(mItems.front()) < ScreenAlong(mLimitStart)) {
        MoveFirstLineToEnd(false);
    }
    for (size_t i = 0; i < mItems.size(); ++i) {
        UIScrollItem* item = mItems[i];
        const bool shown = static_cast<int>(i) < _maxCnt && item->IDX < _maxCnt;
        item->SetActive(shown);
        if (shown && _onRefresh) _onRefresh(item);
    }
}

float UIScrollList::GetContentPos() const {
    const engine::Vec2 pos = mScrollRect->GetContentPos();
    return IsVertical() ? pos.y : pos.x;
}

void UIScrollList::SetContentPos(float _pos) {
    const engine::Vec2 pos = mScrollRect->GetContentPos();
    mScrollRect->SetContentPos(IsVertical() ? engine::Vec2{pos.x, _pos} : engine::Vec2{_pos, pos.y});
    const int lanes = Lanes();
    int j = 0;
    for (int line = 0; line < mLines; ++line) {
        for (int lane = 0; lane < lanes; ++lane, ++j) {
            UIScrollItem* item = mItems[j];
            item->SetPosition(SlotPosition(line, lane));
            item->IDX = j;
            Fill(item);
        }
    }
}

void UIScrollList::Fill(UIScrollItem* _item) {
    const bool shown = _item->IDX >= 0 && _item->IDX < mMaxCnt;
    _item->SetActive(shown);
    if (shown && mOnRefreshCallback) mOnRefreshCallback(_item);
}

void UIScrollList::MoveFirstLineToEnd(bool _refresh) {
    const int lanes = Lanes();
    const UIScrollItem* lastFirst = mItems[mItems.size() - lanes];
    const int n = lastFirst->IDX + lanes;
    const engine::Vec2 line = LinesOn(lastFirst->Position(), 1);
    for (int k = 0; k < lanes; ++k) {
        UIScrollItem* item = mItems[k];
        item->IDX = n + k;
        item->SetPosition(OnLine(item->Position(), line));
        if (_refresh) Fill(item);
    }
    std::rotate(mItems.begin(), mItems.begin() + lanes, mItems.end());
}

void UIScrollList::ScrollValueChange(engine::Vec2) {
    if (mItems.empty()) return;
    const int lanes = Lanes();
    const float speed = ForwardSpeed();
    if (speed > 0) {
        for (;;) {
            const UIScrollItem* lastFirst = mItems[mItems.size() - lanes];
            if (lastFirst->IDX >= mMaxCnt || lastFirst->IDX + lanes >= mMaxCnt) break;
            if (ScreenAlong(mItems.front()) >= ScreenAlong(mLimitStart)) break;
            MoveFirstLineToEnd(true);
        }
    } else if (speed < 0) {
        for (;;) {
            const UIScrollItem* first = mItems.front();
            const int m = first->IDX;
            if (m <= 0) break;
            if (ScreenAlong(mItems[mItems.size() - lanes]) <= ScreenAlong(mLimitEnd)) break;
            const engine::Vec2 line = LinesOn(first->Position(), -1);
            for (int k = 0; k < lanes; ++k) {
                UIScrollItem* item = mItems[mItems.size() - 1 - k];
                item->IDX = m - 1 - k;
                item->SetPosition(OnLine(item->Position(), line));
                Fill(item);
            }
            std::rotate(mItems.begin(), mItems.end() - lanes, mItems.end());
        }
    }
}

engine::Vec2 UIScrollList::SlotPosition(int _line, int _lane) const {
    const float line = static_cast<float>(_line), lane = static_cast<float>(_lane);
    if (IsVertical()) return mItemStartPos + engine::Vec2{ItemOffsetX * lane, -ItemOffsetY * line};
    return {ItemOffsetX * line, -ItemOffsetY * lane};
}

engine::Vec2 UIScrollList::OnLine(engine::Vec2 _slot, engine::Vec2 _line) const {
    return IsVertical() ? engine::Vec2{_slot.x, _line.y} : engine::Vec2{_line.x, _slot.y};
}

engine::Vec2 UIScrollList::LinesOn(engine::Vec2 _pos, float _lines) const {
    if (IsVertical()) return {_pos.x, _pos.y - ItemOffsetY * _lines};
    return {_pos.x + ItemOffsetX * _lines, _pos.y};
}

float UIScrollList::ScreenAlong(const engine::Node* _node) const {
    const engine::Vec2 pos = _node->WorldPosition();
    return IsVertical() ? -pos.y : pos.x;
}

float UIScrollList::ForwardSpeed() const {
    const engine::Vec2 velocity = mScrollRect->Velocity();
    // A vertical list goes on as its content moves up, a horizontal one as it moves left.
    return IsVertical() ? velocity.y : -velocity.x;
}
