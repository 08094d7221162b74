// The nodes that draw.
#include "engine/Drawables.h"

#include <cmath>

#include "engine/Renderer.h"

namespace engine {

SpriteNode::SpriteNode(std::string _name, SpriteRef _sprite)
    : Node(std::move(_name)), mSprite(std::move(_sprite)) {
    if (mSprite) SetSize(mSprite->NaturalSize());
}

void SpriteNode::SetSprite(SpriteRef _sprite) {
    if (_sprite == mSprite) return;
    mSprite = std::move(_sprite);
    MarkChanged();
}

void SpriteNode::SetNativeSize() {
    if (mSprite) SetSize(mSprite->NaturalSize());
}

void SpriteNode::SetColor(Color _color) {
    if (_color == mColor) return;
    mColor = _color;
    MarkChanged();
}

void SpriteNode::SetBorderScale(float _scale) {
    mBorderScale = _scale;
    MarkChanged();
}

void SpriteNode::SetFlip(bool _x, bool _y) {
    mFlipX = _x;
    mFlipY = _y;
    MarkChanged();
}

void SpriteNode::Draw(DrawList& _list, const Affine& _world, float _alpha) const {
    const Color color = mColor.WithAlpha(mColor.a * _alpha);
    if (color.a <= 0) return;
    Affine world = _world;
    if (mFlipX || mFlipY) world = world * Affine::Make({}, 0, {mFlipX ? -1.f : 1.f, mFlipY ? -1.f : 1.f});
    Rect local = LocalRect();
    if (mFlipX) local.x = -local.x - local.w;
    if (mFlipY) local.y = -local.y - local.h;
    const SpriteRef& sprite = mSprite ? mSprite : SpriteStore::White();
    if (sprite) _list.AddSprite(world, local, *sprite, color, mBorderScale);
}

TextNode::TextNode(std::string _name, std::string _text) : Node(std::move(_name)), mText(std::move(_text)) {}

void TextNode::Changed() {
    mDrawn = {};
    MarkChanged();
}

void TextNode::SetText(std::string _text) {
    if (_text == mText) return;
    mText = std::move(_text);
    Changed();
}

void TextNode::SetFontSize(float _size) {
    mFontSize = _size;
    Changed();
}

void TextNode::SetFace(const FontFace& _face) {
    mFace = _face;
    Changed();
}

void TextNode::SetColor(Color _color) {
    if (_color == mColor) return;
    mColor = _color;
    Changed();
}

void TextNode::SetAlign(TextAlign _align, TextVAlign _valign) {
    mAlign = _align;
    mVAlign = _valign;
    Changed();
}

void TextNode::SetWrap(bool _wrap) {
    mWrap = _wrap;
    Changed();
}

void TextNode::SetLineSpacing(float _spacing) {
    mLineSpacing = _spacing;
    Changed();
}

void TextNode::SetOutline(float _width, Color _color) {
    mOutline = _width;
    mOutlineColor = _color;
    Changed();
}

void TextNode::SetBestFit(bool _on, float _minSize) {
    mBestFit = _on;
    mMinSize = _minSize;
    Changed();
}

TextStyle TextNode::StyleAt(float _pixelsPerUnit, float _fontSize) const {
    TextStyle style;
    style.face = mFace;
    style.pixelSize = _fontSize * _pixelsPerUnit;
    style.lineSpacing = mLineSpacing;
    style.align = mAlign;
    style.wrapWidth = mWrap ? Size().x * _pixelsPerUnit : 0;
    style.color = mColor.WithAlpha(1);
    style.outline = mOutline * _pixelsPerUnit;
    style.outlineColor = mOutlineColor;
    return style;
}

float TextNode::FittedFontSize(float _pixelsPerUnit) const {
    if (!mBestFit || Size().x <= 0 || Size().y <= 0) return mFontSize;
    float size = mFontSize;
    while (size > mMinSize) {
        const Vec2 measured =
            TextSystem::Main().Measure(mText, StyleAt(_pixelsPerUnit, size)) / _pixelsPerUnit;
        if (measured.x <= Size().x && measured.y <= Size().y) break;
        size = std::max(mMinSize, size - std::max(1.f, size * 0.08f));
    }
    return size;
}

Vec2 TextNode::PreferredSize() const {
    return TextSystem::Main().Measure(mText, StyleAt(1, FittedFontSize(1)));
}

void TextNode::Draw(DrawList& _list, const Affine& _world, float _alpha) const {
    if (mText.empty() || mColor.a * _alpha <= 0) return;
    // Render at the pixels the text covers on the output, stepped so that small scale animations
    // reuse one texture instead of making one per frame.
    const float worldScale = _world.Scale().y;
    const float exact = worldScale * _list.PixelsPerUnit() * Renderer::Main().OutputScale();
    if (exact <= 0) return;
    const float step = exact <= 1 ? 0.25f : 0.5f;
    const float pixelsPerUnit = std::ceil(exact / step) * step;
    const uint64_t generation = TextSystem::Main().Generation();
    if (!mDrawn.block || mDrawn.pixelsPerUnit != pixelsPerUnit || !(mDrawn.size == Size()) ||
        mDrawn.generation != generation) {
        const float fontSize = FittedFontSize(pixelsPerUnit);
        mDrawn = {TextSystem::Main().Get(mText, StyleAt(pixelsPerUnit, fontSize)), pixelsPerUnit, Size(),
                  generation};
    }
    const auto& block = mDrawn.block;
    if (!block || !block->texture) return;
    const float w = block->width / pixelsPerUnit, h = block->height / pixelsPerUnit;
    const Rect box = LocalRect();
    float x = box.x;
    if (mAlign == TextAlign::Center) x = box.x + (box.w - w) * 0.5f;
    if (mAlign == TextAlign::Right) x = box.x + box.w - w;
    float y = box.y + (box.h - h) * 0.5f;
    if (mVAlign == TextVAlign::Top) y = box.y + box.h - h;
    if (mVAlign == TextVAlign::Bottom) y = box.y;
    const Rect region{0, 0, static_cast<float>(block->width), static_cast<float>(block->height)};
    _list.AddQuad(_world, {x, y, w, h}, block->texture, region, Color::White().WithAlpha(mColor.a * _alpha));
}

}  // namespace engine
