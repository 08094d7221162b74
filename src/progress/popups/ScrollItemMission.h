// One achievement line of the mission popup: the row of a quest, filled from the line's tier.
#pragma once

#include "progress/popups/ScrollItemQuest.h"

class ScrollItemMission final : public ScrollItemQuest {
public:
    explicit ScrollItemMission(std::string _name) : ScrollItemQuest(std::move(_name)) {}
    std::string_view TypeName() const override { return "ScrollItemMission"; }

    void Set(int _idx) override;
    void Click() override;
};
