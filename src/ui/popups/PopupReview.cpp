// The review request.
#include "ui/popups/PopupReview.h"

#include "data/Global.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "save/User.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UiTextId.h"

POPUP_FACTORY(PopupReview)

namespace {

constexpr float STAR_SIZE = 96;
constexpr float STAR_PITCH = 106;
constexpr float STAR_Y = -70;
constexpr float STAR_FONT = 92;
constexpr float LIGHT_WAIT = 0.2f;
constexpr float RETURN_WAIT = 0.1f;
const char* const STAR_MARK = "\xE2\x98\x85";  // black star

std::string Trim(const std::string& _s) {
    const auto first = _s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return _s.substr(first, _s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void PopupReview::OnInit() {
    Popup::OnInit();
    const float top = UiStyle::ContentTop(PANEL_HEIGHT);
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::RATE_US);
    UiStyle::AddLabel(*Panel(), "Heading", TextId::REVIEW_TITLE, UiStyle::BODY_FONT + 4, {0, top - 30},
                      {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 60}, UiStyle::INK, true)
        ->SetBestFit(true, UiStyle::SMALL_FONT);
    auto* message = UiStyle::AddLabel(*Panel(), "Message", TextId::REVIEW_MESSAGE, UiStyle::SMALL_FONT + 2,
                                      {0, top - 130}, {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 120},
                                      UiStyle::INK_SOFT);
    message->SetLineSpacing(UiStyle::BODY_LINE_SPACING);
    message->SetBestFit(true, UiStyle::SMALL_FONT);

    auto* well = UiStyle::AddRounded(*Panel(), "StarWell", {STAR_PITCH * STAR_CNT + 30, STAR_SIZE + 30},
                                     UiStyle::WELL, 32);
    well->SetPosition(0, STAR_Y);
    for (int i = 0; i < STAR_CNT; ++i) {
        auto* star = Panel()->AddChild<UIButton>("Star" + std::to_string(i + 1));
        star->SetColor(engine::Color::Clear());
        star->SetSize(STAR_SIZE, STAR_SIZE);
        star->SetPosition((static_cast<float>(i) - (STAR_CNT - 1) * 0.5f) * STAR_PITCH, STAR_Y);
        auto* mark = star->AddChild<engine::TextNode>("Mark", STAR_MARK);
        mark->SetFace({"Font/DejaVuSans.ttf", 0});
        mark->SetFontSize(STAR_FONT);
        mark->SetSize(STAR_SIZE, STAR_SIZE);
        mark->SetColor(UiStyle::STAR_OFF);
        star->AddOnClick([this, i] { ClickStar(i + 1); });
        mStars[i] = star;
    }
    UiStyle::AddLabel(*Panel(), "Hint", TextId::REVIEW_TAP_STAR, UiStyle::SMALL_FONT, {0, STAR_Y - 100},
                      {UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 44}, UiStyle::INK_SOFT);
    auto* later = UiStyle::AddButton(*Panel(), "Later", TextId::MAYBE_LATER, UiStyle::ButtonKind::Neutral,
                                     {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE);
    later->AddOnClick([this] { ClickBack(); });
}

bool PopupReview::IsStarLit(int _idx) const {
    if (_idx < 0 || _idx >= STAR_CNT) return false;
    const auto* mark = static_cast<const engine::TextNode*>(mStars[_idx]->FindChild("Mark"));
    return mark->GetColor() == UiStyle::STAR_ON;
}

void PopupReview::ClickStar(int _cnt) {
    if (IsLocked()) return;
    StartRoutine(ProcessClickStar(_cnt));
}

engine::Routine PopupReview::ProcessClickStar(int _cnt) {
    SetLock(true);
    for (int i = 0; i < STAR_CNT; ++i) {
        auto* mark = static_cast<engine::TextNode*>(mStars[i]->FindChild("Mark"));
        mark->SetColor(i < _cnt ? UiStyle::STAR_ON : UiStyle::STAR_OFF);
    }
    if (auto* hint = dynamic_cast<UITextFont*>(Panel()->FindChild("Hint"))) hint->SetID(TextId::THANK_YOU);
    co_await engine::RealSeconds(LIGHT_WAIT);
    if (_cnt > STORE_STAR_THRESHOLD) engine::Platform::OpenUrl(Trim(Global::MARKET_URL()));
    co_await engine::RealSeconds(RETURN_WAIT);
    // The player comes back from the store before the popup goes.
    co_await engine::Until([this] { return !mIsAway; });
    // Hiding starts a sequence of this popup, which must not begin inside one of its own.
    CallLater(
        0, [this] { Hide(); }, true);
}

void PopupReview::OnFree() {
    // Asked once: whatever the answer, the request never shows again.
    User::SetIsReview(true);
    User::Save();
    engine::PreferenceStore::Main().Flush();
    Popup::OnFree();
}
