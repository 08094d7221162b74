// The nodes that draw: pictures (SpriteNode) and text (TextNode).
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Texture.h"

namespace engine {

// A picture stretched over the node's rectangle (nine-sliced when the sprite has borders), tinted
// with a colour. Without a sprite it fills the rectangle with the colour.
class SpriteNode : public Node {
public:
    explicit SpriteNode(std::string _name = "Sprite", SpriteRef _sprite = nullptr);
    std::string_view TypeName() const override { return "Sprite"; }

    void SetSprite(SpriteRef _sprite);
    const SpriteRef& GetSprite() const { return mSprite; }
    // Takes the sprite's natural size (in the node's units).
    void SetNativeSize();
    Color GetColor() const { return mColor; }
    void SetColor(Color _color);
    // Local units per sprite pixel for nine-slice borders (how thick the frame looks).
    void SetBorderScale(float _scale);
    void SetFlip(bool _x, bool _y);

    void Draw(DrawList& _list, const Affine& _world, float _alpha) const override;

private:
    SpriteRef mSprite;
    Color mColor = Color::White();
    float mBorderScale = 1;
    bool mFlipX = false, mFlipY = false;
};

// A text label laid out in the node's rectangle. Sizes are in the node's own units.
class TextNode : public Node {
public:
    explicit TextNode(std::string _name = "Text", std::string _text = {});
    std::string_view TypeName() const override { return "Text"; }

    void SetText(std::string _text);
    const std::string& Text() const { return mText; }
    std::string DisplayText() const override { return mText; }

    void SetFontSize(float _size);
    float FontSize() const { return mFontSize; }
    // An empty face file means the text system's default face.
    void SetFace(const FontFace& _face);
    const FontFace& Face() const { return mFace; }
    void SetColor(Color _color);
    Color GetColor() const { return mColor; }
    void SetAlign(TextAlign _align, TextVAlign _valign = TextVAlign::Middle);
    // Wraps at the node's width.
    void SetWrap(bool _wrap);
    void SetLineSpacing(float _spacing);
    void SetOutline(float _width, Color _color);
    // Shrinks the font (not below _minSize) until the text fits the node's rectangle.
    void SetBestFit(bool _on, float _minSize = 10);
    // The text's size in the node's units at the current settings.
    Vec2 PreferredSize() const;

    void Draw(DrawList& _list, const Affine& _world, float _alpha) const override;

private:
    TextStyle StyleAt(float _pixelsPerUnit, float _fontSize) const;
    float FittedFontSize(float _pixelsPerUnit) const;
    void Changed();

    // The block last drawn and what it was got for: a label that stays as it is neither fits
    // its font again nor looks its block up each frame.
    struct Drawn {
        std::shared_ptr<const TextBlock> block;
        float pixelsPerUnit = 0;
        Vec2 size;
        uint64_t generation = 0;
    };
    mutable Drawn mDrawn;

    std::string mText;
    FontFace mFace;
    float mFontSize = 32;
    Color mColor = Color::White();
    TextAlign mAlign = TextAlign::Center;
    TextVAlign mVAlign = TextVAlign::Middle;
    bool mWrap = false;
    float mLineSpacing = 1;
    float mOutline = 0;
    Color mOutlineColor = Color::Black();
    bool mBestFit = false;
    float mMinSize = 10;
};

}  // namespace engine
