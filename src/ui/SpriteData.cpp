// Pictures by index or name.
#include "ui/SpriteData.h"

SpriteData SpriteData::FromAtlas(std::string_view _atlas) {
    const auto atlas = engine::SpriteStore::Atlas(_atlas);
    return atlas ? SpriteData(atlas->All()) : SpriteData();
}

engine::SpriteRef SpriteData::GetSprite(int _idx) const {
    if (_idx < 0 || _idx >= Length()) return nullptr;
    return mSpriteSrcs[static_cast<size_t>(_idx)];
}

engine::SpriteRef SpriteData::GetSprite(std::string_view _name) const {
    for (const auto& sprite : mSpriteSrcs) {
        if (sprite && sprite->name == _name) return sprite;
    }
    return nullptr;
}
