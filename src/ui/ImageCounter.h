// An icon with a number or short text beside it, kept together when the text's width changes.
#pragma once

#include <string>

#include "engine/Drawables.h"
#include "ui/OBJ.h"

class ImageCounter : public OBJ {
public:
    enum class eALIGN { left = 0, center = 1, right = 2 };

    // _image and _text are children of this object (not owned otherwise).
    ImageCounter(engine::SpriteNode* _image, engine::TextNode* _text, eALIGN _align = eALIGN::center,
                 std::string _name = "ImageCounter");
    std::string_view TypeName() const override { return "ImageCounter"; }

    float mXOffset = 10;

    void Set(engine::SpriteRef _sprite, const std::string& _text);
    void SetText(const std::string& _text);
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    eALIGN mAlign;
    engine::Weak<engine::SpriteNode> mImage;
    engine::Weak<engine::TextNode> mText;
};
