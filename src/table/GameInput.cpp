// The player's taps and drags: a tap sends a card to the first place the rules allow, a drag drops it
// where it is let go, and a refused drop sends the cards back with a shake.
#include <limits>

#include "model/MoveScore.h"
#include "table/Game.h"
#include "ui/UtilPlatform.h"

namespace {

constexpr engine::Vec2 DOWN{0, -1};

float DistanceSq(engine::Vec2 _a, engine::Vec2 _b) {
    const engine::Vec2 d = _a - _b;
    return d.x * d.x + d.y * d.y;
}

// The nearest of the candidates that overlap _head; the lower index wins ties. -1 when none overlaps.
template <class Nodes>
int NearestOverlap(const Nodes& _candidates, const engine::Node& _head) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(_candidates.size()); ++i) {
        const engine::Node* node = _candidates[i];
        if (node == nullptr || !Util::IsOverlaps(*node, _head)) continue;
        const float distance = DistanceSq(node->WorldPosition(), _head.WorldPosition());
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

void Game::ClickCard(CardObj* _obj) {
    if (mIsDragCard || _obj == nullptr) return;
    std::optional<eMOVE_KIND> made;
    switch (_obj->LinkStatus) {
        case eLINK_STATUS::talon:
            if (FoundationCheckEnableLink(_obj, true, true)) {
                made = eMOVE_KIND::talon_to_foundation;
            } else if (TableauCheckEnableLink(_obj, true, true)) {
                made = eMOVE_KIND::talon_to_tableau;
            }
            break;
        case eLINK_STATUS::foundations:
            if (TableauCheckEnableLink(_obj, true, true)) made = eMOVE_KIND::foundation_to_tableau;
            break;
        case eLINK_STATUS::tableau:
            if (IsTailCard(_obj)) {
                if (FoundationCheckEnableLink(_obj, true, true)) {
                    made = eMOVE_KIND::tableau_to_foundation;
                } else if (TableauCheckEnableLink(_obj, true, true)) {
                    made = eMOVE_KIND::tableau_to_tableau;
                }
            } else {
                int group = -1, index = -1, count = 0;
                if (TableauGetLinkList(_obj, group, index, count) &&
                    TableauCheckEnableLinkToTableau(group, index, count, true, true)) {
                    made = eMOVE_KIND::tableau_to_tableau;
                }
            }
            break;
        default:
            break;
    }
    if (!made) {
        _obj->Shake();
        PlaySound(SOUND_WRONG);
        return;
    }
    const MoveScore& score = GetMoveScore(*made);
    StartShowAddScore(score.tap.value_or(0), _obj, score.sound);
}

void Game::BeginDragCard(CardObj* _obj, engine::Vec2 _world) {
    if (mIsDragCard || _obj == nullptr) return;
    ClearDragCard();
    mIsDragCard = true;
    mPrevDragCardParent = _obj->Parent();
    mStartDragCardPos = _obj->GetPos();
    int group = -1, index = -1, count = 0;
    if (_obj->LinkStatus == eLINK_STATUS::tableau && TableauGetLinkList(_obj, group, index, count)) {
        mPrevDragCardTableauGroupIndex = group;
        mPrevDragCardTableauIndex = index;
        const auto& column = mTableauCards[group];
        mDragCards.assign(column.begin() + index, column.end());
    } else {
        mDragCards.push_back(_obj);
    }
    mDragCardPenel->SetWorldPosition(_world);
    mPrevInputPos = _world;
    for (CardObj* card : mDragCards) {
        card->SetParent(mDragCardPenel, true);
        card->SetAsLastSibling();
    }
}

// The cards move exactly as the finger does, so they stay under it.
void Game::DragCard(CardObj* _obj, engine::Vec2 _world) {
    if (!mIsDragCard || mDragCards.empty() || mDragCards.front() != _obj) return;
    mDragCardPenel->SetWorldPosition(mDragCardPenel->WorldPosition() + (_world - mPrevInputPos));
    mPrevInputPos = _world;
}

void Game::EndDragCard(CardObj* _obj, engine::Vec2 _world) {
    if (!mIsDragCard || mDragCards.empty() || mDragCards.front() != _obj) {
        mIsDragCard = false;
        return;
    }
    // The drop is judged where the finger let go.
    DragCard(_obj, _world);
    CardObj* head = mDragCards.front();
    const eLINK_STATUS from = head->LinkStatus;
    int score = 0;
    std::string_view sound = SOUND_CARD;
    bool made = false;

    // First the foundations, then the columns, then whatever card the head lies on.
    if (const int group = NearestOverlap(mFoundationParents, *head); group >= 0) {
        made = DropOnFoundation(group, from, score, sound);
    } else if (const int column = NearestOverlap(mTableauParents, *head); column >= 0) {
        made = DropOnTableau(column, from, score, sound);
    } else {
        std::vector<CardObj*> others;
        for (CardObj* card : mInitCardObjs) {
            const bool dragged = std::find(mDragCards.begin(), mDragCards.end(), card) != mDragCards.end();
            others.push_back(dragged || !card->IsActiveInHierarchy() ? nullptr : card);
        }
        if (const int hit = NearestOverlap(others, *head); hit >= 0) {
            CardObj* target = others[hit];
            if (target->LinkStatus == eLINK_STATUS::tableau) {
                const int targetColumn = TableauGetLinkGroupIndex(target);
                if (targetColumn >= 0) made = DropOnTableau(targetColumn, from, score, sound);
            } else if (target->LinkStatus == eLINK_STATUS::foundations) {
                const int targetGroup = FoundationGetLinkGroupIndex(target);
                if (targetGroup >= 0) made = DropOnFoundation(targetGroup, from, score, sound);
            }
        }
    }
    if (!made) {
        SendBackDragCards();
        return;
    }
    StartShowAddScore(score, head, sound);
    ClearDragCard();
}

bool Game::DropOnFoundation(int _group, eLINK_STATUS _from, int& _score, std::string_view& _sound) {
    // A run never goes onto a foundation, even when its head alone would fit.
    if (mDragCards.size() != 1 || !FoundationCheckEnableLink(_group, mDragCards.front(), true, true))
        return false;
    const auto kind = MoveKindOf(_from, eLINK_STATUS::foundations);
    const MoveScore& score = GetMoveScore(kind.value_or(eMOVE_KIND::foundation_to_foundation));
    _score = score.drag.value_or(0);
    _sound = score.sound;
    return true;
}

bool Game::DropOnTableau(int _group, eLINK_STATUS _from, int& _score, std::string_view& _sound) {
    bool made = false;
    if (_from == eLINK_STATUS::tableau && mPrevDragCardTableauGroupIndex >= 0) {
        made =
            TableauCheckEnableLinkToTableau(_group, mPrevDragCardTableauGroupIndex, mPrevDragCardTableauIndex,
                                            static_cast<int>(mDragCards.size()), true, true);
    } else if (mDragCards.size() == 1) {
        made = TableauCheckEnableLink(_group, mDragCards.front(), true, true);
    }
    if (!made) return false;
    const auto kind = MoveKindOf(_from, eLINK_STATUS::tableau);
    const MoveScore& score = GetMoveScore(kind.value_or(eMOVE_KIND::tableau_to_tableau));
    _score = score.drag.value_or(0);
    _sound = score.sound;
    return true;
}

void Game::SendBackDragCards() {
    CardObj* head = mDragCards.front();
    for (size_t i = 0; i < mDragCards.size(); ++i) {
        CardObj* card = mDragCards[i];
        card->SetParent(mPrevDragCardParent, true);
        card->SetAsLastSibling();
        card->SetPos(mStartDragCardPos + DOWN * (TABLEAU_OPEN_OFFSET_Y * static_cast<float>(i)));
    }
    ClearDragCard();
    head->Shake();
    PlaySound(SOUND_WRONG);
}

void Game::ClearDragCard() {
    mIsDragCard = false;
    mDragCards.clear();
    mPrevDragCardParent = nullptr;
    mPrevDragCardTableauGroupIndex = -1;
    mPrevDragCardTableauIndex = -1;
    mStartDragCardPos = {};
    mPrevInputPos = {};
    if (mDragCardPenel != nullptr) mDragCardPenel->SetPosition(0, 0);
}

void Game::ClickInputLock() {
    if (mIsStageClear || mHintRoutine == 0) return;
    StopHint();
}
