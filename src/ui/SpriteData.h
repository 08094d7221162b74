// A named list of pictures, by index or by name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Texture.h"

class SpriteData {
public:
    SpriteData() = default;
    explicit SpriteData(std::vector<engine::SpriteRef> _sprites) : mSpriteSrcs(std::move(_sprites)) {}
    // The sprites of an atlas ("Card/ranks"), in its order; empty when it is missing.
    static SpriteData FromAtlas(std::string_view _atlas);

    int Length() const { return static_cast<int>(mSpriteSrcs.size()); }
    // None outside 0 .. Length - 1.
    engine::SpriteRef GetSprite(int _idx) const;
    // The first picture of that name, or none.
    engine::SpriteRef GetSprite(std::string_view _name) const;

    std::vector<engine::SpriteRef> mSpriteSrcs;
};
