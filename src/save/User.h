// The player profile: settings, the daily reset, the highest stage, reward-chest slots, the lucky-spin
// timer and play statistics, kept in one save record.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonHelper.h"
#include "data/Localize.h"
#include "save/INT.h"
#include "save/SaveRecord.h"

enum class eACHIEVEMENT_TYPE : uint8_t;
enum class eREWARD_ADS_TYPE : uint8_t;
enum class eTRACKING_TYPE : uint8_t;

class User final : public SaveRecord<User> {
public:
    static constexpr const char* RECORD = "user";
    // The wait between two free lucky spins.
    static constexpr int FREE_LUCKY_SPIN_WAIT_SECONDS = 1800;

    // Statistics of one draw mode: games played and won, and of the wins the shortest time in whole seconds
    // and the fewest moves (0 until the first win). Plain numbers: a game count never outgrows 64 bits.
    struct ModeStats {
        int64_t play_cnt = 0;
        int64_t win_cnt = 0;
        int64_t best_time = 0;
        int64_t fewest_moves = 0;
        JSON_RECORD(ModeStats, play_cnt, win_cnt, best_time, fewest_moves)
    };
    // Index 0 draws one card a tap, 1 three.
    static constexpr int DRAW_MODE_CNT = 2;

    // The saved record; members in this order.
    struct Data {
        bool is_login = false;
        bool is_snd = false;
        bool is_review = false;
        int64_t save_time = 0;
        int32_t lang = 0;
        bool is_new_daily = false;
        int32_t day = 0;
        int64_t connect_time = 0;
        int64_t offline_time = 0;
        uint8_t game_mode = 0;
        int64_t stage = 0;
        int32_t free_lucky_spin_use = 0;
        int64_t lucky_spin_show_ads_time = 0;
        std::string play_cnt = "0";
        std::string win_streak = "0";
        bool is_reward_stage_1 = false;
        bool is_reward_stage_2 = false;
        bool is_reward_stage_3 = false;
        int64_t stage_reward_1 = 0;
        int64_t stage_reward_2 = 0;
        int64_t stage_reward_3 = 0;
        // Added later, so missing from older records: the effects switch (is_snd then switches the music
        // alone) and the statistics per draw mode.
        bool is_eff = true;
        std::vector<ModeStats> mode_stats;
        JSON_RECORD(Data, is_login, is_snd, is_review, save_time, lang, is_new_daily, day, connect_time,
                    offline_time, game_mode, stage, free_lucky_spin_use, lucky_spin_show_ads_time, play_cnt,
                    win_streak, is_reward_stage_1, is_reward_stage_2, is_reward_stage_3, stage_reward_1,
                    stage_reward_2, stage_reward_3, is_eff, mode_stats)
    };

    // Properties: setting one does not save.
    static bool IsLogin() { return Get().is_login; }
    static void SetIsLogin(bool _v) { Get().is_login = _v; }
    // The music switch; the sound effects have their own.
    static bool IsSound() { return Get().is_snd; }
    static void SetIsSound(bool _v) { Get().is_snd = _v; }
    static bool IsEffect() { return Get().is_eff; }
    static void SetIsEffect(bool _v) { Get().is_eff = _v; }
    static bool IsReview() { return Get().is_review; }
    static void SetIsReview(bool _v) { Get().is_review = _v; }
    static int64_t LastSaveTime() { return Get().save_time; }
    static void SetLastSaveTime(int64_t _v) { Get().save_time = _v; }
    static SystemLanguage Language() { return static_cast<SystemLanguage>(Get().lang); }
    static void SetLanguage(SystemLanguage _v) { Get().lang = static_cast<int32_t>(_v); }
    static bool IsNewDaily() { return Get().is_new_daily; }
    static void SetIsNewDaily(bool _v) { Get().is_new_daily = _v; }
    static int32_t Day() { return Get().day; }
    static void SetDay(int32_t _v) { Get().day = _v; }
    static int64_t ConnectTime() { return Get().connect_time; }
    static void SetConnectTime(int64_t _v) { Get().connect_time = _v; }
    static uint8_t GameMode() { return Get().game_mode; }
    static void SetGameMode(uint8_t _v) { Get().game_mode = _v; }
    static int64_t Stage() { return Get().stage; }
    // Only ever raised: a lower stage is ignored.
    static void SetStage(int64_t _v);
    static int32_t FreeLuckySpinUse() { return Get().free_lucky_spin_use; }
    static void SetFreeLuckySpinUse(int32_t _v) { Get().free_lucky_spin_use = _v; }
    static int64_t FreeLuckySpinTime() { return Get().lucky_spin_show_ads_time; }
    static void SetFreeLuckySpinTime(int64_t _v) { Get().lucky_spin_show_ads_time = _v; }
    // Games played and the current run of wins.
    static INT PlayCount();
    static void SetPlayCount(const INT& _v);
    static INT WinStreak();
    static void SetWinStreak(const INT& _v);

    // Statistics per draw mode (the game mode: 0 one card a tap, else three). A game counts as played
    // where PlayCount counts it; a win also keeps the best time and the fewest moves. None saves.
    static INT ModePlayCount(int _gameMode);
    static INT ModeWinCount(int _gameMode);
    // 0 until the mode's first win.
    static int64_t ModeBestTime(int _gameMode);
    static int64_t ModeFewestMoves(int _gameMode);
    static void AddModePlay(int _gameMode);
    static void AddModeWin(int _gameMode, int64_t _seconds, int64_t _moves);

    // The daily reset, on the first check of a new local date; true when it ran.
    static bool CheckResetTime();
    // Seconds left of the lucky spin's wait: 0 when none is set, below 0 once it is over.
    static int GetRemainFreeLuckySpinTime();
    // Slot 1 for an order of 1 or less, 2 for 2, 3 for anything greater.
    static bool IsStageReward(int _order);
    static void SetStageReward(int _order, bool _b);
    static int64_t GetRewardStage(int _order);
    // New slots two, four and six stages past max(Stage, 2) + 1, none taken; does not save.
    static void ResetRewardStage();

    // What the daily reset renews beyond the profile: a module adds its own part once, at start-up
    // (the quests draw the day's quests).
    static void AddDailyReset(std::function<void()> _reset);

    // The game services, rewarded videos and analytics that the entry points below reach. The
    // platform layer sets them at start-up (platform/UserServices.cpp); a program without it has
    // no sign-in, no videos and no analytics.
    class Services {
    public:
        virtual ~Services() = default;
        virtual void Login(bool _silence, std::function<void()> _callback) = 0;
        virtual void ReportLeaderboards(std::function<void(bool)> _callback) = 0;
        virtual void ReportAchievements() = 0;
        virtual void ReportAchievement(eACHIEVEMENT_TYPE _type) = 0;
        virtual void ShowRewardVideo(eREWARD_ADS_TYPE _adType, std::function<void()> _callback) = 0;
        virtual void SendEvent(eTRACKING_TYPE _type, std::string_view _value) = 0;
        virtual void SendEvent(const std::string& _event, const std::string& _param,
                               const std::string& _value) = 0;
    };
    static void SetServices(Services* _services) { mServices = _services; }

    // The game's entry to the game services, rewarded videos and analytics.
    static void Login(bool _silence, std::function<void()> _callback);
    static void Logout();
    static void ReportLeaderboards(std::function<void(bool)> _callback);
    static void ReportAchievements();
    static void ReportAchievement(eACHIEVEMENT_TYPE _type);
    // _callback runs when the reward is earned; _vipPopup has no effect.
    static void ShowRewardVideo(bool _vipPopup, eREWARD_ADS_TYPE _adType, std::function<void()> _callback);
    static void ShowBanner() {}
    static void HideBanner() {}
    static void LoadInterstitial() {}
    static void ShowInterstitial(std::function<void()> _callback) {
        if (_callback) _callback();
    }
    // STAGE / CLEAR / "L_12" for (stage_clear, "12").
    static void SendEvent(eTRACKING_TYPE _type, std::string_view _value);
    static void SendEvent(const std::string& _event, const std::string& _param, const std::string& _value);

    static void Clear();
    static std::string SaveDataToString();
    static void StringToSaveData(std::string_view _src);
    static void OnSetUp();

private:
    static Data& Get();

    static Data mData;
    static inline Services* mServices = nullptr;
    static inline INT mPlayCount;
    static inline INT mWinStreak;
    // The counts of mData.mode_stats, masked while the game runs like the other counts.
    struct ModeCounts {
        INT plays;
        INT wins;
    };
    static inline std::array<ModeCounts, DRAW_MODE_CNT> mModeCounts;
    static ModeStats& Mode(int _gameMode);
};
