// The player profile.
#include "save/User.h"

#include <algorithm>
#include <vector>

#include "engine/Clock.h"
#include "engine/Platform.h"
#include "save/UtilTime.h"

namespace {

constexpr int64_t FIRST_SLOT_BASE_STAGE = 2;
constexpr int64_t SLOT_STEPS[] = {1, 3, 5};

// The language of a first start: the one asked for on the command line, else the system's.
SystemLanguage StartLanguage() {
    const std::string& asked = engine::Platform::LanguageOverride();
    if (const auto lang = Localize::FromCode(asked.empty() ? engine::Platform::SystemLanguage() : asked)) {
        return *lang;
    }
    return Localize::ARR_LANGUAGE[0];
}

int Slot(int _order) {
    return _order <= 1 ? 0 : (_order == 2 ? 1 : 2);
}

std::vector<std::function<void()>>& DailyResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

User::Data User::mData;

void User::OnSetUp() {
    mData = Data{};
    mPlayCount = INT(0);
    mWinStreak = INT(0);
    mModeCounts = {};
}

User::Data& User::Get() {
    Use();
    return mData;
}

void User::SetStage(int64_t _v) {
    if (_v > Get().stage) mData.stage = _v;
}

INT User::PlayCount() {
    Use();
    return mPlayCount;
}

void User::SetPlayCount(const INT& _v) {
    Use();
    mPlayCount = _v;
}

INT User::WinStreak() {
    Use();
    return mWinStreak;
}

void User::SetWinStreak(const INT& _v) {
    Use();
    mWinStreak = _v;
}

void User::Clear() {
    mData = Data{};
    mPlayCount = INT(0);
    mWinStreak = INT(0);
    mModeCounts = {};
    mData.is_snd = true;
    mData.lang = static_cast<int32_t>(StartLanguage());
    mData.stage = 1;
    ResetRewardStage();
}

void User::ResetRewardStage() {
    Data& data = Get();
    data.is_reward_stage_1 = data.is_reward_stage_2 = data.is_reward_stage_3 = false;
    // Clamped above so that a record with an absurd stage cannot overflow the slots.
    const int64_t base = std::clamp(data.stage, FIRST_SLOT_BASE_STAGE, INT64_MAX - SLOT_STEPS[2]);
    data.stage_reward_1 = base + SLOT_STEPS[0];
    data.stage_reward_2 = base + SLOT_STEPS[1];
    data.stage_reward_3 = base + SLOT_STEPS[2];
}

bool User::IsStageReward(int _order) {
    const Data& data = Get();
    const bool taken[] = {data.is_reward_stage_1, data.is_reward_stage_2, data.is_reward_stage_3};
    return taken[Slot(_order)];
}

void User::SetStageReward(int _order, bool _b) {
    Data& data = Get();
    bool* taken[] = {&data.is_reward_stage_1, &data.is_reward_stage_2, &data.is_reward_stage_3};
    *taken[Slot(_order)] = _b;
}

int64_t User::GetRewardStage(int _order) {
    const Data& data = Get();
    const int64_t stages[] = {data.stage_reward_1, data.stage_reward_2, data.stage_reward_3};
    return stages[Slot(_order)];
}

bool User::CheckResetTime() {
    Data& data = Get();
    if (!Util::IsOver1Day(data.connect_time)) return false;
    data.connect_time = engine::Clock::Main().LocalTicks();
    data.is_new_daily = true;
    data.day += 1;
    data.free_lucky_spin_use = 0;
    data.lucky_spin_show_ads_time = 0;
    ResetRewardStage();
    Save();
    for (const auto& reset : DailyResets()) reset();
    return true;
}

void User::AddDailyReset(std::function<void()> _reset) {
    DailyResets().push_back(std::move(_reset));
}

void User::Login(bool _silence, std::function<void()> _callback) {
    if (mServices != nullptr) mServices->Login(_silence, std::move(_callback));
}

void User::Logout() {
    SetIsLogin(false);
    Save();
}

void User::ReportLeaderboards(std::function<void(bool)> _callback) {
    if (mServices != nullptr) mServices->ReportLeaderboards(std::move(_callback));
}

void User::ReportAchievements() {
    if (mServices != nullptr) mServices->ReportAchievements();
}

void User::ReportAchievement(eACHIEVEMENT_TYPE _type) {
    if (mServices != nullptr) mServices->ReportAchievement(_type);
}

void User::ShowRewardVideo(bool /*_vipPopup*/, eREWARD_ADS_TYPE _adType, std::function<void()> _callback) {
    if (mServices != nullptr) mServices->ShowRewardVideo(_adType, std::move(_callback));
}

void User::SendEvent(eTRACKING_TYPE _type, std::string_view _value) {
    if (mServices != nullptr) mServices->SendEvent(_type, _value);
}

void User::SendEvent(const std::string& _event, const std::string& _param, const std::string& _value) {
    if (mServices != nullptr) mServices->SendEvent(_event, _param, _value);
}

int User::GetRemainFreeLuckySpinTime() {
    const int64_t start = Get().lucky_spin_show_ads_time;
    if (start <= 0) return 0;
    return FREE_LUCKY_SPIN_WAIT_SECONDS - Util::GetRemainTime(start);
}

User::ModeStats& User::Mode(int _gameMode) {
    Data& data = Get();
    data.mode_stats.resize(DRAW_MODE_CNT);
    return data.mode_stats[_gameMode == 0 ? 0 : 1];
}

INT User::ModePlayCount(int _gameMode) {
    Use();
    return mModeCounts[_gameMode == 0 ? 0 : 1].plays;
}

INT User::ModeWinCount(int _gameMode) {
    Use();
    return mModeCounts[_gameMode == 0 ? 0 : 1].wins;
}

int64_t User::ModeBestTime(int _gameMode) {
    return Mode(_gameMode).best_time;
}

int64_t User::ModeFewestMoves(int _gameMode) {
    return Mode(_gameMode).fewest_moves;
}

void User::AddModePlay(int _gameMode) {
    Use();
    ModeCounts& counts = mModeCounts[_gameMode == 0 ? 0 : 1];
    counts.plays = counts.plays + INT(1);
}

void User::AddModeWin(int _gameMode, int64_t _seconds, int64_t _moves) {
    Use();
    ModeCounts& counts = mModeCounts[_gameMode == 0 ? 0 : 1];
    counts.wins = counts.wins + INT(1);
    ModeStats& stats = Mode(_gameMode);
    if (stats.best_time <= 0 || _seconds < stats.best_time) stats.best_time = std::max<int64_t>(_seconds, 1);
    if (stats.fewest_moves <= 0 || _moves < stats.fewest_moves)
        stats.fewest_moves = std::max<int64_t>(_moves, 1);
}

std::string User::SaveDataToString() {
    Use();
    mData.play_cnt = mPlayCount.ToString();
    mData.win_streak = mWinStreak.ToString();
    mData.mode_stats.resize(DRAW_MODE_CNT);
    for (int m = 0; m < DRAW_MODE_CNT; ++m) {
        mData.mode_stats[m].play_cnt = mModeCounts[m].plays.ToClampedLong();
        mData.mode_stats[m].win_cnt = mModeCounts[m].wins.ToClampedLong();
    }
    return Seal(mData);
}

void User::StringToSaveData(std::string_view _src) {
    Use();
    struct Profile {
        Data data;
        INT playCount;
        INT winStreak;
        std::array<ModeCounts, DRAW_MODE_CNT> modes;
    };
    const auto profile = Open<Profile>(_src, [](const nlohmann::ordered_json& _json) {
        Profile out{_json.get<Data>(), {}, {}, {}};
        out.playCount = INT::Parse(out.data.play_cnt);
        out.winStreak = INT::Parse(out.data.win_streak);
        // A record from before the effects had a switch of their own: the one switch served both.
        if (!_json.contains("is_eff")) out.data.is_eff = out.data.is_snd;
        out.data.mode_stats.resize(DRAW_MODE_CNT);
        for (int m = 0; m < DRAW_MODE_CNT; ++m) {
            out.modes[m].plays = INT(std::max<int64_t>(0, out.data.mode_stats[m].play_cnt));
            out.modes[m].wins = INT(std::max<int64_t>(0, out.data.mode_stats[m].win_cnt));
        }
        return out;
    });
    if (!profile) return;
    mData = profile->data;
    mPlayCount = profile->playCount;
    mWinStreak = profile->winStreak;
    mModeCounts = profile->modes;
    // A record from before the reward-chest slots.
    if (mData.stage_reward_1 <= 0) {
        ResetRewardStage();
        Save();
    }
}
