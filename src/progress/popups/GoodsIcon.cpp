// The goods pictures.
#include "progress/popups/GoodsIcon.h"

#include <algorithm>

namespace {

constexpr const char* SYMBOL_FACE = "Font/DejaVuSans-Bold.ttf";
constexpr float BADGE_SHARE = 0.84f;
constexpr float RIM_WIDTH = 0.07f;
constexpr float GLYPH_SHARE = 0.52f;

struct Badge {
    engine::Color face;
    engine::Color rim;
    const char* glyph;
};

// Shuffle: crossing arrows; hint: a question mark; undo: an anticlockwise arrow.
Badge BadgeOf(eITEM_TYPE _type) {
    switch (_type) {
        case eITEM_TYPE::shuffle:
            return {engine::Color::Rgb(0x8C5BD6), engine::Color::Rgb(0x5E3A9E), "\xE2\x87\x84"};
        case eITEM_TYPE::hint:
            return {engine::Color::Rgb(0xF4B93A), engine::Color::Rgb(0xB57A12), "?"};
        case eITEM_TYPE::undo:
            return {engine::Color::Rgb(0x3FA7D6), engine::Color::Rgb(0x23739B), "\xE2\x86\xB6"};
        default:
            break;
    }
    return {engine::Color::Rgb(0xB9A78C), engine::Color::Rgb(0x8A7356), ""};
}

}  // namespace

engine::SpriteRef GoodsIcon::CurrencySprite(eITEM_TYPE _type) {
    if (_type < eITEM_TYPE::gold || _type > eITEM_TYPE::ticket) return nullptr;
    return engine::SpriteStore::Get("Town/town#goods_" + std::to_string(static_cast<int>(_type)));
}

void GoodsIcon::OnCreate() {
    SetSize(mBox, mBox);
    mPicture = AddChild<engine::SpriteNode>("Picture");
    mBadgeRim = AddChild<engine::SpriteNode>("Rim", engine::SpriteStore::Circle(64));
    mBadge = mBadgeRim->AddChild<engine::SpriteNode>("Badge", engine::SpriteStore::Circle(64));
    mBadgeGloss = mBadge->AddChild<engine::SpriteNode>("Gloss", engine::SpriteStore::Circle(64));
    mGlyph = mBadge->AddChild<engine::TextNode>("Glyph");
    mGlyph->SetFace({SYMBOL_FACE, 0});
    mGlyph->SetColor(engine::Color::White());
    const float badge = mBox * BADGE_SHARE;
    mBadgeRim->SetSize(badge, badge);
    mBadge->SetSize(badge * (1 - 2 * RIM_WIDTH), badge * (1 - 2 * RIM_WIDTH));
    mBadgeGloss->SetSize(badge * 0.56f, badge * 0.30f);
    mBadgeGloss->SetPosition(0, badge * 0.2f);
    mBadgeGloss->SetColor(engine::Color::White().WithAlpha(0.28f));
    mGlyph->SetSize(badge, badge);
    mGlyph->SetFontSize(badge * GLYPH_SHARE);
    Set(eITEM_TYPE::gold);
}

void GoodsIcon::Set(eITEM_TYPE _type) {
    mType = _type;
    engine::SpriteRef sprite = CurrencySprite(_type);
    const bool picture = sprite != nullptr;
    mPicture->SetActive(picture);
    mBadgeRim->SetActive(!picture);
    if (picture) {
        mPicture->SetSprite(sprite);
        // Native proportions, fitted to the box.
        const engine::Vec2 natural = sprite->NaturalSize();
        const float scale = natural.x > 0 && natural.y > 0 ? mBox / std::max(natural.x, natural.y) : 1.f;
        mPicture->SetSize(natural.x * scale, natural.y * scale);
        return;
    }
    const Badge badge = BadgeOf(_type);
    mBadgeRim->SetColor(badge.rim);
    mBadge->SetColor(badge.face);
    mGlyph->SetText(badge.glyph);
    mGlyph->SetOutline(mBox * 0.03f, badge.rim);
}
