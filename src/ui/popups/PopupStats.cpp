// The statistics popup.
#include "ui/popups/PopupStats.h"

#include <fmt/format.h>

#include "data/Localize.h"
#include "engine/Texture.h"
#include "progress/Achievement.h"
#include "progress/Building.h"
#include "progress/Item.h"
#include "progress/Quest.h"
#include "save/User.h"
#include "save/UtilBigNumber.h"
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

}  // namespace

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

    const float top = UiStyle::ContentTop(PANEL_HEIGHT) - 6;
    const float bottom = PopupLayout::ButtonRowY(PANEL_HEIGHT) + UiStyle::BUTTON_HEIGHT * 0.5f + UiStyle::GAP;
    const float height = top - bottom;
    auto* well = UiStyle::AddRounded(*Panel(), "Table", {TABLE_WIDTH, height}, UiStyle::WELL, 24);
    well->SetPosition(0, (top + bottom) * 0.5f);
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

    UiStyle::AddButton(*Panel(), "OK", TextId::OK, UiStyle::ButtonKind::Confirm,
                       {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE)
        ->AddOnClick([this] { ClickBack(); });
    Localize::AddChangedListener(this, "Show", [this] {
        mTextName->SetText(Names());
        LayStripes();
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
