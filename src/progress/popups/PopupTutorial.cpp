// The tutorial popup: the box, the mask, the fingers and the steps of every sequence.
#include "progress/popups/PopupTutorial.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Widgets.h"
#include "progress/Building.h"
#include "progress/Npc.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/PopupBuildingInfo.h"
#include "progress/popups/TutorialTargets.h"
#include "sound/UtilSound.h"
#include "table/popups/PopupGameResult.h"
#include "ui/MobileUtil.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/popups/PopupHowToPlay.h"

POPUP_FACTORY(PopupTutorial)

namespace {

using engine::Rect;
using engine::Vec2;

constexpr int FIRST_HOUSE_ID = 1;
constexpr int GUIDE_NPC_ID = 1;
constexpr int BAKER_NPC_ID = 2;
constexpr const char* TAP_SOUND = "Sound/se_bt00";
constexpr const char* ART = "Tutorial/tutorial#";

// The mask covers any screen shape around the canvas.
constexpr float COVER = 3000;
const engine::Color DIM = engine::Color::Rgb(0x140E0A);
constexpr float DIM_TEXT = 0.45f;
constexpr float DIM_HIGHLIGHT = 0.68f;
constexpr float MASK_FADE_SECONDS = 0.15f;
constexpr float HOLE_PADDING = 14;
// Objects this close to the first one share its cut-out (the play mark over the stage button).
constexpr float HOLE_JOIN = 40;
constexpr float FRAME_OUTSET = 18;

// The text box, in reference pixels.
constexpr float BOX_W = 680, BOX_H = 300;
constexpr float BOX_MARGIN = 36;
constexpr float PORTRAIT = 168;
constexpr float PORTRAIT_X = -BOX_W / 2 + 28 + PORTRAIT / 2;
constexpr float TEXT_LEFT = -BOX_W / 2 + 28 + PORTRAIT + 22;
constexpr float TEXT_RIGHT = BOX_W / 2 - 34;
constexpr float TEXT_TOP = BOX_H / 2 - 44;
constexpr float TEXT_BOTTOM = -BOX_H / 2 + 44;
constexpr float TEXT_FONT = 30;
constexpr float NAME_FONT = 30;
constexpr float NAME_H = 58;
constexpr float BOX_FADE_SECONDS = 0.12f;

// The finger: where its tip lies in the picture, how far it travels and how often it taps.
constexpr float FINGER_SIZE = 144;
constexpr Vec2 FINGER_TIP_UP = {0.45f, 0.85f};
constexpr Vec2 FINGER_TIP_DOWN = {0.54f, 0.15f};
constexpr float FINGER_TRAVEL = 26;
constexpr float TAP_PERIOD = 1.1f;
constexpr float RIPPLE_SECONDS = 0.45f;

Rect Union(const Rect& _a, const Rect& _b) {
    const float x0 = std::min(_a.x, _b.x), y0 = std::min(_a.y, _b.y);
    const float x1 = std::max(_a.x + _a.w, _b.x + _b.w), y1 = std::max(_a.y + _a.h, _b.y + _b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool HasArea(const engine::Node& _node) {
    return _node.Size().x > 0 && _node.Size().y > 0;
}

// What the player sees of an object, in world units: its own rectangle, or for a bare group the
// rectangles of what it shows.
std::optional<Rect> VisualBounds(const engine::Node& _node, bool _top = true) {
    if (HasArea(_node)) return _node.WorldBounds();
    std::optional<Rect> bounds;
    for (const auto& child : _node.Children()) {
        if (!child->IsActiveSelf() || child->IsDestroying()) continue;
        if (auto b = VisualBounds(*child, false)) bounds = bounds ? Union(*bounds, *b) : *b;
    }
    if (!bounds && _top) return Rect{_node.WorldPosition().x, _node.WorldPosition().y, 0, 0};
    return bounds;
}

float Distance(const Rect& _a, const Rect& _b) {
    const float dx = std::max({0.f, _a.x - (_b.x + _b.w), _b.x - (_a.x + _a.w)});
    const float dy = std::max({0.f, _a.y - (_b.y + _b.h), _b.y - (_a.y + _a.h)});
    return std::max(dx, dy);
}

// The button that answers for an object: the object itself, a button inside it, or the button of
// its own object that lies under it (a house picture and the tap area beside it).
engine::Button* ButtonOf(engine::Node& _obj) {
    if (auto* button = dynamic_cast<engine::Button*>(&_obj)) return button;
    std::vector<engine::Button*> inside;
    _obj.CollectOfType(inside);
    for (auto* button : inside)
        if (button->IsActiveInHierarchy()) return button;
    if (_obj.Parent() == nullptr) return nullptr;
    const auto bounds = VisualBounds(_obj);
    if (!bounds) return nullptr;
    engine::Node* hit = engine::Input::HitTest(*_obj.Parent(), bounds->Center());
    return dynamic_cast<engine::Button*>(engine::Input::HandlerFor(hit, engine::TOUCH_CLICK));
}

size_t Utf8Next(std::string_view _s, size_t _i) {
    ++_i;
    while (_i < _s.size() && (static_cast<unsigned char>(_s[_i]) & 0xC0) == 0x80) ++_i;
    return _i;
}

bool IsBlank(char _c) {
    return _c == ' ' || _c == '\n' || _c == '\t' || _c == '\r';
}

std::string_view Trim(std::string_view _s) {
    while (!_s.empty() && IsBlank(_s.front())) _s.remove_prefix(1);
    while (!_s.empty() && IsBlank(_s.back())) _s.remove_suffix(1);
    return _s;
}

}  // namespace

// --- starting and stopping -------------------------------------------------------------------------

bool PopupTutorial::CheckShow(eTUTORIAL_TYPE _type, int _step) {
    if (mIsShowing || Tutorial::IsComplete(_type)) return false;
    Popup::Make<PopupTutorial>("PopupTutorial")->Show(_type, _step);
    return true;
}

PopupTutorial* PopupTutorial::Running() {
    if (!mIsShowing) return nullptr;
    return dynamic_cast<PopupTutorial*>(Popup::Find("PopupTutorial"));
}

void PopupTutorial::Show(eTUTORIAL_TYPE _type, int _step) {
    Popup::Show(false, nullptr);
    mIsShowing = true;
    mTime = engine::Clock::Main().RealTimeSinceStartup();
    ShowBox(_type, _step);
}

void PopupTutorial::ShowBox(eTUTORIAL_TYPE _type, int _step) {
    int npc = 0;
    std::string title, text;
    Tutorial::GetTitleDescription(_type, _step, npc, title, text);
    mNpcDisc->SetActive(npc > 0);
    mNameTag->SetActive(npc > 0 && !title.empty());
    if (npc > 0) mImageNpc->SetSprite(engine::SpriteStore::Get("Town/town#npc_" + std::to_string(npc)));
    mTextNpc->SetText(title);
    // Without a speaker the words take the whole box.
    const float left = npc > 0 ? TEXT_LEFT : -BOX_W / 2 + 40;
    mTextMsg->SetSize(TEXT_RIGHT - left, TEXT_TOP - TEXT_BOTTOM);
    mTextMsg->SetPosition((left + TEXT_RIGHT) / 2, (TEXT_TOP + TEXT_BOTTOM) / 2);
    InitText(text);
    mTutorialType = _type;
    mStep = _step;
    for (auto* finger : mFingers) finger->SetActive(false);
    mRipple->SetActive(false);
    SetBoxShown(!mListText.empty());
    SetTapEnabled(true);
    // Over a building popup the box keeps to the top, clear of the popup's buttons.
    const bool overPopup = PopupBuildingInfo::Instance != nullptr;
    const float half = GetCanvas()->Size().y / 2;
    mGroupBox->SetPosition(0,
                           overPopup ? half - BOX_MARGIN - BOX_H / 2 - 40 : -half + BOX_MARGIN + BOX_H / 2);
    SetMask(mListText.empty() ? eMASK::off : eMASK::full, DIM_TEXT);
}

void PopupTutorial::Close() {
    RemoveButton();
    if (mWait != 0) StopRoutine(mWait);
    mWait = 0;
    Hide(false);
}

void PopupTutorial::ResetState() {
    // A tutorial made after this one closed owns the state now.
    Popup* live = Popup::Find(Name());
    if (live != nullptr && live != this) return;
    mIsShowing = false;
    mTutorialType = eTUTORIAL_TYPE::none;
    mStep = 0;
    mTime = 0;
}

void PopupTutorial::OnFree() {
    RemoveButton();
    ResetState();
    Popup::OnFree();
}

void PopupTutorial::OnDestroy() {
    Popup::OnDestroy();
    // At quit OnFree does not run; the state must not outlive the popup either way.
    ResetState();
}

// --- pages ---------------------------------------------------------------------------------------

std::vector<std::string> PopupTutorial::SplitPages(std::string_view _text,
                                                   const std::function<bool(std::string_view)>& _fits) {
    std::vector<std::string> pages;
    size_t start = 0;
    while (start <= _text.size()) {
        const size_t blank = _text.find("\n\n", start);
        std::string_view rest =
            Trim(_text.substr(start, blank == std::string_view::npos ? _text.npos : blank - start));
        while (!rest.empty()) {
            if (_fits(rest)) {
                pages.emplace_back(rest);
                break;
            }
            // Character boundaries; a longer start never needs less room, so the longest one that
            // fits is found by halving.
            std::vector<size_t> ends;
            for (size_t i = 0; i < rest.size(); i = Utf8Next(rest, i)) ends.push_back(Utf8Next(rest, i));
            size_t lo = 0, hi = ends.size() - 1;  // ends[hi] (the whole rest) does not fit
            while (hi - lo > 1) {
                const size_t mid = (lo + hi) / 2;
                if (_fits(rest.substr(0, ends[mid])))
                    lo = mid;
                else
                    hi = mid;
            }
            size_t cut = _fits(rest.substr(0, ends[lo])) ? ends[lo] : ends[0];
            // In a language with spaces the page ends before the word that overflowed.
            const size_t space = rest.substr(0, cut + 1).find_last_of(" \n");
            if (space != std::string_view::npos && space > 0 && space < rest.size() && space >= cut / 2)
                cut = space;
            const std::string_view page = Trim(rest.substr(0, cut));
            if (!page.empty()) pages.emplace_back(page);
            rest = Trim(rest.substr(cut));
        }
        if (blank == std::string_view::npos) break;
        start = blank + 2;
    }
    return pages;
}

std::vector<std::string> PopupTutorial::PagesFor(const std::string& _text) {
    const float height = mTextMsg->Size().y;
    const std::string shown = mTextMsg->text();
    auto pages = SplitPages(_text, [this, height](std::string_view _page) {
        mTextMsg->SetText(std::string(_page));
        return mTextMsg->PreferredSize().y <= height;
    });
    mTextMsg->SetText(shown);
    return pages;
}

void PopupTutorial::InitText(const std::string& _text) {
    mListText = PagesFor(_text);
    mTextIdx = 0;
    ShowPage(0);
}

void PopupTutorial::ShowPage(int _idx) {
    mTextIdx = _idx;
    mTextMsg->SetText(_idx < PageCount() ? mListText[static_cast<size_t>(_idx)] : std::string());
}

std::string PopupTutorial::PageText() const {
    return mTextIdx < PageCount() ? mListText[mTextIdx] : std::string();
}

// --- taps ----------------------------------------------------------------------------------------

void PopupTutorial::Click() {
    if (engine::Clock::Main().RealTimeSinceStartup() - mTime <= TAP_GUARD_SECONDS) return;
    Util::PlaySoundEff(TAP_SOUND, 1.0f);
    SetTapEnabled(true);
    if (mTextIdx + 1 < PageCount()) {
        ShowPage(mTextIdx + 1);
        return;
    }
    ++mStep;
    Act();
}

void PopupTutorial::ClickBack() {
    if (IsReady() && mTapEnabled && mButton->IsActiveSelf()) Click();
}

void PopupTutorial::MarkComplete() {
    Tutorial::SetComplete(mTutorialType, true);
    Tutorial::Save();
    for (auto* finger : mFingers) finger->SetActive(false);
    mRipple->SetActive(false);
}

void PopupTutorial::Act() {
    using Targets = TutorialTargets;
    const bool town = Targets::Has(Targets::TOWN_BUILDINGS);
    const int step = mStep;
    std::vector<engine::Node*> objs;
    switch (mTutorialType) {
        case eTUTORIAL_TYPE::prologue:
            if (step != 2 || !Targets::Has(Targets::STAGE)) return Close();
            return AddButton(Targets::Find(Targets::STAGE), FINGER_DOWN);
        case eTUTORIAL_TYPE::how_to_play:
            MarkComplete();
            Close();
            Popup::Make<PopupHowToPlay>("PopupHowToPlay")->Show();
            return;
        case eTUTORIAL_TYPE::game_result:
            if (step != 2 || PopupGameResult::Instance == nullptr) return Close();
            MarkComplete();
            return AddButton({PopupGameResult::Instance->engine::Node::Find("Canvas/Panel/Town")}, FINGER_UP);
        case eTUTORIAL_TYPE::build:
            if (step == 2 && town) return AddButton(Targets::Find(Targets::TOWN_BUILDINGS), FINGER_UP);
            if (step == 3) {
                mWait = StartRoutine(ProcessWaitBuildingPopup(true, [this] {
                    if (PopupBuildingInfo::Instance == nullptr) return Close();
                    AddButton({PopupBuildingInfo::Instance->GetTutorialObj()}, FINGER_UP);
                }));
                return;
            }
            mWait = StartRoutine(ProcessWaitBuildingPopup(false, [this] {
                // Only a house actually bought counts; otherwise the sequence comes back on the next check.
                if (Building::GetStatus(FIRST_HOUSE_ID) < eBUILDING_STATUS::build) return Close();
                MarkComplete();
                mTime = engine::Clock::Main().RealTimeSinceStartup();
                ShowBox(eTUTORIAL_TYPE::build_complete, 1);
            }));
            return;
        case eTUTORIAL_TYPE::build_complete:
            if (step == 2 && town) return AddButton(Targets::Find(Targets::TOWN_BUILDINGS), FINGER_UP);
            if (step == 3) {
                mWait = StartRoutine(ProcessWaitBuildingPopup(true, [this] {
                    if (PopupBuildingInfo::Instance == nullptr) {
                        // The house finished by itself before the tap: the tap has unveiled it already.
                        mStep = 5;
                        MarkComplete();
                        mWait = StartRoutine(ProcessBuildCompleteShow());
                        return;
                    }
                    mTime = engine::Clock::Main().RealTimeSinceStartup();
                    ShowBox(eTUTORIAL_TYPE::build_complete, 3);
                }));
                return;
            }
            if (step == 4) {
                if (PopupBuildingInfo::Instance == nullptr) return Close();
                return AddButton({PopupBuildingInfo::Instance->GetTutorialObj()}, FINGER_UP);
            }
            if (step == 5) {
                MarkComplete();
                mWait = StartRoutine(ProcessBuildCompleteShow());
                return;
            }
            MarkComplete();
            Close();
            Targets::Run(Targets::TOWN_ADD_NPC, GUIDE_NPC_ID);
            return;
        case eTUTORIAL_TYPE::collect:
            if (step == 2 && town) {
                objs = Targets::Find(Targets::TOWN_BUILDINGS);
                for (engine::Node* guide : Targets::Find(Targets::TOWN_NPC, GUIDE_NPC_ID))
                    objs.push_back(guide);
                return AddButton(objs, FINGER_UP);
            }
            break;
        case eTUTORIAL_TYPE::npc_normal:
            if (step == 2 && town)
                return AddButton(Targets::Find(Targets::TOWN_NPC, BAKER_NPC_ID), FINGER_UP);
            break;
        case eTUTORIAL_TYPE::npc_special:
            if (step == 2 && town)
                return AddButton(Targets::Find(Targets::TOWN_NPC, Npc::GetOwnerMission(1)), FINGER_UP);
            break;
        case eTUTORIAL_TYPE::theme:
            if (step == 2 && Targets::Has(Targets::THEME_BUTTON))
                return AddButton(Targets::Find(Targets::THEME_BUTTON), FINGER_DOWN);
            break;
        default:
            break;
    }
    MarkComplete();
    Close();
}

engine::Routine PopupTutorial::ProcessWaitBuildingPopup(bool _ready, std::function<void()> _then) {
    SetBoxShown(false);
    SetTapEnabled(false);
    SetMask(eMASK::off, 0);
    const auto matches = [_ready] {
        PopupBuildingInfo* popup = PopupBuildingInfo::Instance;
        const bool open = popup != nullptr && !popup->IsDestroying() && popup->IsActiveSelf();
        return _ready ? open && popup->IsReady() : !open;
    };
    // The tap that led here opened the popup at once; without one there is nothing to wait for.
    while (!matches() && !(_ready && PopupBuildingInfo::Instance == nullptr)) co_await engine::NextFrame();
    mWait = 0;
    SetTapEnabled(true);
    _then();
}

engine::Routine PopupTutorial::ProcessBuildCompleteShow() {
    SetBoxShown(false);
    SetTapEnabled(false);
    SetMask(eMASK::off, 0);
    co_await engine::Until([] { return PopupBuildingInfo::Instance == nullptr; });
    co_await engine::Seconds(BUILD_SHOW_WAIT);
    co_await engine::Until(
        [] { return TutorialTargets::Find(TutorialTargets::TOWN_BUILD_SHOW, FIRST_HOUSE_ID).empty(); });
    mWait = 0;
    mTime = engine::Clock::Main().RealTimeSinceStartup();
    ShowBox(eTUTORIAL_TYPE::build_complete, 5);
}

// --- highlight -----------------------------------------------------------------------------------

void PopupTutorial::AddButton(const std::vector<engine::Node*>& _objs, eFINGER _finger) {
    RemoveButton();
    for (engine::Node* obj : _objs)
        if (obj != nullptr && !obj->IsDestroying()) mLinkObjs.emplace_back(obj);
    engine::Button* first = mLinkObjs.empty() ? nullptr : ButtonOf(*mLinkObjs.front());
    if (first == nullptr) {
        // Nothing here to point at: the sequence goes on as if it had been tapped.
        mLinkObjs.clear();
        mTime = 0;
        Click();
        return;
    }
    mLinkButtons.emplace_back(first);
    SetBoxShown(false);
    SetTapEnabled(false);
    mFinger = _finger;
    mAnimTime = 0;
    for (int i = 0; i < 2; ++i) mFingers[static_cast<size_t>(i)]->SetActive(i == _finger);
    mImageHighlight->SetActive(true);
    mTapProxy->SetActive(true);
    SetMask(eMASK::hole, DIM_HIGHLIGHT);
    PlaceHighlight();
}

void PopupTutorial::RemoveButton() {
    mLinkObjs.clear();
    mLinkButtons.clear();
    if (mTapProxy != nullptr) mTapProxy->SetActive(false);
    if (mImageHighlight != nullptr) mImageHighlight->SetActive(false);
    if (mRipple != nullptr) mRipple->SetActive(false);
    for (auto* finger : mFingers)
        if (finger != nullptr) finger->SetActive(false);
}

void PopupTutorial::TapHighlight() {
    engine::Button* target = HighlightButton();
    if (target == nullptr || !target->IsActiveInHierarchy() || !target->IsInteractable()) return;
    // The object's own action first, then the tutorial goes on; this tap is never too early.
    target->InvokeClick();
    RemoveButton();
    mTime = 0;
    Click();
}

engine::Node* PopupTutorial::TapTarget() const {
    return IsHighlighting() ? mTapProxy : nullptr;
}

void PopupTutorial::PlaceHighlight() {
    engine::Node* first = mLinkObjs.empty() ? nullptr : mLinkObjs.front().Get();
    engine::Button* button = HighlightButton();
    if (first == nullptr || button == nullptr) return;
    engine::Canvas* canvas = GetCanvas();
    const auto toCanvas = [canvas](const Rect& _world) {
        const Vec2 a = canvas->ToLocal({_world.x, _world.y});
        const Vec2 b = canvas->ToLocal({_world.x + _world.w, _world.y + _world.h});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    };
    // The cut-out shows what answers the tap, with what stands close to it (the play mark over the
    // stage button, the mayor before his house).
    const auto shownOf = [&](engine::Node& _obj) {
        engine::Button* own = ButtonOf(_obj);
        return toCanvas(own != nullptr ? own->WorldBounds() : *VisualBounds(_obj));
    };
    const Rect firstRect = toCanvas(button->WorldBounds());
    Rect hole = firstRect;
    for (size_t i = 1; i < mLinkObjs.size(); ++i) {
        engine::Node* other = mLinkObjs[i].Get();
        if (other == nullptr || !other->IsActiveInHierarchy()) continue;
        const Rect r = shownOf(*other);
        if (Distance(r, firstRect) <= HOLE_JOIN) hole = Union(hole, r);
    }
    // Whole units, so that the mask's pieces meet without a seam.
    const float x0 = std::floor(hole.x - HOLE_PADDING), y0 = std::floor(hole.y - HOLE_PADDING);
    const float x1 = std::ceil(hole.x + hole.w + HOLE_PADDING),
                y1 = std::ceil(hole.y + hole.h + HOLE_PADDING);
    mHole = {x0, y0, x1 - x0, y1 - y0};
    mImageHighlight->SetSize(mHole.w + 2 * FRAME_OUTSET, mHole.h + 2 * FRAME_OUTSET);
    mImageHighlight->SetPosition(mHole.Center());
    mTapProxy->SetSize(firstRect.w, firstRect.h);
    mTapProxy->SetPosition(firstRect.Center());
    // The finger touches the object's edge below (pointing up) or above it, a little to the right.
    const Vec2 centre = firstRect.Center();
    mHoleOffset = mFinger == FINGER_UP ? Vec2{centre.x + FINGER_SHIFT_X, centre.y - firstRect.h / 2}
                                       : Vec2{centre.x + FINGER_SHIFT_X, centre.y + firstRect.h / 2};
    if (mMask == eMASK::hole) SetMask(eMASK::hole, mMaskAlpha);
}

void PopupTutorial::AnimateFinger() {
    if (!IsHighlighting()) return;
    mAnimTime += FRAME_DELTA_TIME;
    const float phase = std::fmod(mAnimTime, TAP_PERIOD) / TAP_PERIOD;
    // Away and back in one period; the tip rests on the object for a moment at the end.
    const float away = phase < 0.8f ? std::sin(phase / 0.8f * 3.14159265f) : 0.f;
    const float dir = mFinger == FINGER_UP ? -1.f : 1.f;
    engine::SpriteNode* finger = mFingers[static_cast<size_t>(mFinger)];
    finger->SetPosition(mHoleOffset.x, mHoleOffset.y + dir * FINGER_TRAVEL * away);
    finger->SetScale(phase >= 0.8f ? 0.92f : 1.f);
    const float since = phase >= 0.8f ? (phase - 0.8f) * TAP_PERIOD : 1.f;
    mRipple->SetActive(since < RIPPLE_SECONDS);
    if (since < RIPPLE_SECONDS) {
        const float k = since / RIPPLE_SECONDS;
        mRipple->SetPosition(mHoleOffset);
        mRipple->SetScale(0.3f + 0.9f * k);
        mRipple->SetAlpha(0.7f * (1 - k));
    }
    const float pulse = 0.5f + 0.5f * std::sin(mAnimTime * 5.2f);
    mImageHighlight->SetAlpha(0.75f + 0.25f * pulse);
    mImageHighlight->SetScale(1.f + 0.025f * pulse);
}

// --- mask, box and layering ------------------------------------------------------------------------

void PopupTutorial::SetMask(eMASK _mask, float _alpha) {
    mMask = _mask;
    mMaskAlpha = _alpha;
    // Switched off, the mask fades where it stands.
    if (_mask == eMASK::off) return;
    const Rect screen = GetCanvas()->LocalRect();
    const float sx0 = screen.x - COVER, sy0 = screen.y - COVER;
    const float sx1 = screen.x + screen.w + COVER, sy1 = screen.y + screen.h + COVER;
    const auto place = [](engine::SpriteNode* _piece, float _x0, float _y0, float _x1, float _y1) {
        _piece->SetActive(_x1 > _x0 && _y1 > _y0);
        _piece->SetSize(std::max(0.f, _x1 - _x0), std::max(0.f, _y1 - _y0));
        _piece->SetPosition((_x0 + _x1) / 2, (_y0 + _y1) / 2);
    };
    if (_mask == eMASK::hole) {
        const float hx0 = mHole.x, hy0 = mHole.y, hx1 = mHole.x + mHole.w, hy1 = mHole.y + mHole.h;
        place(mMaskSides[0], sx0, hy1, sx1, sy1);
        place(mMaskSides[1], sx0, sy0, sx1, hy0);
        place(mMaskSides[2], sx0, hy0, hx0, hy1);
        place(mMaskSides[3], hx1, hy0, sx1, hy1);
        mImageCircleMask->SetActive(true);
        mImageCircleMask->SetSize(mHole.w, mHole.h);
        mImageCircleMask->SetPosition(mHole.Center());
    } else {
        place(mMaskSides[0], sx0, sy0, sx1, sy1);
        for (size_t i = 1; i < mMaskSides.size(); ++i) mMaskSides[i]->SetActive(false);
        mImageCircleMask->SetActive(false);
    }
}

void PopupTutorial::SetBoxShown(bool _shown) {
    if (_shown && !mGroupBox->IsActiveSelf()) mGroupBox->SetAlpha(0);
    mGroupBox->SetActive(_shown);
    mNextMark->SetActive(_shown);
}

bool PopupTutorial::IsBoxShown() const {
    return mGroupBox->IsActiveSelf();
}

void PopupTutorial::SetTapEnabled(bool _enabled) {
    mTapEnabled = _enabled;
    // While it waits for another popup the tutorial keeps out of the way of every touch.
    const bool waiting = !_enabled && !IsHighlighting() && !IsBoxShown();
    mButton->SetActive(!waiting);
    mButton->SetInteractable(_enabled);
}

bool PopupTutorial::IsTapEnabled() const {
    return mTapEnabled && mButton->IsActiveSelf();
}

engine::Node* PopupTutorial::Finger(int _i) const {
    return mFingers[static_cast<size_t>(_i)];
}

void PopupTutorial::RaiseAboveOthers() {
    // Popups opened during a sequence (the building popup) draw above the last one shown; the
    // tutorial talks and points over them, and takes the back key from them.
    int top = GoodsDisplayer::Exists() ? GoodsDisplayer::Instance()->CanvasOrder() : 0;
    for (const std::string& name : Popup::FactoryNames()) {
        const Popup* other = name == Name() ? nullptr : Popup::Find(name);
        if (other != nullptr && other->IsActiveSelf() && other->GetCanvas() != nullptr)
            top = std::max(top, other->GetCanvas()->SortingOrder().value_or(0));
    }
    if (GetCanvas()->SortingOrder().value_or(0) <= top) GetCanvas()->SetSortingOrder(top + 1);
    const auto& stack = MobileUtil::BackKeyStack();
    if (!stack.empty() && stack.back().target != this)
        MobileUtil::Instance()->PushBackKeyEvent(BackKeyEvent(this, "ClickBack", [this] { ClickBack(); }));
}

void PopupTutorial::LateUpdate() {
    if (IsHighlighting()) {
        PlaceHighlight();
        AnimateFinger();
    }
    const bool blocking = IsHighlighting() || IsBoxShown();
    if (blocking) RaiseAboveOthers();
    const float target = mMask == eMASK::off ? 0.f : mMaskAlpha;
    const float step = FRAME_DELTA_TIME / MASK_FADE_SECONDS * DIM_HIGHLIGHT;
    mMaskShown =
        mMaskShown < target ? std::min(target, mMaskShown + step) : std::max(target, mMaskShown - step);
    mGroupMask->SetActive(mMaskShown > 0);
    for (auto* piece : mMaskSides) piece->SetColor(DIM.WithAlpha(mMaskShown));
    mImageCircleMask->SetColor(DIM.WithAlpha(mMaskShown));
    if (IsBoxShown()) {
        const float alpha = std::min(1.f, mGroupBox->Alpha() + FRAME_DELTA_TIME / BOX_FADE_SECONDS);
        mGroupBox->SetAlpha(alpha);
        mGroupBox->SetScale(0.94f + 0.06f * alpha);
        const bool more = mTextIdx + 1 < PageCount();
        mNextMark->SetPosition(BOX_W / 2 - 40, -BOX_H / 2 + 34 + 6 * std::abs(std::sin(mAnimTime * 4.f)));
        mNextMark->SetAlpha(more ? 1.f : 0.55f);
        mAnimTime += FRAME_DELTA_TIME;
    }
}

// --- building ------------------------------------------------------------------------------------

void PopupTutorial::OnInit() {
    Popup::OnInit();
    // The tutorial dims by its own mask, which may leave a hole.
    Backdrop()->SetActive(false);
    engine::Node& root = *Panel();

    mGroupMask = root.AddChild<engine::Node>("Mask");
    const char* sides[4] = {"Top", "Bottom", "Left", "Right"};
    for (size_t i = 0; i < mMaskSides.size(); ++i)
        mMaskSides[i] = mGroupMask->AddChild<engine::SpriteNode>(sides[i], engine::SpriteStore::White());
    mImageCircleMask =
        mGroupMask->AddChild<engine::SpriteNode>("Hole", engine::SpriteStore::Get(std::string(ART) + "hole"));

    mButton = root.AddChild<engine::Button>("Tap");
    mButton->SetColor(engine::Color::Clear());
    mButton->SetSize(2 * COVER, 2 * COVER);
    mButton->AddOnClick([this] { Click(); });

    mLinkObjParent = root.AddChild<engine::Node>("Link");
    mTapProxy = mLinkObjParent->AddChild<engine::Button>("Highlight");
    mTapProxy->SetColor(engine::Color::Clear());
    mTapProxy->AddOnClick([this] { TapHighlight(); });
    mTapProxy->SetActive(false);
    mImageHighlight =
        root.AddChild<engine::SpriteNode>("Frame", engine::SpriteStore::Get(std::string(ART) + "frame"));
    mImageHighlight->SetActive(false);

    mGroupFinger = root.AddChild<engine::Node>("Fingers");
    mRipple = mGroupFinger->AddChild<engine::SpriteNode>("Ripple", engine::SpriteStore::Circle(48));
    mRipple->SetSize(96, 96);
    mRipple->SetColor(engine::Color::Rgb(0xFFF3C4));
    mRipple->SetActive(false);
    const char* fingers[2] = {"finger_up", "finger_down"};
    for (int i = 0; i < 2; ++i) {
        auto* finger = mGroupFinger->AddChild<engine::SpriteNode>(
            i == 0 ? "Up" : "Down", engine::SpriteStore::Get(std::string(ART) + fingers[i]));
        finger->SetSize(FINGER_SIZE, FINGER_SIZE);
        finger->SetPivot(i == FINGER_UP ? FINGER_TIP_UP : FINGER_TIP_DOWN);
        finger->SetActive(false);
        mFingers[static_cast<size_t>(i)] = finger;
    }

    mGroupBox = root.AddChild<engine::Node>("Box");
    auto* shadow =
        UiStyle::AddRounded(*mGroupBox, "Shadow", {BOX_W, BOX_H}, engine::Color::Rgb(0x000000, 0.28f), 36);
    shadow->SetPosition(0, -8);
    UiStyle::AddRounded(*mGroupBox, "Edge", {BOX_W, BOX_H}, UiStyle::PANEL_EDGE, 36);
    UiStyle::AddRounded(*mGroupBox, "Face",
                        {BOX_W - 2 * UiStyle::PANEL_EDGE_WIDTH, BOX_H - 2 * UiStyle::PANEL_EDGE_WIDTH},
                        UiStyle::PANEL, 31);
    auto* disc = mGroupBox->AddChild<engine::SpriteNode>("Portrait", engine::SpriteStore::Circle(84));
    disc->SetColor(UiStyle::WELL);
    disc->SetSize(PORTRAIT, PORTRAIT);
    disc->SetPosition(PORTRAIT_X, -10);
    mNpcDisc = disc;
    mImageNpc = disc->AddChild<engine::SpriteNode>("Npc");
    mImageNpc->SetSize(PORTRAIT * 0.86f, PORTRAIT * 0.86f * 130 / 120);
    mImageNpc->SetPosition(0, 6);
    mNameTag = UiStyle::AddRounded(*mGroupBox, "Name", {PORTRAIT + 70, NAME_H}, UiStyle::RIBBON, 26);
    mNameTag->SetPosition(PORTRAIT_X + 20, BOX_H / 2);
    mTextNpc = mNameTag->AddChild<UITextFont>("Text");
    mTextNpc->SetFontSize(NAME_FONT);
    mTextNpc->SetBold(true);
    mTextNpc->SetColor(UiStyle::TITLE_INK);
    mTextNpc->SetOutline(2, UiStyle::RIBBON_SHADE);
    mTextNpc->SetSize(PORTRAIT + 50, NAME_H - 6);
    mTextNpc->SetBestFit(true, 18);
    mTextMsg = mGroupBox->AddChild<UITextFont>("Msg");
    mTextMsg->SetFontSize(TEXT_FONT);
    mTextMsg->SetColor(UiStyle::INK);
    mTextMsg->SetWrap(true);
    mTextMsg->SetAlign(engine::TextAlign::Left, engine::TextVAlign::Top);
    mTextMsg->SetLineSpacing(UiStyle::BODY_LINE_SPACING);
    mNextMark =
        mGroupBox->AddChild<engine::SpriteNode>("Next", engine::SpriteStore::Get(std::string(ART) + "next"));
    mNextMark->SetSize(36, 36);
    mNextMark->SetColor(UiStyle::RIBBON);
    mGroupBox->SetActive(false);
}
