// The piles of the table and the operations that carry a move out: take the card from its pile, record
// the move, put it in its new pile and send it flying there.
#include <algorithm>

#include "model/MoveScore.h"
#include "model/Rules.h"
#include "table/Game.h"

namespace {

constexpr engine::Vec2 DOWN{0, -1};

std::optional<Card> FaceOf(const CardObj* _obj) {
    if (_obj == nullptr) return std::nullopt;
    return _obj->GetCard();
}

}  // namespace

// --- foundations ---------------------------------------------------------------------------------

bool Game::FoundationCheckEnableLink(CardObj* _obj, bool _link, bool _undo) {
    for (int group = 0; group < FOUNDATION_CNT; ++group) {
        if (FoundationCheckEnableLink(group, _obj, _link, _undo)) return true;
    }
    return false;
}

bool Game::FoundationCheckEnableLink(int _group, CardObj* _obj, bool _link, bool _undo) {
    if (_obj == nullptr || _group < 0 || _group >= FOUNDATION_CNT) return false;
    if (!FoundationAccepts(FaceOf(FoundationGetTail(_group)), _obj->GetCard())) return false;
    if (!_link) return true;
    const eLINK_STATUS from = _obj->LinkStatus;
    bool prevOpen = false;
    const int fromGroup = PopCard(_obj, prevOpen);
    if (_undo) UndoPush(prevOpen, {_obj}, from, fromGroup, eLINK_STATUS::foundations, _group);
    FoundationPush(_group, _obj);
    return true;
}

int Game::FoundationGetLinkGroupIndex(CardObj* _obj) const {
    for (int group = 0; group < FOUNDATION_CNT; ++group) {
        const auto& pile = mFoundationCards[group];
        if (std::find(pile.begin(), pile.end(), _obj) != pile.end()) return group;
    }
    return -1;
}

CardObj* Game::FoundationGetTail(int _group) const {
    const auto& pile = mFoundationCards[_group];
    return pile.empty() ? nullptr : pile.back();
}

void Game::FoundationSetLockTail(int _group, bool _lock) {
    if (CardObj* tail = FoundationGetTail(_group)) tail->SetButtonLock(_lock);
}

void Game::FoundationPush(int _group, CardObj* _obj) {
    FoundationSetLockTail(_group, true);
    _obj->SetLink(eLINK_STATUS::foundations);
    _obj->SetButtonLock(false);
    mFoundationCards[_group].push_back(_obj);
    engine::Node* anchor = mFoundationParents[_group];
    CardMoveTo(_obj, anchor->WorldPosition(), anchor, true);
}

int Game::FoundationPop(CardObj* _obj) {
    for (int group = 0; group < FOUNDATION_CNT; ++group) {
        if (FoundationGetTail(group) != _obj) continue;
        mFoundationCards[group].pop_back();
        FoundationSetLockTail(group, false);
        return group;
    }
    return -1;
}

// --- talon and stock ------------------------------------------------------------------------------

CardObj* Game::TalonGetTail() const {
    return mTalonCards.empty() ? nullptr : mTalonCards.back();
}

void Game::TalonSetLockTail(bool _lock) {
    CardObj* tail = TalonGetTail();
    if (tail == nullptr) return;
    tail->IsOpen(true);
    tail->SetButtonLock(_lock);
}

void Game::TalonPush(CardObj* _obj, bool _ani) {
    const engine::Vec2 anchor = mTalonParent->WorldPosition();
    // The fan shows the top three: the new card at the anchor, the two before it to its left (to its right
    // on a left-handed table).
    const size_t count = mTalonCards.size();
    for (size_t step = 1; step <= 2 && step <= count; ++step) {
        CardObj* card = mTalonCards[count - step];
        if (step == 1) card->SetButtonLock(true);
        card->StopAnim();
        card->IsOpen(true);
        const engine::Vec2 target = anchor + mTalonFan * (TALON_OFFSET_X * static_cast<float>(step));
        if (_ani) {
            CardMoveTo(card, target, mTalonParent, true);
        } else {
            card->SetPos(target);
        }
    }
    mTalonCards.push_back(_obj);
    _obj->SetLink(eLINK_STATUS::talon);
    _obj->SetButtonLock(false);
    _obj->IsOpen(true);
    if (_ani) {
        CardMoveTo(_obj, anchor, mTalonParent, true);
    } else {
        _obj->SetParent(mTalonParent, false);
        _obj->SetAsLastSibling();
        _obj->SetPos(anchor);
        _obj->StopAnim();
    }
}

int Game::TalonPop(CardObj* _obj) {
    if (_obj == nullptr || TalonGetTail() != _obj) return -1;
    mTalonCards.pop_back();
    const engine::Vec2 anchor = mTalonParent->WorldPosition();
    const size_t count = mTalonCards.size();
    for (size_t step = 0; step < 2 && step < count; ++step) {
        CardObj* card = mTalonCards[count - 1 - step];
        if (step == 0) card->SetButtonLock(false);
        card->StopAnim();
        card->IsOpen(true);
        CardMoveTo(card, anchor + mTalonFan * (TALON_OFFSET_X * static_cast<float>(step)), mTalonParent,
                   false);
    }
    CheckCardMoving();
    return 0;
}

void Game::StockPush(CardObj* _obj, bool _ani) {
    if (_ani) {
        const bool wasOpen = _obj->IsOpen();
        _obj->SetLink(eLINK_STATUS::stock);
        mStockCards.push_back(_obj);
        CardMoveTo(_obj, mStockParent->WorldPosition(), mStockParent, true);
        if (wasOpen) _obj->PlayAnimClose();
        return;
    }
    _obj->StopAnim();
    _obj->SetLink(eLINK_STATUS::stock);
    _obj->SetParent(mStockParent, false);
    _obj->SetAsLastSibling();
    _obj->SetPos(mStockParent->WorldPosition());
    mStockCards.push_back(_obj);
}

CardObj* Game::StockPop() {
    if (mStockCards.empty()) return nullptr;
    CardObj* top = mStockCards.back();
    mStockCards.pop_back();
    return top;
}

// --- tableau --------------------------------------------------------------------------------------

CardObj* Game::TableauGetTail(int _group) const {
    const auto& column = mTableauCards[_group];
    return column.empty() ? nullptr : column.back();
}

bool Game::TableauCheckEmptyLink(int _group, CardObj* _obj, bool _link, bool _undo) {
    if (_obj == nullptr || _group < 0 || _group >= TABLEAU_CNT) return false;
    if (!mTableauCards[_group].empty() || !IsKing(_obj->Number())) return false;
    if (!_link) return true;
    const eLINK_STATUS from = _obj->LinkStatus;
    bool prevOpen = false;
    const int fromGroup = PopCard(_obj, prevOpen);
    if (_undo) UndoPush(prevOpen, {_obj}, from, fromGroup, eLINK_STATUS::tableau, _group);
    _obj->SetLink(eLINK_STATUS::tableau);
    _obj->SetButtonLock(false);
    mTableauCards[_group].push_back(_obj);
    engine::Node* anchor = mTableauParents[_group];
    CardMoveTo(_obj, anchor->WorldPosition(), anchor, true);
    return true;
}

bool Game::TableauCheckEmptyLink(CardObj* _obj, bool _link, bool _undo) {
    for (int group = 0; group < TABLEAU_CNT; ++group) {
        if (TableauCheckEmptyLink(group, _obj, _link, _undo)) return true;
    }
    return false;
}

bool Game::TableauCheckEnableLink(CardObj* _obj, bool _link, bool _undo) {
    if (_obj == nullptr) return false;
    if (IsKing(_obj->Number())) return TableauCheckEmptyLink(_obj, _link, _undo);
    for (int group = 0; group < TABLEAU_CNT; ++group) {
        if (TableauCheckEnableLink(group, _obj, _link, _undo)) return true;
    }
    return false;
}

bool Game::TableauCheckEnableLink(int _group, CardObj* _obj, bool _link, bool _undo) {
    if (_obj == nullptr || _group < 0 || _group >= TABLEAU_CNT) return false;
    if (TableauCheckEmptyLink(_group, _obj, _link, _undo)) return true;
    const auto& column = mTableauCards[_group];
    if (column.empty() || std::find(column.begin(), column.end(), _obj) != column.end()) return false;
    if (!TableauAccepts(FaceOf(column.back()), _obj->GetCard())) return false;
    if (!_link) return true;
    const eLINK_STATUS from = _obj->LinkStatus;
    bool prevOpen = false;
    const int fromGroup = PopCard(_obj, prevOpen);
    if (_undo) UndoPush(prevOpen, {_obj}, from, fromGroup, eLINK_STATUS::tableau, _group);
    const engine::Vec2 target = TableauGetNextPos(_group);
    _obj->SetLink(eLINK_STATUS::tableau);
    _obj->SetButtonLock(false);
    mTableauCards[_group].push_back(_obj);
    CardMoveTo(_obj, target, mTableauParents[_group], true);
    return true;
}

bool Game::TableauCheckEnableLinkToTableau(int _src, int _index, int _count, bool _link, bool _undo) {
    for (int dest = 0; dest < TABLEAU_CNT; ++dest) {
        if (TableauCheckEnableLinkToTableau(dest, _src, _index, _count, _link, _undo)) return true;
    }
    return false;
}

bool Game::TableauCheckEnableLinkToTableau(int _dest, int _src, int _index, int _count, bool _link,
                                           bool _undo) {
    if (_dest < 0 || _dest >= TABLEAU_CNT || _src < 0 || _src >= TABLEAU_CNT || _dest == _src) return false;
    auto& source = mTableauCards[_src];
    if (_index < 0 || _count < 1 || _index + _count > static_cast<int>(source.size())) return false;
    CardObj* head = source[_index];
    if (!TableauAccepts(FaceOf(TableauGetTail(_dest)), head->GetCard())) return false;
    if (!_link) return true;
    const bool prevOpen = _index > 0 && source[_index - 1]->IsOpen();
    std::vector<CardObj*> run(source.begin() + _index, source.begin() + _index + _count);
    TableauRemoveLinkList(_src, _index, _count);
    if (_undo) UndoPush(prevOpen, run, eLINK_STATUS::tableau, _src, eLINK_STATUS::tableau, _dest);
    StartRoutine(ProcessTableauCardMoveTo(_dest, std::move(run)));
    return true;
}

engine::Routine Game::ProcessTableauCardMoveTo(int _dest, std::vector<CardObj*> _run,
                                               std::optional<engine::Vec2> _start) {
    const engine::Vec2 start = _start.value_or(TableauGetNextPos(_dest));
    for (CardObj* card : _run) {
        card->SetLink(eLINK_STATUS::tableau);
        card->SetButtonLock(false);
        mTableauCards[_dest].push_back(card);
        card->SetParent(mMovingCardPenel, true);
        card->SetAsLastSibling();
    }
    for (size_t i = 0; i < _run.size(); ++i) {
        if (i > 0) co_await engine::NextFrame();
        CardMoveTo(_run[i], start + DOWN * (TABLEAU_OPEN_OFFSET_Y * static_cast<float>(i)),
                   mTableauParents[_dest], true);
    }
}

engine::Vec2 Game::TableauGetNextPos(int _group) const {
    engine::Vec2 position = mTableauParents[_group]->WorldPosition();
    for (const CardObj* card : mTableauCards[_group]) {
        position += DOWN * (card->GetCard().is_open ? TABLEAU_OPEN_OFFSET_Y : TABLEAU_OFFSET_Y);
    }
    return position;
}

int Game::TableauGetLinkGroupIndex(CardObj* _obj) const {
    for (int group = 0; group < TABLEAU_CNT; ++group) {
        const auto& column = mTableauCards[group];
        if (std::find(column.begin(), column.end(), _obj) != column.end()) return group;
    }
    return -1;
}

bool Game::TableauGetLinkList(CardObj* _obj, int& _group, int& _index, int& _count) const {
    for (int group = 0; group < TABLEAU_CNT; ++group) {
        const auto& column = mTableauCards[group];
        const auto it = std::find(column.begin(), column.end(), _obj);
        if (it == column.end()) continue;
        _group = group;
        _index = static_cast<int>(it - column.begin());
        _count = static_cast<int>(column.size()) - _index;
        return true;
    }
    return false;
}

void Game::TableauRemoveLinkList(int _group, int _index, int _count) {
    auto& column = mTableauCards[_group];
    column.erase(column.begin() + _index, column.begin() + _index + _count);
    if (_index < 1 || _index > static_cast<int>(column.size())) return;
    // Taking the cards off a face-down card is what turns it over.
    CardObj* beneath = column[_index - 1];
    beneath->SetButtonLock(false);
    if (!beneath->IsOpen()) beneath->PlayAnimOpen();
}

int Game::TableauPop(CardObj* _obj, bool& _prevOpen) {
    int group = -1, index = -1, count = 0;
    if (!TableauGetLinkList(_obj, group, index, count)) return -1;
    _prevOpen = index > 0 && mTableauCards[group][index - 1]->IsOpen();
    TableauRemoveLinkList(group, index, count);
    return group;
}

// --- any pile -------------------------------------------------------------------------------------

Level::Data Game::PileCodes() const {
    const auto codes = [](const std::vector<CardObj*>& _pile) {
        std::vector<int> list;
        list.reserve(_pile.size());
        for (const CardObj* card : _pile) list.push_back(CardCode::Make(card->GetCard()));
        return list;
    };
    Level::Data piles;
    for (int f = 0; f < FOUNDATION_CNT; ++f) piles.foundation[f] = codes(mFoundationCards[f]);
    for (int t = 0; t < TABLEAU_CNT; ++t) piles.tableau[t] = codes(mTableauCards[t]);
    piles.talon = codes(mTalonCards);
    piles.stock = codes(mStockCards);
    return piles;
}

int Game::PopCard(CardObj* _obj, bool& _prevOpen) {
    _prevOpen = false;
    switch (_obj->LinkStatus) {
        case eLINK_STATUS::foundations:
            return FoundationPop(_obj);
        case eLINK_STATUS::talon:
            return TalonPop(_obj);
        case eLINK_STATUS::tableau:
            return TableauPop(_obj, _prevOpen);
        case eLINK_STATUS::stock:
            if (!mStockCards.empty() && mStockCards.back() == _obj) mStockCards.pop_back();
            return -1;
        default:
            return -1;
    }
}

bool Game::IsTailCard(CardObj* _obj) const {
    switch (_obj->LinkStatus) {
        case eLINK_STATUS::foundations: {
            const int group = FoundationGetLinkGroupIndex(_obj);
            return group >= 0 && FoundationGetTail(group) == _obj;
        }
        case eLINK_STATUS::talon:
            return TalonGetTail() == _obj;
        case eLINK_STATUS::stock:
            return !mStockCards.empty() && mStockCards.back() == _obj;
        case eLINK_STATUS::tableau: {
            const int group = TableauGetLinkGroupIndex(_obj);
            return group >= 0 && TableauGetTail(group) == _obj;
        }
        default:
            return false;
    }
}

void Game::CardMoveTo(CardObj* _obj, engine::Vec2 _position, engine::Node* _parent, bool _check) {
    _obj->StopAnim();
    _obj->SetParent(mMovingCardPenel, true);
    _obj->SetAsLastSibling();
    _obj->MoveTo(_position, _parent);
    if (_check) CheckCardMoving();
}

void Game::ClickStock() {
    mIsDragCard = false;
    if (!mStockCards.empty()) {
        const size_t draw = std::min<size_t>(mGameMode != 0 ? 3 : 1, mStockCards.size());
        std::vector<CardObj*> drawn;
        for (size_t i = 0; i < draw; ++i) {
            CardObj* card = StockPop();
            TalonPush(card, true);
            card->PlayAnimOpen();
            drawn.push_back(card);
        }
        UndoPush(true, drawn, eLINK_STATUS::stock, 0, eLINK_STATUS::talon, 0);
    } else if (!mTalonCards.empty()) {
        // The talon turns back so that the card drawn first comes out first again.
        while (CardObj* top = TalonGetTail()) {
            mTalonCards.pop_back();
            StockPush(top, false);
        }
        std::vector<CardObj*> stock(mStockCards.rbegin(), mStockCards.rend());
        UndoPush(false, stock, eLINK_STATUS::talon, 0, eLINK_STATUS::stock, 0);
    }
    PlaySound(SOUND_CARD);
}

void Game::EmptyPiles() {
    for (auto& pile : mFoundationCards) pile.clear();
    for (auto& column : mTableauCards) column.clear();
    mTalonCards.clear();
    mStockCards.clear();
}

void Game::RestackPiles() {
    // Cards land in any order within a frame; each pile draws in its own order.
    auto restack = [](const std::vector<CardObj*>& _pile, engine::Node* _anchor) {
        int last = -1;
        for (CardObj* card : _pile) {
            if (card->Parent() != _anchor) continue;
            const int index = card->SiblingIndex();
            if (index < last) {
                card->SetAsLastSibling();
                last = card->SiblingIndex();
            } else {
                last = index;
            }
        }
    };
    for (int group = 0; group < FOUNDATION_CNT; ++group)
        restack(mFoundationCards[group], mFoundationParents[group]);
    for (int group = 0; group < TABLEAU_CNT; ++group) restack(mTableauCards[group], mTableauParents[group]);
    restack(mTalonCards, mTalonParent);
    restack(mStockCards, mStockParent);
}
