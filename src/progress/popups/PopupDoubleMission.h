// The special townsperson's offer of a double-reward stage: a yes/no question with their picture.
#pragma once

#include "engine/Texture.h"
#include "ui/PopupYesNo.h"

class PopupDoubleMission final : public PopupYesNo {
public:
    PopupDoubleMission() : PopupYesNo("PopupDoubleMission") {}
    std::string_view TypeName() const override { return "PopupDoubleMission"; }
    using PopupYesNo::Show;

    // Exactly one of the two runs after the popup has gone; the back key and close run _onNo.
    void Show(engine::SpriteRef _sprite, Callback _onYes, Callback _onNo);

protected:
    void OnInit() override;

private:
    engine::SpriteNode* mImageNpc = nullptr;
};
