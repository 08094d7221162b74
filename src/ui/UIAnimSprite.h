// The flip-book on a UI picture: each frame at its natural size.
#pragma once

#include "ui/AnimSprite.h"

class UIAnimSprite : public AnimSprite {
public:
    using AnimSprite::AnimSprite;
    std::string_view TypeName() const override { return "UIAnimSprite"; }

protected:
    void ShowFrame(const engine::SpriteRef& _frame) override;
};
