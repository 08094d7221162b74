// The settings popup.
#include "ui/popups/PopupSetting.h"

#include <fmt/format.h>

#include "data/Global.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/DateTime.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "platform/CloudSlot.h"
#include "platform/GameCenter.h"
#include "platform/ServiceUi.h"
#include "save/User.h"
#include "sound/SndMgr.h"
#include "ui/Loading.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UtilPlatform.h"
#include "ui/popups/PopupHowToPlay.h"
#include "ui/popups/PopupTableOptions.h"

POPUP_FACTORY(PopupSetting)

namespace {

// "{0} ver {1}" for a desktop without a text of its own.
constexpr int32_t VERSION_OTHER = 4700;
constexpr const char* ANDROID = "Android";
constexpr const char* LINUX = "Linux";
constexpr const char* SYMBOL_FACE = "Font/DejaVuSans-Bold.ttf";
constexpr float ROW_W = 560;
constexpr float ROW_H = 104;
constexpr float ROW_GAP = 14;
constexpr float LABEL_W = 200;
constexpr float CONTROL_X = 96;
constexpr float CONTROL_W = 330;
constexpr float ARROW = 64;
constexpr float SMALL_BUTTON = 158;
constexpr float SWITCH_GAP = 14;
// After a cloud load the whole game starts over on the loaded records.
constexpr const char* RESTART_SCENE = "Logo";

engine::Node* AddRow(engine::Node& _panel, const std::string& _name, int _labelId, float _y) {
    auto* row = UiStyle::AddRounded(_panel, _name, {ROW_W, ROW_H}, UiStyle::WELL, 24);
    row->SetPosition(0, _y);
    auto* label = UiStyle::AddLabel(*row, "Label", _labelId, 30, {-ROW_W * 0.5f + 24 + LABEL_W * 0.5f, 0},
                                    {LABEL_W, ROW_H - 16}, UiStyle::INK, true);
    label->SetAlign(engine::TextAlign::Left);
    label->SetBestFit(true, 18);
    return row;
}

UIButton* AddArrow(engine::Node& _row, const std::string& _name, bool _left) {
    auto* arrow = _row.AddChild<UIButton>(_name, engine::SpriteStore::Circle(64));
    arrow->SetColor(UiStyle::NEUTRAL);
    arrow->SetSize(ARROW, ARROW);
    arrow->SetPosition(CONTROL_X + (_left ? -1.f : 1.f) * (CONTROL_W * 0.5f - ARROW * 0.5f), 0);
    auto* mark = arrow->AddChild<engine::TextNode>("Mark", _left ? "\xE2\x97\x80" : "\xE2\x96\xB6");
    mark->SetFace({SYMBOL_FACE, 0});
    mark->SetFontSize(26);
    mark->SetSize(ARROW, ARROW);
    mark->SetPosition(_left ? -2.f : 2.f, 0);
    return arrow;
}

}  // namespace

std::string PopupSetting::VersionFor(const std::string& _platform, const std::string& _version) {
    if (_platform == ANDROID) return Localize::Format(TextId::VERSION_ANDROID, _version);
    if (_platform == LINUX) return Localize::Format(TextId::VERSION_LINUX, _version);
    return Localize::Format(VERSION_OTHER, _platform, _version);
}

void PopupSetting::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    panel.SetPosition(0, -40);
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::SETTINGS);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
    float y = UiStyle::ContentTop(PANEL_HEIGHT) - ROW_H * 0.5f - 6;
    const float step = ROW_H + ROW_GAP;

    // Sound: a switch for the music and one for the effects, each reading on or off.
    engine::Node* sound = AddRow(panel, "Sound", TextId::SOUND, y);
    const float half = (CONTROL_W - SWITCH_GAP) * 0.5f;
    const auto addSwitch = [&](const std::string& _name, float _x, int _onId, int _offId,
                               std::array<engine::Node*, 2>& _status, std::function<void()> _onClick) {
        auto* button = sound->AddChild<UIButton>(_name, engine::SpriteStore::White());
        button->SetColor(engine::Color::Clear());
        button->SetSize(half, ARROW);
        button->SetPosition(_x, 0);
        button->AddOnClick(std::move(_onClick));
        _status[0] = UiStyle::AddStatePill(*button, "On", _onId, UiStyle::CONFIRM, {half, ARROW});
        _status[1] = UiStyle::AddStatePill(*button, "Off", _offId, UiStyle::CANCEL, {half, ARROW});
    };
    addSwitch("Music", CONTROL_X - (half + SWITCH_GAP) * 0.5f, TextId::MUSIC_ON, TextId::MUSIC_OFF,
              mSoundStatus, [this] { ClickSound(); });
    addSwitch("Effects", CONTROL_X + (half + SWITCH_GAP) * 0.5f, TextId::EFFECTS_ON, TextId::EFFECTS_OFF,
              mEffectStatus, [this] { ClickEffect(); });
    y -= step;

    // Language: the language's own name between two arrows.
    engine::Node* language = AddRow(panel, "Language", TextId::LANGUAGE, y);
    AddArrow(*language, "Prev", true)->AddOnClick([this] { ClickLanguage(-1); });
    AddArrow(*language, "Next", false)->AddOnClick([this] { ClickLanguage(1); });
    mTextLanguage = UiStyle::AddLabel(*language, "Name", TextId::LANGUAGE_NAME, 30, {CONTROL_X, 0},
                                      {CONTROL_W - 2 * ARROW - 16, ARROW}, UiStyle::INK, true);
    mTextLanguage->SetWrap(false);
    mTextLanguage->SetBestFit(true, 18);
    y -= step;

    // Draw mode: one card or three per tap of the stock.
    engine::Node* mode = AddRow(panel, "Mode", TextId::DRAW_MODE, y);
    AddArrow(*mode, "Prev", true)->AddOnClick([this] { ClickMode(-1); });
    AddArrow(*mode, "Next", false)->AddOnClick([this] { ClickMode(1); });
    const float inner = CONTROL_W - 2 * ARROW - 16;
    mModeStatus[0] = UiStyle::AddLabel(*mode, "One", TextId::DRAW_ONE, 30, {CONTROL_X, 0}, {inner, ARROW},
                                       UiStyle::INK, true);
    mModeStatus[1] = UiStyle::AddLabel(*mode, "Three", TextId::DRAW_THREE, 30, {CONTROL_X, 0}, {inner, ARROW},
                                       UiStyle::INK, true);
    y -= step;

    // The card table's own options, in a popup of their own.
    engine::Node* table = AddRow(panel, "Table", TextId::TABLE, y);
    UiStyle::AddButton(*table, "Options", TextId::OPTIONS, UiStyle::ButtonKind::Neutral, {CONTROL_X, 4},
                       CONTROL_W)
        ->AddOnClick([this] { ClickTableOptions(); });
    y -= step;

    // Account: sign in or out of the game services.
    engine::Node* account = AddRow(panel, "Account", TextId::ACCOUNT, y);
    auto* login = UiStyle::AddButton(*account, "Login", TextId::SIGN_IN, UiStyle::ButtonKind::Confirm,
                                     {CONTROL_X, 4}, CONTROL_W);
    login->AddOnClick([this] { ClickLogin(); });
    mLogin = login;
    auto* logout = UiStyle::AddButton(*account, "Logout", TextId::SIGN_OUT, UiStyle::ButtonKind::Cancel,
                                      {CONTROL_X, 4}, CONTROL_W);
    logout->AddOnClick([this] { ClickLogout(); });
    mLogout = logout;
    y -= step;

    // Cloud save: save and load, with the time of the last save under them.
    engine::Node* cloud = AddRow(panel, "Cloud", TextId::CLOUD_SAVE, y - 22);
    cloud->SetSize(ROW_W, ROW_H + 44);
    UiStyle::PatchSeams(*static_cast<engine::SpriteNode*>(cloud), 24);
    const float pairHalf = (SMALL_BUTTON + 14) * 0.5f;
    UiStyle::AddButton(*cloud, "Save", TextId::SAVE, UiStyle::ButtonKind::Neutral, {CONTROL_X - pairHalf, 18},
                       SMALL_BUTTON)
        ->AddOnClick([this] { ClickSave(); });
    UiStyle::AddButton(*cloud, "Load", TextId::LOAD, UiStyle::ButtonKind::Neutral, {CONTROL_X + pairHalf, 18},
                       SMALL_BUTTON)
        ->AddOnClick([this] { ClickLoad(); });
    mSaveTimeGroup = cloud->AddChild<engine::Node>("SaveTime");
    mTextSaveTime = UiStyle::AddLabel(*mSaveTimeGroup, "Text", 0, 22, {CONTROL_X, -52}, {CONTROL_W + 20, 32},
                                      UiStyle::INK_SOFT);
    mTextSaveTime->SetWrap(false);
    mTextSaveTime->SetBestFit(true, 14);
    y -= step + 44;

    // The rules and the support mail side by side.
    const float pair = (UiStyle::BUTTON_WIDTH + UiStyle::BUTTON_GAP) * 0.5f;
    UiStyle::AddButton(panel, "HowToPlay", TextId::HOW_TO_PLAY, UiStyle::ButtonKind::Confirm, {-pair, y - 6})
        ->AddOnClick([this] { ClickHowToPlay(); });
    UiStyle::AddButton(panel, "Support", TextId::CONTACT_US, UiStyle::ButtonKind::Confirm, {pair, y - 6})
        ->AddOnClick([this] { ClickSupport(); });

    mTextVer = UiStyle::AddLabel(panel, "Version", 0, 22, {0, -PANEL_HEIGHT * 0.5f + 34}, {ROW_W, 32},
                                 UiStyle::INK_SOFT);
}

void PopupSetting::OnFree() {
    mOnLocalizeCallback = nullptr;
    Popup::OnFree();
}

void PopupSetting::Show(bool _ani, Callback _onClose) {
    (void)_ani;
    Show(nullptr, std::move(_onClose));
}

void PopupSetting::Show(std::function<void()> _onLocalize, Callback _onClose) {
    Popup::Show(true, std::move(_onClose));
    mOnLocalizeCallback = std::move(_onLocalize);
    mLangIdx = Localize::GetLanguageIdx(User::Language());
    mTextVer->SetText(VersionFor(engine::Platform::Name(), engine::Platform::AppVersion()));
    RefreshSound();
    RefreshMode();
    RefreshSaveTime();
    RefreshLogin();
    RefreshLanguage();
}

void PopupSetting::RefreshSound() {
    mSoundStatus[0]->SetActive(User::IsSound());
    mSoundStatus[1]->SetActive(!User::IsSound());
    mEffectStatus[0]->SetActive(User::IsEffect());
    mEffectStatus[1]->SetActive(!User::IsEffect());
}

void PopupSetting::RefreshMode() {
    mModeStatus[0]->SetActive(User::GameMode() == 0);
    mModeStatus[1]->SetActive(!mModeStatus[0]->IsActiveSelf());
}

void PopupSetting::RefreshSaveTime() {
    const int64_t ticks = User::LastSaveTime();
    mSaveTimeGroup->SetActive(ticks > 0);
    if (ticks <= 0) return;
    const engine::DateTime t = engine::DateTime::FromTicks(ticks);
    mTextSaveTime->SetText(fmt::format("{0} : {1}.{2:02}.{3:02} {4:02}:{5:02}",
                                       Localize::Get(TextId::LAST_SAVE), t.year, t.month, t.day, t.hour,
                                       t.minute));
}

void PopupSetting::RefreshLogin() {
    const bool signedIn = GameCenter::Instance()->Authenticated();
    mLogin->SetActive(!signedIn);
    mLogout->SetActive(signedIn);
    if (auto* shade = mLogin->Parent()->FindChild("LoginShade")) shade->SetActive(!signedIn);
    if (auto* shade = mLogout->Parent()->FindChild("LogoutShade")) shade->SetActive(signedIn);
}

void PopupSetting::RefreshLanguage() {
    mTextLanguage->SetID(TextId::LANGUAGE_NAME);
}

void PopupSetting::ClickSound() {
    if (IsLocked()) return;
    User::SetIsSound(!User::IsSound());
    User::Save();
    SndMgr::Instance()->SetBgmVolume(User::IsSound() ? 1.0f : 0.0f);
    RefreshSound();
}

void PopupSetting::ClickEffect() {
    if (IsLocked()) return;
    User::SetIsEffect(!User::IsEffect());
    User::Save();
    SndMgr::Instance()->SetEffVolume(User::IsEffect() ? 1.0f : 0.0f);
    RefreshSound();
}

void PopupSetting::ClickTableOptions() {
    if (IsLocked()) return;
    Popup::Make<PopupTableOptions>("PopupTableOptions")->Show();
}

void PopupSetting::ClickLanguage(int _dir) {
    if (IsLocked()) return;
    const int last = static_cast<int>(Localize::ARR_LANGUAGE.size()) - 1;
    mLangIdx += _dir;
    if (mLangIdx < 0) mLangIdx = last;
    if (mLangIdx > last) mLangIdx = 0;
    User::SetLanguage(Localize::ARR_LANGUAGE[static_cast<size_t>(mLangIdx)]);
    User::Save();
    Localize::ApplyLanguage(User::Language());
    RefreshSaveTime();
    mTextVer->SetText(VersionFor(engine::Platform::Name(), engine::Platform::AppVersion()));
    RefreshLanguage();
    if (mOnLocalizeCallback) {
        std::function<void()> onLocalize = mOnLocalizeCallback;
        onLocalize();
    }
}

void PopupSetting::ClickMode(int /*_dir*/) {
    if (IsLocked()) return;
    User::SetGameMode(User::GameMode() == 0 ? 1 : 0);
    User::Save();
    RefreshMode();
}

void PopupSetting::ClickSave() {
    if (IsLocked()) return;
    engine::Weak<PopupSetting> self(this);
    CloudSlot::Save(
        [self] {
            if (self) self->RefreshLogin();
        },
        [self](bool _saved) {
            if (_saved && self) self->RefreshSaveTime();
            ServiceUi::Notice(_saved ? TextId::CLOUD_SAVE_DONE : TextId::CLOUD_SAVE_FAILED);
        });
}

void PopupSetting::ClickLoad() {
    if (IsLocked()) return;
    engine::Weak<PopupSetting> self(this);
    ServiceUi::Ask(TextId::CLOUD_LOAD_QUESTION, [self] {
        CloudSlot::Load(
            [self] {
                if (self) self->RefreshLogin();
            },
            [self](CloudSlot::Loaded _loaded) {
                if (_loaded != CloudSlot::Loaded::done) {
                    ServiceUi::Notice(_loaded == CloudSlot::Loaded::empty ? TextId::CLOUD_LOAD_EMPTY
                                                                          : TextId::CLOUD_LOAD_FAILED);
                    return;
                }
                // The game starts again from the loaded records: nothing of this screen runs on.
                if (self) self->SetOnClose(nullptr);
                ServiceUi::Notice(
                    TextId::CLOUD_LOAD_DONE,
                    [] {
                        SndMgr::Instance()->StopBgm();
                        Loading::LoadScene(RESTART_SCENE);
                    },
                    false);
            });
    });
}

void PopupSetting::ClickSupport() {
    if (IsLocked()) return;
    const std::string product = engine::Settings::Main().GetString("app.title");
    std::string mail = Global::CS_MAIL();
    const auto first = mail.find_first_not_of(" \t\r\n");
    const auto last = mail.find_last_not_of(" \t\r\n");
    mail = first == std::string::npos ? std::string() : mail.substr(first, last - first + 1);
    const std::string body = "Device Model : " + engine::Platform::DeviceDescription() +
                             "\n\nDevice OS : " + engine::Platform::Name() +
                             "\n\n\nType your message here:\n";
    Util::OpenMail(mail, product + " Support", body);
}

void PopupSetting::ClickLogin() {
    if (IsLocked()) return;
    engine::Weak<PopupSetting> self(this);
    User::Login(false, [self] {
        if (self) self->RefreshLogin();
        ServiceUi::HideBusy();
    });
}

void PopupSetting::ClickLogout() {
    if (IsLocked()) return;
    User::Logout();
    engine::Weak<PopupSetting> self(this);
    GameCenter::Instance()->Logout([self] {
        if (self) self->RefreshLogin();
    });
}

void PopupSetting::ClickHowToPlay() {
    if (IsLocked()) return;
    Popup::Make<PopupHowToPlay>("PopupHowToPlay")->Show();
}

const std::string& PopupSetting::VersionText() const {
    return mTextVer->text();
}
const std::string& PopupSetting::SaveTimeText() const {
    return mTextSaveTime->text();
}
bool PopupSetting::IsSaveTimeShown() const {
    return mSaveTimeGroup->IsActiveSelf();
}
bool PopupSetting::IsSoundOnShown() const {
    return mSoundStatus[0]->IsActiveSelf();
}
bool PopupSetting::IsEffectOnShown() const {
    return mEffectStatus[0]->IsActiveSelf();
}
bool PopupSetting::IsDrawOneShown() const {
    return mModeStatus[0]->IsActiveSelf();
}
bool PopupSetting::IsLoginShown() const {
    return mLogin->IsActiveSelf();
}
const std::string& PopupSetting::LanguageText() const {
    return mTextLanguage->text();
}
