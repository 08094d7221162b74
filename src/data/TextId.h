// The ids of the localization table that code names; the texts live in assets/localize/*.csv.
#pragma once

#include <cstdint>

// A pair NAME_FIRST / NAME_LAST is a run of consecutive ids that code indexes into.
namespace TextId {

// Buttons and common words.
inline constexpr int32_t OK = 1;
inline constexpr int32_t YES = 2;
inline constexpr int32_t NO = 3;
inline constexpr int32_t CLOSE = 4;
inline constexpr int32_t CANCEL = 5;
inline constexpr int32_t CONFIRM = 6;
inline constexpr int32_t BUY = 7;
inline constexpr int32_t USE = 8;
inline constexpr int32_t IN_USE = 9;
inline constexpr int32_t FREE = 10;
inline constexpr int32_t UNLOCK = 11;
inline constexpr int32_t CLAIM = 12;
inline constexpr int32_t CLAIMED = 13;
inline constexpr int32_t WATCH_VIDEO = 14;
inline constexpr int32_t GET_DOUBLE = 15;
inline constexpr int32_t NEXT = 16;
inline constexpr int32_t BACK = 17;
inline constexpr int32_t RETRY = 18;
inline constexpr int32_t BONUS = 19;
inline constexpr int32_t PLAY = 20;
inline constexpr int32_t LOADING = 21;
inline constexpr int32_t TAP_TO_CONTINUE = 22;
inline constexpr int32_t LOCKED = 23;
inline constexpr int32_t NEW_MARK = 24;
inline constexpr int32_t COLLECT = 25;
inline constexpr int32_t BUILD = 26;
inline constexpr int32_t FINISH_NOW = 27;
inline constexpr int32_t SKIP = 28;
inline constexpr int32_t READY = 29;
inline constexpr int32_t TOWN = 30;
inline constexpr int32_t RESUME = 31;
inline constexpr int32_t SETTINGS = 32;
inline constexpr int32_t HOW_TO_PLAY = 33;
inline constexpr int32_t QUIT = 34;
inline constexpr int32_t COMPLETE = 35;
inline constexpr int32_t TIME_LEFT = 36;

// Settings popup.
inline constexpr int32_t SOUND = 100;
inline constexpr int32_t ON = 101;
inline constexpr int32_t OFF = 102;
inline constexpr int32_t LANGUAGE = 103;
inline constexpr int32_t DRAW_MODE = 104;
inline constexpr int32_t DRAW_ONE = 105;
inline constexpr int32_t DRAW_THREE = 106;
inline constexpr int32_t LAST_SAVE = 107;  // "{0} : {1}.{2:D2}.{3:D2} {4:D2}:{5:D2}" label
inline constexpr int32_t CLOUD_SAVE = 108;
inline constexpr int32_t SAVE = 109;
inline constexpr int32_t LOAD = 110;
inline constexpr int32_t CONTACT_US = 111;
inline constexpr int32_t ACCOUNT = 112;

// Sign-in and cloud save notices.
inline constexpr int32_t NO_INTERNET = 113;
inline constexpr int32_t VIDEO_FAILED = 114;
inline constexpr int32_t CLOUD_LOAD_QUESTION = 115;
inline constexpr int32_t CLOUD_LOAD_EMPTY = 116;
inline constexpr int32_t CLOUD_SAVE_DONE = 117;
inline constexpr int32_t CLOUD_SAVE_FAILED = 118;
inline constexpr int32_t CLOUD_LOAD_DONE = 119;
inline constexpr int32_t CLOUD_LOAD_FAILED = 120;
inline constexpr int32_t GOODS_RECEIVED = 121;
inline constexpr int32_t SIGN_IN = 122;
inline constexpr int32_t SIGN_OUT = 123;
inline constexpr int32_t SIGNED_IN = 124;
inline constexpr int32_t NOT_SIGNED_IN = 125;
inline constexpr int32_t SIGN_IN_FAILED = 126;
inline constexpr int32_t SIGNED_OUT = 127;

// Versions, exit, busy indicator, language, system notices.
inline constexpr int32_t VERSION_ANDROID = 130;  // {0} version
inline constexpr int32_t VERSION_LINUX = 131;    // {0} version
inline constexpr int32_t EXIT_QUESTION = 132;
inline constexpr int32_t PLEASE_WAIT = 133;
inline constexpr int32_t TAP_TO_CANCEL = 134;
inline constexpr int32_t LANGUAGE_NAME = 140;  // the language's own name, in its own column
inline constexpr int32_t NO_DISPLAY = 150;
inline constexpr int32_t SAVE_RESTORED_FROM_BACKUP = 151;
inline constexpr int32_t SAVE_KEPT_ASIDE = 152;
inline constexpr int32_t SAVE_WRITE_FAILED = 153;
inline constexpr int32_t PACKAGED_DATA_DAMAGED = 154;
inline constexpr int32_t GAME_TITLE = 160;
inline constexpr int32_t GAME_SUBTITLE = 161;

// Shortages: SHORTAGE_FIRST + item value - 1 (gold, ruby, ticket, shuffle, hint, undo).
inline constexpr int32_t SHORTAGE_FIRST = 223;
inline constexpr int32_t SHORTAGE_LAST = 228;
inline constexpr int32_t HOUSE_PRODUCTION = 229;  // {0} cycle, "45m" or "2h"
inline constexpr int32_t DECO_TIME_DECREASE = 230;
inline constexpr int32_t DECO_GOLD_INCREASE = 231;

// Table popups.
inline constexpr int32_t PAUSED = 232;
inline constexpr int32_t AUTO_COMPLETE_QUESTION = 234;
inline constexpr int32_t STAGE_FAIL_MESSAGE = 235;
inline constexpr int32_t LEAVE_GAME_QUESTION = 236;
inline constexpr int32_t AUTO_FINISH = 237;
inline constexpr int32_t STAGE_FAIL_TITLE = 238;

// Building popups.
inline constexpr int32_t BUILD_TIME = 240;
inline constexpr int32_t COST = 241;
inline constexpr int32_t UNDER_CONSTRUCTION = 242;
inline constexpr int32_t CONSTRUCTION_COMPLETE = 243;
inline constexpr int32_t PRODUCING = 244;
inline constexpr int32_t GOLD_READY = 245;
inline constexpr int32_t REQUIRES_BUILDING = 246;  // {0} building name
inline constexpr int32_t NEED_BUILDING_FIRST = 247;
inline constexpr int32_t HOUSE = 248;
inline constexpr int32_t DECORATION = 249;
inline constexpr int32_t COLLECT_ALL_OFFER = 250;
inline constexpr int32_t NOTHING_TO_COLLECT = 251;

// Table toasts: TOAST_ITEM_FIRST + item button index (shuffle, hint, undo).
inline constexpr int32_t TOAST_ITEM_FIRST = 303;
inline constexpr int32_t TOAST_ITEM_LAST = 305;
inline constexpr int32_t COLLECTED_HOUSES = 306;  // {0} houses
inline constexpr int32_t NPC_GIFT = 307;
inline constexpr int32_t COLLECTED_TITLE = 308;
inline constexpr int32_t NPC_GIFT_TITLE = 309;

// Review, local leaderboards and achievements, reward videos.
inline constexpr int32_t REVIEW_TITLE = 400;
inline constexpr int32_t REVIEW_MESSAGE = 401;
inline constexpr int32_t REVIEW_TAP_STAR = 402;
inline constexpr int32_t LEADERBOARD_WINS = 410;
inline constexpr int32_t RANK = 411;
inline constexpr int32_t YOU = 412;
inline constexpr int32_t NO_SCORES = 413;
inline constexpr int32_t ACHIEVEMENT_UNLOCKED = 414;
inline constexpr int32_t ACHIEVEMENT_IN_PROGRESS = 415;
inline constexpr int32_t ACHIEVEMENTS_UNLOCKED_COUNT = 416;  // {0} unlocked, {1} all
inline constexpr int32_t PLAYER = 417;
inline constexpr int32_t SIGNED_IN_AS = 418;  // {0} player name
inline constexpr int32_t REWARD_VIDEO = 420;
inline constexpr int32_t REWARD_VIDEO_HINT = 421;
inline constexpr int32_t SECONDS_LEFT = 422;  // {0} seconds
inline constexpr int32_t REWARD_EARNED = 423;
inline constexpr int32_t REWARD_VIDEO_CLOSE_WARNING = 424;

// Card table and result popup.
inline constexpr int32_t STAGE_NUMBER = 1000;  // {0} stage
inline constexpr int32_t SCORE = 1001;
inline constexpr int32_t TIME = 1002;
inline constexpr int32_t BONUS_DEAL = 1003;
inline constexpr int32_t RESULT_TITLE = 1004;
inline constexpr int32_t RESULT_TITLE_BONUS = 1005;
inline constexpr int32_t CLEAR_REWARD = 1006;
inline constexpr int32_t TIME_BONUS = 1007;
inline constexpr int32_t TOTAL = 1008;
inline constexpr int32_t DOUBLE_MARK = 1009;

// Item table: ITEM_NAME_FIRST + item value - 1, ITEM_DESC_FIRST + item value - 1.
inline constexpr int32_t ITEM_NAME_FIRST = 1101;
inline constexpr int32_t ITEM_NAME_LAST = 1106;
inline constexpr int32_t ITEM_DESC_FIRST = 1111;
inline constexpr int32_t ITEM_DESC_LAST = 1116;

// Town screen.
inline constexpr int32_t WIN_STREAK = 1202;  // {0} streak
inline constexpr int32_t THEMES = 1203;
inline constexpr int32_t SHOP = 1204;
inline constexpr int32_t QUESTS = 1205;
inline constexpr int32_t LUCKY_SPIN = 1207;
inline constexpr int32_t COLLECT_ALL = 1208;
inline constexpr int32_t LEADERBOARD = 1209;
inline constexpr int32_t MORE_GAMES = 1210;

// Quest table: QUEST_NAME_FIRST + quest value - 1 (win .. all_clear), descriptions take {0} goal.
inline constexpr int32_t DAILY_QUESTS = 1300;
inline constexpr int32_t NEW_QUESTS_IN = 1301;
inline constexpr int32_t QUEST_NAME_FIRST = 1311;
inline constexpr int32_t QUEST_NAME_LAST = 1316;
inline constexpr int32_t QUEST_DESC_FIRST = 1321;
inline constexpr int32_t QUEST_DESC_LAST = 1326;

// Achievement table: ACHIEVEMENT_NAME_FIRST + line value - 1, descriptions take {0} goal.
inline constexpr int32_t ACHIEVEMENTS = 1400;
inline constexpr int32_t ACHIEVEMENT_NAME_FIRST = 1401;
inline constexpr int32_t ACHIEVEMENT_NAME_LAST = 1405;
inline constexpr int32_t ACHIEVEMENT_DESC_FIRST = 1411;
inline constexpr int32_t ACHIEVEMENT_DESC_LAST = 1415;

// Theme table: card themes 1.., board themes 101.., unlock conditions by open type, {0} goal.
inline constexpr int32_t THEME_TAB_CARD = 1501;
inline constexpr int32_t THEME_TAB_BOARD = 1502;
inline constexpr int32_t THEME_CARD_NAME_FIRST = 1511;
inline constexpr int32_t THEME_CARD_NAME_LAST = 1516;
inline constexpr int32_t THEME_BOARD_NAME_FIRST = 1521;
inline constexpr int32_t THEME_BOARD_NAME_LAST = 1528;
inline constexpr int32_t THEME_UNLOCK_FIRST = 1531;
inline constexpr int32_t THEME_UNLOCK_LAST = 1534;

// Shops, townsfolk, chests, daily bonus, lucky spin.
inline constexpr int32_t ITEM_SHOP = 1600;
inline constexpr int32_t DOUBLE_MISSION_OFFER = 1700;
inline constexpr int32_t REWARD_CHEST = 1800;
inline constexpr int32_t REWARD_CHEST_MESSAGE = 1801;
inline constexpr int32_t REWARD_CHEST_AT_STAGE = 1802;  // {0} stage
inline constexpr int32_t DAILY_BONUS = 1810;
inline constexpr int32_t DAY_NUMBER = 1811;  // {0} day
inline constexpr int32_t DAILY_BONUS_TOMORROW = 1812;
inline constexpr int32_t TODAY = 1813;
inline constexpr int32_t FREE_SPIN = 1820;
inline constexpr int32_t NEXT_SPIN_IN = 1821;
inline constexpr int32_t SPIN_WITH_VIDEO = 1822;
inline constexpr int32_t CONGRATULATIONS = 1823;
inline constexpr int32_t REWARD_DOUBLED = 1830;
inline constexpr int32_t REWARDS_RECEIVED = 1831;

// Statistics labels (STATS_LABEL_FIRST .. LAST, one per line) and the rules book's pages.
inline constexpr int32_t STATISTICS = 5000;
inline constexpr int32_t STATS_WIN_RATE = 5003;
inline constexpr int32_t STATS_LABEL_FIRST = 5001;
inline constexpr int32_t STATS_LABEL_LAST = 5014;
inline constexpr int32_t RULES_PAGE_FIRST = 6001;
inline constexpr int32_t RULES_PAGE_LAST = 6005;

// The desktop: the menu entry and the store listing, and the keyboard and mouse in the rules book.
inline constexpr int32_t DESKTOP_GENERIC_NAME = 7400;
inline constexpr int32_t DESKTOP_SUMMARY = 7401;
inline constexpr int32_t DESKTOP_KEYWORDS = 7402;
inline constexpr int32_t DESKTOP_DESCRIPTION_FIRST = 7403;
inline constexpr int32_t DESKTOP_DESCRIPTION_LAST = 7405;
inline constexpr int32_t KEYS_TITLE = 7410;
inline constexpr int32_t KEYS_LINE = 7411;  // {0} keys, {1} what they do
inline constexpr int32_t KEYS_ARROWS = 7412;
inline constexpr int32_t KEYS_WHEEL = 7413;
inline constexpr int32_t KEYS_MOVE_FOCUS = 7414;
inline constexpr int32_t KEYS_PICK_UP = 7415;
inline constexpr int32_t KEYS_DRAW = 7416;
inline constexpr int32_t KEYS_ACCEPT = 7417;
inline constexpr int32_t KEYS_BACK = 7418;
inline constexpr int32_t KEYS_FULL_SCREEN = 7419;
inline constexpr int32_t KEYS_SCROLL = 7420;
// Table options: the settings' table row and its popup, the sound switches, the win check's answers, the
// move counter and the statistics per draw mode.
inline constexpr int32_t TABLE = 7500;
inline constexpr int32_t OPTIONS = 7501;
inline constexpr int32_t TABLE_OPTIONS = 7502;
inline constexpr int32_t MUSIC_ON = 7505;
inline constexpr int32_t MUSIC_OFF = 7506;
inline constexpr int32_t EFFECTS_ON = 7507;
inline constexpr int32_t EFFECTS_OFF = 7508;
inline constexpr int32_t CAN_STILL_WIN = 7510;
inline constexpr int32_t OPTION_NO_WIN_NOTICE = 7511;
inline constexpr int32_t OPTION_FOUR_COLOUR = 7512;
inline constexpr int32_t OPTION_LEFT_HANDED = 7513;
inline constexpr int32_t OPTION_MOVE_COUNTER = 7514;
inline constexpr int32_t OPTION_DRAW_MODE_SHOWN = 7515;
inline constexpr int32_t WIN_CHECK_THINKING = 7521;
inline constexpr int32_t WIN_CHECK_WON = 7522;
inline constexpr int32_t WIN_CHECK_UNDO_MOVES = 7523;  // {0} moves
inline constexpr int32_t WIN_CHECK_UNDO_ONE = 7524;
inline constexpr int32_t WIN_CHECK_LOST_FOR_GOOD = 7525;
inline constexpr int32_t WIN_CHECK_LOST_HOW_FAR_UNKNOWN = 7526;
inline constexpr int32_t WIN_CHECK_UNKNOWN = 7527;
inline constexpr int32_t NO_WIN_LEFT_TITLE = 7528;
inline constexpr int32_t MOVES = 7530;
inline constexpr int32_t STATS_MODE_PLAYED = 7540;
inline constexpr int32_t STATS_MODE_WON = 7541;
inline constexpr int32_t STATS_MODE_BEST_TIME = 7542;
inline constexpr int32_t STATS_MODE_FEWEST_MOVES = 7543;
inline constexpr int32_t STATS_ALL = 7544;
inline constexpr int32_t STATS_BY_DRAW_MODE = 7545;

// The question after a currency shortage, joined under the shortage message.
inline constexpr int32_t VISIT_SHOP_QUESTION = 20002;

}  // namespace TextId
