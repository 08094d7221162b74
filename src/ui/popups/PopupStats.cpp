// The statistics popup.
#include "ui/popups/PopupStats.h"

#include <fmt/format.h>

#include <vector>

#include "data/Localize.h"
#include "engine/Texture.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Quest.h"
#include "save/User.h"
#include "save/UtilBigNumber.h"
#include "save/UtilTime.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"
#include "ui/UiTextId.h"

POPUP_FACTORY(PopupStats)

namespace {

constexpr int LINE_CNT = TextId::STATS_LABEL_LAST - TextId::STATS_LABEL_FIRST + 1;
constexpr float TABLE_WIDTH = UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING;
constexpr float COLUMN_INSET = 22;
constexpr float STATS_FONT = 29;
constexpr float STATS_LINE_SPACING = 1.3f;
constexpr float BIG_NUMBER_LIMIT = 1000;
constexpr int MODE_LINE_IDS[] = {TextId::STATS_MODE_PLAYED, TextId::STATS_MODE_WON,
                                 TextId::STATS_MODE_BEST_TIME, TextId::STATS_MODE_FEWEST_MOVES};
constexpr float TAB_HEIGHT = 64;
constexpr float TAB_WIDTH = 250;
constexpr float MODE_COLUMN_WIDTH = 130;

std::string Lines(const std::vector<std::string>& _lines) {
    std::string text;
    for (size_t i = 0; i < _lines.size(); ++i) {
        text += _lines[i];
        if (i + 1 < _lines.size()) text += '\n';
    }
    return text;
}

}  // namespace

std::string PopupStats::ModeNames() {
    std::vector<std::string> names{" "};
    for (const int id : MODE_LINE_IDS) names.push_back(Localize::Get(id));
    return Lines(names);
}

std::string PopupStats::ModeValues(int _gameMode) {
    const int64_t best = User::ModeBestTime(_gameMode);
    const int64_t fewest = User::ModeFewestMoves(_gameMode);
    return Lines({Localize::Get(_gameMode == 0 ? TextId::DRAW_ONE : TextId::DRAW_THREE),
                  User::ModePlayCount(_gameMode).ToString(), User::ModeWinCount(_gameMode).ToString(),
                  best > 0 ? Util::SecToStr(static_cast<int>(std::min<int64_t>(best, INT32_MAX))) : "-",
                  fewest > 0 ? std::to_string(fewest) : "-"});
}

std::string PopupStats::Names() {
    std::string names;
    for (int id = TextId::STATS_LABEL_FIRST; id <= TextId::STATS_LABEL_LAST; ++id) {
        names += Localize::Get(id);
        if (id != TextId::STATS_LABEL_LAST) names += '\n';
    }
    return names;
}

std::string PopupStats::Values() {
    const INT wins = Achievement::GetProgress(eACHIEVEMENT_TYPE::win);
    const INT plays = User::PlayCount();
    const std::string winRate =
        plays <= INT(0) ? "-" : fmt::format("{}%", (wins * INT(100) / plays).ToString());
    const std::string lines[LINE_CNT] = {
        wins.ToString(),
        Achievement::GetProgress(eACHIEVEMENT_TYPE::win_streak).ToString(),
        winRate,
        Item::GetUseCount(eITEM_TYPE::shuffle).get_str(),
        Item::GetUseCount(eITEM_TYPE::hint).get_str(),
        Item::GetUseCount(eITEM_TYPE::undo).get_str(),
        Quest::TotalClear().ToString(),
        fmt::format("{}/{}", Achievement::GetTotalCompleteCount(), Achievement::MAX_BOOK_CNT()),
        std::to_string(Building::GetHaveCount(eBUILDING_TYPE::house)),
        std::to_string(Building::GetHaveCount(eBUILDING_TYPE::deco)),
        fmt::format("{}%", Building::TOTAL_COLLECT_TIME_DECREASE()),
        fmt::format("{}%", Building::TOTAL_COLLECT_GOLD_INCREASE()),
        Util::BigIntegerToString(Building::GetTotalCollectGoldPerHour().ToBig(), BIG_NUMBER_LIMIT),
        Util::BigIntegerToString(Achievement::GetProgress(eACHIEVEMENT_TYPE::rich).ToBig(), BIG_NUMBER_LIMIT),
    };
    std::string values;
    for (int i = 0; i < LINE_CNT; ++i) {
        values += lines[i];
        if (i + 1 < LINE_CNT) values += '\n';
    }
    return values;
}

void PopupStats::OnInit() {
    Popup::OnInit();
    UiStyle::DressPanel(*Panel(), PANEL_HEIGHT, TextId::STATISTICS);
    UiStyle::AddCloseButton(*Panel(), PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });

    // The two tabs: everything, and each draw mode on its own.
    const float tabY = UiStyle::ContentTop(PANEL_HEIGHT) - 6 - TAB_HEIGHT * 0.5f;
    const int tabIds[] = {TextId::STATS_ALL, TextId::STATS_BY_DRAW_MODE};
    const char* tabNames[] = {"TabAll", "TabModes"};
    for (int tab = 0; tab < 2; ++tab) {
        auto* button = Panel()->AddChild<UIButton>(tabNames[tab], engine::SpriteStore::White());
        button->SetColor(engine::Color::Clear());
        button->SetSize(TAB_WIDTH, TAB_HEIGHT);
        button->SetPosition((tab == 0 ? -0.5f : 0.5f) * (TAB_WIDTH + UiStyle::GAP), tabY);
        button->AddOnClick([this, tab] { ClickTab(tab); });
        UiStyle::AddRounded(*button, "Off", {TAB_WIDTH, TAB_HEIGHT}, UiStyle::WELL, 32);
        mTabOn[tab] = UiStyle::AddRounded(*button, "On", {TAB_WIDTH, TAB_HEIGHT},
                                          UiStyle::Mix(UiStyle::RIBBON, engine::Color::White(), 0.55f), 32);
        auto* label = UiStyle::AddLabel(*button, "Label", tabIds[tab], 26, {0, 1},
                                        {TAB_WIDTH - 16, TAB_HEIGHT - 8}, UiStyle::INK, true);
        label->SetWrap(false);
        label->SetBestFit(true, 16);
    }

    const float top = tabY - TAB_HEIGHT * 0.5f - UiStyle::GAP * 0.5f;
    const float bottom = PopupLayout::ButtonRowY(PANEL_HEIGHT) + UiStyle::BUTTON_HEIGHT * 0.5f + UiStyle::GAP;
    const float height = top - bottom;
    auto* well = UiStyle::AddRounded(*Panel(), "Table", {TABLE_WIDTH, height}, UiStyle::WELL, 24);
    well->SetPosition(0, (top + bottom) * 0.5f);
    mAllTable = well;
    mStripes = well->AddChild<engine::Node>("Stripes");

    const engine::Vec2 box{TABLE_WIDTH - 2 * COLUMN_INSET, height - 20};
    mTextName = UiStyle::AddLabel(*well, "Names", 0, STATS_FONT, {0, 0}, box, UiStyle::INK);
    mTextName->SetAlign(engine::TextAlign::Left, engine::TextVAlign::Middle);
    mTextName->SetWrap(false);
    mTextName->SetLineSpacing(STATS_LINE_SPACING);
    // The values share the names' face and spacing, so line n of each column sits level.
    mTextValue = UiStyle::AddLabel(*well, "Values", 0, STATS_FONT, {0, 0}, box, UiStyle::RIBBON);
    mTextValue->SetAlign(engine::TextAlign::Right, engine::TextVAlign::Middle);
    mTextValue->SetWrap(false);
    mTextValue->SetLineSpacing(STATS_LINE_SPACING);

    // The draw modes' tab: the names, then a column for each mode.
    mModeTable = UiStyle::AddRounded(*Panel(), "Modes", {TABLE_WIDTH, height}, UiStyle::WELL, 24);
    mModeTable->SetPosition(0, (top + bottom) * 0.5f);
    const float modeTop = height * 0.5f - 30;
    const engine::Vec2 namesBox{TABLE_WIDTH - 2 * COLUMN_INSET - 2 * MODE_COLUMN_WIDTH, height - 60};
    mModeNames = UiStyle::AddLabel(
        *mModeTable, "Names", 0, STATS_FONT,
        {-TABLE_WIDTH * 0.5f + COLUMN_INSET + namesBox.x * 0.5f, modeTop - namesBox.y * 0.5f}, namesBox,
        UiStyle::INK);
    mModeNames->SetAlign(engine::TextAlign::Left, engine::TextVAlign::Top);
    const char* modeNames[] = {"DrawOne", "DrawThree"};
    for (int mode = 0; mode < 2; ++mode) {
        const float x =
            TABLE_WIDTH * 0.5f - COLUMN_INSET - MODE_COLUMN_WIDTH * (1.5f - static_cast<float>(mode));
        mModeValues[mode] =
            UiStyle::AddLabel(*mModeTable, modeNames[mode], 0, STATS_FONT, {x, modeTop - namesBox.y * 0.5f},
                              {MODE_COLUMN_WIDTH, namesBox.y}, UiStyle::RIBBON);
        mModeValues[mode]->SetAlign(engine::TextAlign::Right, engine::TextVAlign::Top);
    }
    for (UITextFont* label : {mModeNames, mModeValues[0], mModeValues[1]}) {
        label->SetWrap(false);
        label->SetLineSpacing(STATS_LINE_SPACING);
    }

    UiStyle::AddButton(*Panel(), "OK", TextId::OK, UiStyle::ButtonKind::Confirm,
                       {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE)
        ->AddOnClick([this] { ClickBack(); });
    Localize::AddChangedListener(this, "Show", [this] {
        mTextName->SetText(Names());
        LayStripes();
        mModeNames->SetText(ModeNames());
        for (int mode = 0; mode < 2; ++mode) mModeValues[mode]->SetText(ModeValues(mode));
    });
}

void PopupStats::OnDestroy() {
    Localize::RemoveChangedListener(this, "Show");
    Popup::OnDestroy();
}

void PopupStats::Show() {
    Popup::Show(true, nullptr);
    mTextName->SetText(Names());
    mTextValue->SetText(Values());
    LayStripes();
    mModeNames->SetText(ModeNames());
    for (int mode = 0; mode < 2; ++mode) mModeValues[mode]->SetText(ModeValues(mode));
    ClickTab(0);
}

void PopupStats::ClickTab(int _tab) {
    mTab = _tab == 0 ? 0 : 1;
    mAllTable->SetActive(mTab == 0);
    mModeTable->SetActive(mTab == 1);
    for (int tab = 0; tab < 2; ++tab) mTabOn[tab]->SetActive(tab == mTab);
}

void PopupStats::LayStripes() {
    // Every other line gets a light band; the pitch is the names' own line height.
    while (mStripes->ChildCount() > 0) engine::DestroyNow(mStripes->ChildAt(0));
    const float pitch = mTextName->preferredHeight() / LINE_CNT;
    const float first = mTextName->preferredHeight() * 0.5f - pitch * 0.5f;
    for (int i = 0; i < LINE_CNT; i += 2) {
        auto* stripe = UiStyle::AddRounded(*mStripes, "Stripe", {TABLE_WIDTH - 16, pitch},
                                           UiStyle::Mix(UiStyle::WELL, engine::Color::White(), 0.55f), 12);
        stripe->SetPosition(0, first - pitch * static_cast<float>(i));
    }
}
