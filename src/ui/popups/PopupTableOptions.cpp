// The table options popup.
#include "ui/popups/PopupTableOptions.h"

#include "data/TextId.h"
#include "ui/PopupLayout.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

POPUP_FACTORY(PopupTableOptions)

namespace {

constexpr float ROW_W = 560;
constexpr float ROW_H = 100;
constexpr float ROW_GAP = 12;
constexpr float LABEL_W = 330;
constexpr float SWITCH_W = 160;
constexpr float SWITCH_H = 64;
constexpr float SWITCH_X = ROW_W * 0.5f - 20 - SWITCH_W * 0.5f;

struct Row {
    eTABLE_OPTION option;
    const char* name;
    int labelId;
};

// In the order they are listed.
constexpr Row ROWS[] = {
    {eTABLE_OPTION::win_check, "WinCheck", TextId::CAN_STILL_WIN},
    {eTABLE_OPTION::no_win_notice, "NoWinNotice", TextId::OPTION_NO_WIN_NOTICE},
    {eTABLE_OPTION::four_colour, "FourColour", TextId::OPTION_FOUR_COLOUR},
    {eTABLE_OPTION::left_handed, "LeftHanded", TextId::OPTION_LEFT_HANDED},
    {eTABLE_OPTION::move_counter, "MoveCounter", TextId::OPTION_MOVE_COUNTER},
    {eTABLE_OPTION::draw_mode_shown, "DrawMode", TextId::OPTION_DRAW_MODE_SHOWN},
};
static_assert(std::size(ROWS) == TableOptions::COUNT);

}  // namespace

void PopupTableOptions::OnInit() {
    Popup::OnInit();
    engine::Node& panel = *Panel();
    UiStyle::DressPanel(panel, PANEL_HEIGHT, TextId::TABLE_OPTIONS);
    UiStyle::AddCloseButton(panel, PANEL_HEIGHT)->AddOnClick([this] { ClickBack(); });
    float y = UiStyle::ContentTop(PANEL_HEIGHT) - ROW_H * 0.5f - 6;
    for (const Row& row : ROWS) {
        auto* well = UiStyle::AddRounded(panel, row.name, {ROW_W, ROW_H}, UiStyle::WELL, 24);
        well->SetPosition(0, y);
        auto* label =
            UiStyle::AddLabel(*well, "Label", row.labelId, 28, {-ROW_W * 0.5f + 22 + LABEL_W * 0.5f, 0},
                              {LABEL_W, ROW_H - 12}, UiStyle::INK, true);
        label->SetAlign(engine::TextAlign::Left);
        label->SetBestFit(true, 18);
        auto* button = well->AddChild<UIButton>("Switch", engine::SpriteStore::White());
        button->SetColor(engine::Color::Clear());
        button->SetSize(SWITCH_W, SWITCH_H);
        button->SetPosition(SWITCH_X, 0);
        const eTABLE_OPTION option = row.option;
        button->AddOnClick([this, option] { ClickOption(option); });
        auto& status = mStatus[static_cast<size_t>(option)];
        status[0] = UiStyle::AddStatePill(*button, "On", TextId::ON, UiStyle::CONFIRM, {SWITCH_W, SWITCH_H});
        status[1] = UiStyle::AddStatePill(*button, "Off", TextId::OFF, UiStyle::CANCEL, {SWITCH_W, SWITCH_H});
        y -= ROW_H + ROW_GAP;
    }
    UiStyle::AddButton(panel, "OK", TextId::OK, UiStyle::ButtonKind::Confirm,
                       {0, PopupLayout::ButtonRowY(PANEL_HEIGHT)}, UiStyle::BUTTON_WIDE)
        ->AddOnClick([this] { ClickBack(); });
}

void PopupTableOptions::Show(bool _ani, Callback _onClose) {
    Popup::Show(_ani, std::move(_onClose));
    Refresh();
}

void PopupTableOptions::ClickOption(eTABLE_OPTION _option) {
    if (IsLocked()) return;
    TableOptions::Set(_option, !TableOptions::Get(_option));
    Refresh();
}

bool PopupTableOptions::IsOnShown(eTABLE_OPTION _option) const {
    return mStatus[static_cast<size_t>(_option)][0]->IsActiveSelf();
}

void PopupTableOptions::Refresh() {
    for (size_t i = 0; i < TableOptions::COUNT; ++i) {
        const bool on = TableOptions::Get(static_cast<eTABLE_OPTION>(i));
        mStatus[i][0]->SetActive(on);
        mStatus[i][1]->SetActive(!on);
    }
}
