// The town screen.
#include "screens/Menu.h"

#include <algorithm>

#include "data/Global.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Platform.h"
#include "engine/PreferenceStore.h"
#include "engine/Renderer.h"
#include "engine/Widgets.h"
#include "platform/GameCenter.h"
#include "platform/ServiceUi.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/Theme.h"
#include "progress/Tutorial.h"
#include "progress/popups/GoodsDisplayer.h"
#include "progress/popups/PopupCollect.h"
#include "progress/popups/PopupCollectAll.h"
#include "progress/popups/PopupDailyBonus.h"
#include "progress/popups/PopupGoodsShop.h"
#include "progress/popups/PopupLuckySpin.h"
#include "progress/popups/PopupMission.h"
#include "progress/popups/PopupNpcScript.h"
#include "progress/popups/PopupStageReward.h"
#include "progress/popups/PopupThemeShop.h"
#include "progress/popups/TownTextId.h"
#include "progress/popups/TutorialTargets.h"
#include "save/SaveRecord.h"
#include "save/User.h"
#include "screens/MenuBg.h"
#include "screens/StagePanel.h"
#include "screens/TownTutorial.h"
#include "sound/SndMgr.h"
#include "sound/UtilSound.h"
#include "table/Game.h"
#include "ui/Loading.h"
#include "ui/Popup.h"
#include "ui/Timer.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/popups/PopupExit.h"
#include "ui/popups/PopupSetting.h"
#include "ui/popups/PopupStats.h"

namespace {

constexpr float STRIP_Y = -380;
constexpr float LABEL_Y = 526;
constexpr float ROUND_BUTTON = 104;
constexpr float BUTTON_STEP = 118;
// Names narrower than the step between buttons, so neighbours never touch.
constexpr float ROW_LABEL_W = 112;
constexpr float TOP_LABEL_W = 122;
// The top corners hold two buttons each, a little wider apart for their longer names.
constexpr float TOP_OUTER_X = 290;
constexpr float TOP_INNER_X = 162;
const engine::Color LABEL_PANEL = engine::Color::Rgb(0x3B2A1E, 0.55f);
const engine::Color LABEL_INK = engine::Color::Rgb(0xFFF6E0);
const engine::Color BOTTOM_BAR = engine::Color::Rgb(0x5B3F2A, 0.85f);
const engine::Color NEW_MARK = engine::Color::Rgb(0xE8453C);

engine::Node* AddNewMark(engine::Node& _button) {
    auto* mark = _button.AddChild<engine::SpriteNode>("New", engine::SpriteStore::Circle(16));
    mark->SetColor(NEW_MARK);
    mark->SetSize(30, 30);
    mark->SetPosition(36, 36);
    auto* bang = mark->AddChild<engine::TextNode>("Mark", "!");
    bang->SetFontSize(24);
    bang->SetSize(30, 30);
    mark->SetActive(false);
    return mark;
}

}  // namespace

std::string Menu::WinRateText(const std::string& _label, int64_t _playCount, int64_t _wins) {
    if (_playCount <= 0) return _label + " : -";
    return _label + " : " + std::to_string(_wins * 100 / _playCount) + "%";
}

int64_t Menu::ShownStreak(int64_t _storedStreak) {
    return std::max<int64_t>(0, _storedStreak - 1);
}

void Menu::OnInit() {
    WND::OnInit();
    Instance = this;
    TutorialTargets::Add(TutorialTargets::THEME_BUTTON, this,
                         [this](int) { return std::vector<engine::Node*>{mButtonTheme}; });
    User::CheckResetTime();
    auto* canvas = AddChild<engine::Canvas>("Canvas", 0);
    mMenuBg = canvas->AddChild<MenuBg>();
    const auto now = engine::DateTime::FromTicks(engine::Clock::Main().LocalTicks());
    mMenuBg->Set(MenuBg::SceneryForHour(now.hour));

    auto* bar = canvas->AddChild<engine::SpriteNode>("BottomBar", engine::SpriteStore::RoundedRect(30));
    bar->SetColor(BOTTOM_BAR);
    bar->SetAnchors({0, 0}, {1, 0}, {-20, -40}, {20, 140});
    mStagePanel = canvas->AddChild<StagePanel>();
    mStagePanel->SetPosition(0, STRIP_Y);

    auto* labels = canvas->AddChild<engine::SpriteNode>("Labels", engine::SpriteStore::RoundedRect(24));
    labels->SetColor(LABEL_PANEL);
    labels->SetSize(520, 50);
    labels->SetPosition(0, LABEL_Y);
    mTextWinRate = labels->AddChild<UITextFont>("WinRate");
    mTextWinStreak = labels->AddChild<UITextFont>("WinStreak");
    for (auto* label : {mTextWinRate, mTextWinStreak}) {
        label->SetFontSize(28);
        label->SetBold(true);
        label->SetColor(LABEL_INK);
        label->SetSize(240, 44);
    }
    mTextWinRate->SetPosition(-125, 0);
    mTextWinStreak->SetPosition(125, 0);
    BuildButtons(*canvas);

    mInputLock = canvas->AddChild<engine::SpriteNode>("InputLock");
    mInputLock->SetColor(engine::Color::Clear());
    mInputLock->SetAnchors({0, 0}, {1, 1});
    mInputLock->SetTouchable(true);
    IsInputLock(false);

    RefreshCollectAll(false);
    GoodsDisplayer::Instance()->Show(1);
    Refresh();
    if (SndMgr::CURR_BGM_NAME != TOWN_MUSIC) {
        SndMgr::Instance()->Stop();
        SndMgr::Instance()->PlayBgm(std::string("Sound/") + TOWN_MUSIC, true);
    }
}

UIButton* Menu::AddRoundButton(engine::Node& _parent, const std::string& _name, const std::string& _icon,
                               int _textId, engine::Vec2 _pos, float _labelWidth) {
    auto* button = _parent.AddChild<UIButton>(_name, engine::SpriteStore::Get("Town/town#icon_" + _icon));
    button->SetSize(ROUND_BUTTON, ROUND_BUTTON);
    button->SetPosition(_pos);
    auto* label = button->AddChild<UITextFont>("Label", _textId);
    label->SetFontSize(22);
    label->SetBold(true);
    label->SetOutline(2.5f, engine::Color::Rgb(0x3B2A1E));
    label->SetSize(_labelWidth, 30);
    label->SetBestFit(true, 14);
    label->SetPosition(0, -52);
    return button;
}

void Menu::BuildButtons(engine::Node& _canvas) {
    auto* row = _canvas.AddChild<engine::Node>("Buttons");
    row->SetAnchors({0.5f, 0}, {0.5f, 0}, {-360, 40}, {360, 160});
    struct Entry {
        const char* name;
        const char* icon;
        int textId;
        void (Menu::*click)();
    };
    static constexpr Entry ENTRIES[] = {
        {"Mission", "mission", TextId::QUESTS, &Menu::ClickMission},
        {"Theme", "theme", TextId::THEMES, &Menu::ClickTheme},
        {"Shop", "shop", TextId::SHOP, &Menu::ClickShop},
        {"Spin", "spin", TextId::LUCKY_SPIN, &Menu::ClickFreeSpin},
        {"Stats", "stats", TextId::STATISTICS, &Menu::ClickStats},
        {"Setting", "setting", TextId::SETTINGS, &Menu::ClickSetting},
    };
    constexpr size_t count = std::size(ENTRIES);
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = ENTRIES[i];
        const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * BUTTON_STEP;
        auto* button = AddRoundButton(*row, entry.name, entry.icon, entry.textId, {x, 8}, ROW_LABEL_W);
        button->AddOnClick([this, click = entry.click] { (this->*click)(); });
        if (entry.click == &Menu::ClickTheme) {
            mButtonTheme = button;
            mNewIconTheme = AddNewMark(*button);
        }
        if (entry.click == &Menu::ClickFreeSpin) mNewIconSpin = AddNewMark(*button);
        if (entry.click == &Menu::ClickMission) mNewIconMission = AddNewMark(*button);
    }
    auto* top = _canvas.AddChild<engine::Node>("TopButtons");
    top->SetAnchors({0.5f, 1}, {0.5f, 1}, {-360, -260}, {360, -160});
    const auto addTop = [&](const char* _name, const char* _icon, int _textId, float _x) {
        return AddRoundButton(*top, _name, _icon, _textId, {_x, 0}, TOP_LABEL_W);
    };
    auto* collect = addTop("CollectAll", "collect_all", TextId::COLLECT_ALL, TOP_OUTER_X);
    collect->AddOnClick([this] { ClickCollectAll(); });
    auto* lock = collect->AddChild<engine::SpriteNode>("Lock", engine::SpriteStore::Circle(48));
    lock->SetColor(engine::Color::Rgb(0x555555, 0.55f));
    lock->SetSize(96, 96);
    lock->SetPosition(-2, -2);
    mCollectAllLock = lock;
    mCollectAllNew = AddNewMark(*collect);
    auto* leaderboard = addTop("Leaderboard", "leaderboard", TextId::LEADERBOARD, -TOP_OUTER_X);
    leaderboard->AddOnClick([this] { ClickLeaderboard(); });
    auto* achievement = addTop("Achievement", "achievement", TextId::ACHIEVEMENTS, -TOP_INNER_X);
    achievement->AddOnClick([this] { ClickAchievement(); });
    if (!Global::MARKET_DEV_URL().empty())
        addTop("MoreGame", "more", TextId::MORE_GAMES, TOP_INNER_X)->AddOnClick([this] { ClickMoreGame(); });
}

void Menu::OnStart() {
    // Once the town is shown (not while it loads behind the logo): the street keeps its
    // pictures' sizes while it scrolls, and the stage button pulses through the same sizes again
    // and again, each worth scaling once.
    if (engine::Renderer::HasMain()) engine::Renderer::Main().KeepScaledCopies(true);
    StartRoutine(ProcessStageReward());
    ListenTimer();
    StartRoutine(ProcessOpenNpc());
}

void Menu::OnFree() {
    if (Instance == this) Instance = nullptr;
    if (engine::Renderer::HasMain()) engine::Renderer::Main().KeepScaledCopies(false);
    Timer::RemoveListener(this, "UpdateTimer");
    if (GoodsDisplayer::Exists()) GoodsDisplayer::Instance()->Hide();
    WND::OnFree();
}

void Menu::OnApplicationPause(bool _paused) {
    if (_paused) engine::PreferenceStore::Main().Flush();
}

void Menu::IsInputLock(bool _lock) {
    mInputLock->SetActive(_lock);
    mInputLock->SetAsLastSibling();
}

bool Menu::InputLocked() const {
    return mInputLock->IsActiveSelf();
}

void Menu::Refresh() {
    const int64_t plays = static_cast<int64_t>(User::PlayCount().ToBig().get_si());
    const int64_t wins =
        static_cast<int64_t>(Achievement::GetProgress(eACHIEVEMENT_TYPE::win).ToBig().get_si());
    mTextWinRate->SetText(WinRateText(Localize::Get(TextId::STATS_WIN_RATE), plays, wins));
    const int64_t streak = static_cast<int64_t>(User::WinStreak().ToBig().get_si());
    mTextWinStreak->SetText(Localize::Format(TextId::WIN_STREAK, ShownStreak(streak)));
}

void Menu::RefreshCollectAll(bool _ready) {
    mCollectAllLock->SetActive(!_ready);
    mCollectAllNew->SetActive(_ready);
}

void Menu::UpdateTimer() {
    if (User::CheckResetTime() && StagePanel::Instance != nullptr) StagePanel::Instance->RefreshItemChest();
    if (!Popup::IsShowing()) {
        if (User::IsNewDaily())
            Popup::Make<PopupDailyBonus>("PopupDailyBonus")->Show([] {
                if (Instance != nullptr) Instance->CheckTutorialNpc();
            });
        else
            CheckTutorialNpc();
    }
    RefreshCollectAll(mMenuBg->RefreshBuildings());
    if (mNewIconSpin != nullptr) mNewIconSpin->SetActive(User::GetRemainFreeLuckySpinTime() <= 0);
    if (mNewIconTheme != nullptr) mNewIconTheme->SetActive(Theme::GetCompleteUnolockID() > 0);
    if (mNewIconMission != nullptr)
        mNewIconMission->SetActive(Quest::IsReadyToReward() || Achievement::IsReadyToReward());
}

engine::Routine Menu::ProcessStageReward() {
    IsStageReward = false;
    int found = 0;
    for (int slot = 1; slot <= 3 && found == 0; ++slot)
        if (User::GetRewardStage(slot) == User::Stage() && !User::IsStageReward(slot)) found = slot;
    if (found == 0) {
        IsInputLock(false);
        co_return;
    }
    IsStageReward = true;
    IsInputLock(true);
    co_await engine::Seconds(STAGE_REWARD_WAIT);
    Popup::Make<PopupStageReward>("PopupStageReward")->Show(found, [] {
        if (Instance != nullptr) Instance->IsStageReward = false;
        if (StagePanel::Instance != nullptr) StagePanel::Instance->RefreshItemChest();
    });
    IsInputLock(false);
}

engine::Routine Menu::ProcessOpenNpc() {
    co_await engine::Until(
        [this] { return !IsStageReward && !Popup::IsShowing() && PopupNpcScript::Instance == nullptr; });
    mMenuBg->CheckOpenNpc();
}

void Menu::ClickBack() {
    Popup::Make<PopupExit>("PopupExit")->Show(false, nullptr);
}

void Menu::ClickCollectAll() {
    int cnt = 0;
    const INT gold = Building::GetCollectTotalGold(cnt);
    PopupCollectAll::Open(gold, [this, cnt, gold] {
        Building::FinishCollectAll();
        const INT doubled = gold * INT(2);
        Item::AddCount(eITEM_TYPE::gold, doubled, true);
        Quest::AddProgress(eQUEST_TYPE::collect, cnt);
        Achievement::AddProgress(eACHIEVEMENT_TYPE::collect, cnt);
        // One commit: a kill cannot leave the gold paid and the houses still full.
        SaveTogether<Building, Item, Quest, Achievement>();
        RefreshCollectAll(mMenuBg->RefreshBuildings());
        Util::PlaySoundEff("Sound/se_reward00", 1.0f);
        PopupCollect::OpenTown(cnt, doubled);
    });
}

void Menu::ClickFreeSpin() {
    Popup::Make<PopupLuckySpin>("PopupLuckySpin")->Show(nullptr);
}
void Menu::ClickMoreGame() {
    std::string url = Global::MARKET_DEV_URL();
    const auto first = url.find_first_not_of(" \t\r\n");
    const auto last = url.find_last_not_of(" \t\r\n");
    engine::Platform::OpenUrl(first == std::string::npos ? std::string()
                                                         : url.substr(first, last - first + 1));
}
void Menu::ClickShop() {
    Popup::Make<PopupGoodsShop>("PopupGoodsShop")->Show(eGOODS_TYPE::gold);
}
void Menu::ClickTheme() {
    Popup::Make<PopupThemeShop>("PopupThemeShop")->Show(eTHEME_TYPE::card);
}
void Menu::ClickStats() {
    Popup::Make<PopupStats>("PopupStats")->Show();
}

void Menu::ClickMission() {
    if (Quest::IsNewQuest()) {
        Quest::SetIsNewQuest(false);
        Quest::Save();
    }
    Popup::Make<PopupMission>("PopupMission")->Show();
}

void Menu::ClickSetting() {
    Timer::RemoveListener(this, "UpdateTimer");
    std::function<void()> onLocalize = [] {
        if (Instance == nullptr) return;
        Instance->Refresh();
        Instance->mMenuBg->RefreshNpcScript();
    };
    Popup::Make<PopupSetting>("PopupSetting")->Show(std::move(onLocalize), [] {
        if (Instance != nullptr) Instance->ListenTimer();
    });
}

void Menu::ListenTimer() {
    Timer::Instance()->AddListener(this, "UpdateTimer", [this] { UpdateTimer(); });
}

void Menu::ClickLeaderboard() {
    User::Login(false, [] {
        ServiceUi::HideBusy();
        GameCenter::Instance()->ShowLeaderboardUI(&User::Logout);
    });
}

void Menu::ClickAchievement() {
    User::Login(false, [] {
        ServiceUi::HideBusy();
        GameCenter::Instance()->ShowAchievementsUI(&User::Logout);
    });
}

void Menu::CheckTutorialNpc() {
    TownTutorial::Check();
}

void Menu::GameStart(int64_t _stage) {
    StopAllRoutines();
    Timer::RemoveListener(this, "UpdateTimer");
    Game::Stage = _stage;
    Game::IsDoubleMission = false;
    Loading::LoadScene("Game");
}

// The one-second timer's list outlives the run's objects.
void Menu::OnQuit() {
    Timer::RemoveListener(this, "UpdateTimer");
}

void Menu::OnDestroy() {
    WND::OnDestroy();
    TutorialTargets::Remove(this);
    if (Instance == this) Instance = nullptr;
    if (engine::Renderer::HasMain()) engine::Renderer::Main().KeepScaledCopies(false);
}
