// The townsperson speech popup.
#include "progress/popups/PopupNpcScript.h"

#include "engine/Clock.h"
#include "progress/Npc.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/TextPages.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupNpcScript)

namespace {

constexpr float BOX_W = 660;
constexpr float BOX_H = 250;
constexpr float BOX_Y = -440;
constexpr float BODY_H = 300;
constexpr float TEXT_W = BOX_W - 60;
constexpr float TEXT_H = 140;
constexpr const char* SYMBOL_FACE = "Font/DejaVuSans-Bold.ttf";

}  // namespace

void PopupNpcScript::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    mImageGamma = static_cast<engine::SpriteNode*>(Backdrop());
    mImageBody = panel.AddChild<engine::SpriteNode>("Body");
    mImageBody->SetPosition(-BOX_W * 0.5f + 130, BOX_Y + BOX_H * 0.5f + BODY_H * 0.45f);

    // The whole box is one tap target: the next page, or the end.
    auto* box = panel.AddChild<UIButton>("Box", engine::SpriteStore::RoundedRect(36));
    box->SetColor(UiStyle::PANEL_EDGE);
    box->SetSize(BOX_W + 12, BOX_H + 12);
    box->SetPosition(0, BOX_Y);
    UiStyle::PatchSeams(*box, 36);
    box->AddOnClick([this] { ClickNext(); });
    UiStyle::AddRounded(*box, "Face", {BOX_W, BOX_H}, UiStyle::PANEL, 32);
    auto* plate = UiStyle::AddRounded(*box, "NamePlate", {260, 58}, UiStyle::RIBBON, 28);
    plate->SetPosition(-BOX_W * 0.5f + 170, BOX_H * 0.5f);
    mTextName = UiStyle::AddLabel(*plate, "Name", 0, 30, {0, 1}, {240, 50}, UiStyle::TITLE_INK, true);
    mTextName->SetWrap(false);
    mTextName->SetBestFit(true, 18);
    mTextName->SetOutline(2, UiStyle::RIBBON_SHADE);
    mTextScript =
        UiStyle::AddLabel(*box, "Script", 0, UiStyle::BODY_FONT, {0, -6}, {TEXT_W, TEXT_H}, UiStyle::INK);
    mTextScript->SetAlign(engine::TextAlign::Left, engine::TextVAlign::Top);
    mTextScript->SetLineSpacing(UiStyle::BODY_LINE_SPACING);
    auto* next = box->AddChild<engine::TextNode>("Next", "\xE2\x96\xBC");
    next->SetFace({SYMBOL_FACE, 0});
    next->SetFontSize(26);
    next->SetColor(UiStyle::PANEL_EDGE);
    next->SetSize(40, 40);
    next->SetPosition(BOX_W * 0.5f - 36, -BOX_H * 0.5f + 30);
    mNextMark = next;
}

void PopupNpcScript::OnFree() {
    if (Instance == this) Instance = nullptr;
    Popup::OnFree();
}

void PopupNpcScript::Show(int _id, const std::string& _text, float _timeout, Callback _onClose) {
    Popup::Show(false, std::move(_onClose));
    Instance = this;
    mTime = engine::Clock::Main().RealTimeSinceStartup();
    mTextName->SetText(Npc::GetName(_id));
    engine::SpriteRef body = engine::SpriteStore::Get("Town/town#npc_" + std::to_string(_id));
    mImageBody->SetSprite(body);
    mImageBody->SetActive(body != nullptr);
    if (body) {
        const engine::Vec2 natural = body->NaturalSize();
        const float scale = natural.y > 0 ? BODY_H / natural.y : 1.f;
        mImageBody->SetSize(natural.x * scale, natural.y * scale);
    }
    mListText = TextPages::Split(*mTextScript, _text);
    mTextIdx = 0;
    mTextScript->SetText(mListText.empty() ? std::string() : mListText.front());
    mNextMark->SetActive(mListText.size() > 1);
    CancelCall(mTimeoutCall);
    mTimeoutCall = 0;
    const bool timed = _timeout > 0;
    // A timed line lets the table go on under it; a story line waits for the player.
    mImageGamma->SetTouchable(!timed);
    mImageGamma->SetColor(timed ? engine::Color::Clear() : UiStyle::BACKDROP.WithAlpha(0.35f));
    if (timed)
        mTimeoutCall = CallLater(
            _timeout, [this] { Close(); }, true);
}

void PopupNpcScript::ClickNext() {
    if (IsLocked() || engine::Clock::Main().RealTimeSinceStartup() - mTime < TAP_GUARD_SECONDS) return;
    if (mTextIdx + 1 < static_cast<int>(mListText.size())) {
        ++mTextIdx;
        mTextScript->SetText(mListText[static_cast<size_t>(mTextIdx)]);
        mNextMark->SetActive(mTextIdx + 1 < static_cast<int>(mListText.size()));
        return;
    }
    Close();
}

bool PopupNpcScript::TakesKeys() const {
    return mImageGamma == nullptr || mImageGamma->IsTouchable();
}

void PopupNpcScript::ClickBack() {
    if (IsReady()) ClickNext();
}

void PopupNpcScript::Close() {
    CancelCall(mTimeoutCall);
    mTimeoutCall = 0;
    Popup::ClickBack();
}

const std::string& PopupNpcScript::ScriptText() const {
    return mTextScript->text();
}
const std::string& PopupNpcScript::NameText() const {
    return mTextName->text();
}
