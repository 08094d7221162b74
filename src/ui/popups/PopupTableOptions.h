// The card table's options: a switch for each, kept on this device; the table reads them when a deal
// starts.
#pragma once

#include <array>

#include "save/TableOptions.h"
#include "ui/Popup.h"

class PopupTableOptions final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 960;

    PopupTableOptions() : Popup("PopupTableOptions") {}
    std::string_view TypeName() const override { return "PopupTableOptions"; }
    using Popup::Show;
    void Show(bool _ani, Callback _onClose) override;

    void ClickOption(eTABLE_OPTION _option);
    // For checks: whether the switch of _option reads on.
    bool IsOnShown(eTABLE_OPTION _option) const;

protected:
    void OnInit() override;

private:
    void Refresh();

    // Per option, its switch's two states: on, off.
    std::array<std::array<engine::Node*, 2>, TableOptions::COUNT> mStatus{};
};
