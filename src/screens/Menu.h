// The town screen ("Menu" scene).
#pragma once

#include "ui/OBJ.h"

class Menu final : public WND {
public:
    Menu() : WND("Menu") {}
    std::string_view TypeName() const override { return "Menu"; }

    static inline Menu* Instance = nullptr;

    // Starts the stage in the centre of the stage strip.
    void GameStart();
    void ClickBack() override;

protected:
    void OnInit() override;
    void OnFree() override;
};
