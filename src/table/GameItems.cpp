// The table's three paid helpers: undo, hint and shuffle, with their buttons and counts.
#include <algorithm>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Random.h"
#include "model/MoveSearch.h"
#include "model/Rules.h"
#include "progress/Item.h"
#include "progress/Quest.h"
#include "progress/popups/PopupItemShop.h"
#include "table/Game.h"
#include "table/TableTiming.h"
#include "ui/Popup.h"
#include "ui/Toast.h"
#include "ui/UITextFont.h"

namespace {

constexpr engine::Vec2 DOWN{0, -1};
constexpr int ITEM_TYPE_OFFSET = 4;   // shuffle 4, hint 5, undo 6
constexpr int QUEST_TYPE_OFFSET = 3;  // shuffle 3, hint 4, undo 5
constexpr int ITEM_COUNT_SHOWN_MAX = 9999;
using TableTiming::HINT_HOLD_SECONDS;
using TableTiming::HINT_REST_SECONDS;
using TableTiming::HINT_SHOWS;
using TableTiming::HINT_SLIDE_SECONDS;
using TableTiming::SHUFFLE_END_SECONDS;
using TableTiming::SHUFFLE_PAUSE_SECONDS;

}  // namespace

// --- item buttons ---------------------------------------------------------------------------------

void Game::ClickItem(int _index) {
    if (_index < 0 || _index >= ITEM_BUTTON_CNT || mIsStageClear) return;
    const auto type = static_cast<eITEM_TYPE>(_index + ITEM_TYPE_OFFSET);
    if (Item::Get(type) <= INT(0)) {
        // The shop sells the item whose button was tapped; every count is drawn again once it
        // closes, whatever was bought or watched there.
        auto* shop = Popup::Make<PopupItemShop>("PopupItemShop");
        shop->Show(
            type, [this, type] { RefreshItem(type); }, [this] { RefreshItems(); });
        return;
    }
    const bool applied = _index == 0 ? ApplyShuffle() : _index == 1 ? ApplyHint() : ApplyUndo();
    if (!applied) {
        ShowToast(TextId::TOAST_ITEM_FIRST + _index);
        return;
    }
    Item::AddCount(type, INT(-1), false);
    Item::AddUseCount(type, 1);
    Item::Save();
    Quest::AddProgress(static_cast<eQUEST_TYPE>(_index + QUEST_TYPE_OFFSET), 1);
    Quest::Save();
    RefreshItem(type);
}

void Game::RefreshItem(eITEM_TYPE _type) {
    const int index = static_cast<int>(_type) - ITEM_TYPE_OFFSET;
    if (index < 0 || index >= ITEM_BUTTON_CNT) return;
    // A count may be of any size (a cloud load brings whatever was saved); the badge stops at 9999.
    const INT count = Item::Get(_type);
    const bool none = count <= INT(0);
    mItemPlus[index]->SetActive(none);
    mTextItemCnts[index]->Parent()->SetActive(!none);
    mTextItemCnts[index]->SetText(none                                ? std::string()
                                  : count > INT(ITEM_COUNT_SHOWN_MAX) ? std::to_string(ITEM_COUNT_SHOWN_MAX)
                                                                      : count.ToString());
}

void Game::RefreshItems() {
    for (int index = 0; index < ITEM_BUTTON_CNT; ++index)
        RefreshItem(static_cast<eITEM_TYPE>(index + ITEM_TYPE_OFFSET));
}

void Game::ShowToast(int _textId) {
    Toast::Instance()->Show(Localize::Get(_textId));
}

// --- undo -----------------------------------------------------------------------------------------

void Game::UndoPush(bool _prevOpen, const std::vector<CardObj*>& _objs, eLINK_STATUS _from, int _fromGroup,
                    eLINK_STATUS _to, int _toGroup) {
    ++mMoveCount;
    RefreshMoves();
    UndoData data;
    data.card_objs = _objs;
    for (const CardObj* card : _objs) data.undo.objs.push_back(card->GetCard());
    data.undo.prev_open = _prevOpen;
    data.undo.from_group = _fromGroup;
    data.undo.from_link_status = _from;
    data.undo.to_group = _toGroup;
    data.undo.to_link_status = _to;
    mUndoList.push_back(std::move(data));
}

bool Game::ApplyUndo() {
    if (mUndoList.empty() || IsCardMoving()) return false;
    const UndoData data = std::move(mUndoList.back());
    mUndoList.pop_back();
    const auto& cards = data.card_objs;
    if (cards.empty()) return false;
    bool ignored = false;
    switch (data.undo.from_link_status) {
        case eLINK_STATUS::foundations:
            for (CardObj* card : cards) {
                PopCard(card, ignored);
                FoundationPush(data.undo.from_group, card);
            }
            break;
        case eLINK_STATUS::talon:
            // One card flies back; an undone turn restores the talon's order card by card.
            for (CardObj* card : cards) {
                PopCard(card, ignored);
                TalonPush(card, cards.size() == 1);
            }
            break;
        case eLINK_STATUS::stock:
            // The last drawn goes back first, so the first drawn lies on top of the stock again.
            for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
                TalonPop(*it);
                StockPush(*it, data.undo.prev_open);
            }
            break;
        case eLINK_STATUS::tableau: {
            for (CardObj* card : cards) PopCard(card, ignored);
            const int group = data.undo.from_group;
            CardObj* top = TableauGetTail(group);
            std::optional<engine::Vec2> start;
            if (top != nullptr && top->IsOpen() && !data.undo.prev_open) {
                top->IsOpen(false);
                top->SetButtonLock(true);
                start = TableauGetNextPos(group);
                top->PlayAnimClose();
            }
            StartRoutine(ProcessTableauCardMoveTo(group, cards, start));
            break;
        }
        default:
            return false;
    }
    ++mMoveCount;
    RefreshMoves();
    return true;
}

// --- hint -----------------------------------------------------------------------------------------

void Game::GetEnableMoveCard(std::vector<HintCard>& _list) {
    _list.clear();
    const auto move = FindMove(PileCodes());
    if (!move) return;
    const std::vector<CardObj*>& from = move->from == eLINK_STATUS::foundations
                                            ? mFoundationCards[move->fromGroup]
                                        : move->from == eLINK_STATUS::talon ? mTalonCards
                                                                            : mTableauCards[move->fromGroup];
    const engine::Vec2 target = move->to == eLINK_STATUS::foundations
                                    ? mFoundationParents[move->toGroup]->WorldPosition()
                                    : TableauGetNextPos(move->toGroup);
    for (int i = 0; i < move->count; ++i) {
        CardObj* card = from[static_cast<size_t>(move->index + i)];
        _list.push_back({card, card->GetPos(), move->from, move->fromGroup,
                         target + DOWN * (TABLEAU_OPEN_OFFSET_Y * static_cast<float>(i)), move->to,
                         move->toGroup});
    }
}

bool Game::ApplyHint() {
    GetEnableMoveCard(mHintCards);
    if (mHintCards.empty()) return false;
    if (mHintRoutine != 0) StopRoutine(mHintRoutine);
    mHintRoutine = StartRoutine(ProcessHint(mHintCards));
    return true;
}

engine::Routine Game::ProcessHint(std::vector<HintCard> _records) {
    SetInputLock(true);
    for (const HintCard& record : _records) {
        record.obj->SetParent(mMovingCardPenel, true);
        record.obj->SetAsLastSibling();
    }
    for (int show = 0; show < HINT_SHOWS; ++show) {
        // The slide lasts a fixed number of frames whatever the frame rate.
        double t = 0;
        while (t < HINT_SLIDE_SECONDS) {
            t += OBJ::FRAME_DELTA_TIME;
            const float blend = static_cast<float>(std::min(t / HINT_SLIDE_SECONDS, 1.0));
            for (const HintCard& record : _records) {
                record.obj->SetPos(record.origin_pos + (record.target_pos - record.origin_pos) * blend);
            }
            co_await engine::NextFrame();
        }
        co_await engine::Seconds(HINT_HOLD_SECONDS);
        for (const HintCard& record : _records) record.obj->SetPos(record.origin_pos);
        co_await engine::Seconds(HINT_REST_SECONDS);
    }
    mHintRoutine = 0;
    PutHintCardsBack();
}

void Game::StopHint() {
    if (mHintRoutine == 0) return;
    StopRoutine(mHintRoutine);
    mHintRoutine = 0;
    PutHintCardsBack();
}

void Game::PutHintCardsBack() {
    for (const HintCard& record : mHintCards) {
        engine::Node* parent = mTalonParent;
        switch (record.origin_link) {
            case eLINK_STATUS::foundations:
                parent = mFoundationParents[record.origin_group];
                break;
            case eLINK_STATUS::tableau:
                parent = mTableauParents[record.origin_group];
                break;
            case eLINK_STATUS::stock:
                parent = mStockParent;
                break;
            default:
                break;
        }
        record.obj->SetParent(parent, true);
        record.obj->SetAsLastSibling();
        record.obj->SetPos(record.origin_pos);
    }
    mHintCards.clear();
    SetInputLock(false);
}

// --- shuffle --------------------------------------------------------------------------------------

bool Game::ApplyShuffle() {
    if (mTalonCards.empty() && mStockCards.empty()) return false;
    StartRoutine(ProcessShuffle());
    return true;
}

engine::Routine Game::ProcessShuffle() {
    mUndoList.clear();
    mIsShuffling = true;
    SetInputLock(true);
    while (CardObj* top = TalonGetTail()) {
        top->IsOpen(true);
        StockPush(top, true);
        mTalonCards.pop_back();
    }
    std::vector<ShuffleCard> hidden;
    const engine::Vec2 stock = mStockParent->WorldPosition();
    for (const auto& column : mTableauCards) {
        for (CardObj* card : column) {
            if (card->GetCard().is_open) break;
            hidden.push_back({card, card->GetPos()});
            card->MoveTo(stock, nullptr);
        }
    }
    co_await engine::NextFrame();
    while (IsCardMoving()) co_await engine::NextFrame();

    // Only which faces lie where in the stock and under the columns changes.
    auto& random = engine::Random::Shared();
    std::vector<Card> faces;
    for (auto it = mStockCards.rbegin(); it != mStockCards.rend(); ++it) faces.push_back((*it)->GetCard());
    for (auto it = mStockCards.rbegin(); it != mStockCards.rend(); ++it) {
        const int j = random.Range(0, static_cast<int>(faces.size()));
        (*it)->Set(faces[j].suit_type, faces[j].number);
        faces.erase(faces.begin() + j);
    }
    std::vector<Card> hiddenFaces;
    std::vector<CardObj*> hiddenObjs;
    for (const ShuffleCard& entry : hidden) {
        hiddenFaces.push_back(entry.obj->GetCard());
        hiddenObjs.push_back(entry.obj);
    }
    for (auto it = mStockCards.rbegin(); it != mStockCards.rend() && !hiddenFaces.empty(); ++it) {
        const int j = random.Range(0, static_cast<int>(hiddenFaces.size()));
        hiddenObjs[j]->Set((*it)->SuitType(), (*it)->Number());
        (*it)->Set(hiddenFaces[j].suit_type, hiddenFaces[j].number);
        hiddenFaces.erase(hiddenFaces.begin() + j);
        hiddenObjs.erase(hiddenObjs.begin() + j);
    }
    for (CardObj* card : mInitCardObjs) RenameCard(card);

    co_await engine::Seconds(SHUFFLE_PAUSE_SECONDS);
    for (const ShuffleCard& entry : hidden) entry.obj->MoveTo(entry.pos, nullptr);
    co_await engine::NextFrame();
    while (IsCardMoving()) co_await engine::NextFrame();
    co_await engine::Seconds(SHUFFLE_END_SECONDS);
    mIsShuffling = false;
    SetInputLock(false);
}
