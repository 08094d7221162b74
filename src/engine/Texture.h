// Textures, sprites (a region of a texture) and sprite atlases loaded from packaged PNGs.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math2D.h"

namespace engine {

// Pixels in memory, RGBA8 (straight alpha), rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR in memory order R, G, B, A

    static std::optional<Image> LoadPng(const std::string& _file);
    bool SavePng(const std::string& _file) const;
    uint32_t At(int _x, int _y) const { return pixels[static_cast<size_t>(_y) * width + _x]; }
};

// A texture that the renderer owns; released when the last reference goes.
class Renderer;
class Texture {
public:
    Texture(int _width, int _height, uint64_t _id, std::weak_ptr<Renderer*> _owner)
        : mWidth(_width), mHeight(_height), mId(_id), mOwner(std::move(_owner)) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    uint64_t Id() const { return mId; }

private:
    int mWidth, mHeight;
    uint64_t mId;
    std::weak_ptr<Renderer*> mOwner;  // gone when the renderer that made it is gone
};
using TextureRef = std::shared_ptr<Texture>;

class SpriteAtlas;

// A picture: a region of a texture, in pixels from the top-left, with nine-slice borders.
struct Sprite {
    std::string name;
    TextureRef texture;  // of an atlas's sprite, null until its sheet is decoded
    // The atlas whose sheet index-th sprite this is (decoded when the sprite is first drawn).
    std::weak_ptr<const SpriteAtlas> atlas;
    size_t index = 0;
    Rect region;                                     // x, y from the texture's top-left corner, in pixels
    float left = 0, right = 0, top = 0, bottom = 0;  // nine-slice borders in pixels (0 = plain)
    // Pixels of the texture per unit of the sprite's natural size (2 for art drawn at 2x).
    float pixelsPerUnit = 1;

    Vec2 NaturalSize() const { return {region.w / pixelsPerUnit, region.h / pixelsPerUnit}; }
    bool IsSliced() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
    // The texture, its sheet decoded first if need be; null when it cannot be read.
    const TextureRef& Texture() const;
};
using SpriteRef = std::shared_ptr<const Sprite>;

// Named sprites of one or more sheets, from an index file written by the art tools:
//   {"pixels_per_unit": 2, "sheets": [{"file": "cards.png", "sprites": [
//       {"name": "back_1", "x": 0, "y": 0, "w": 240, "h": 336, "border": [l, r, t, b]}]}]}
// A sheet is decoded and uploaded the first time one of its sprites is drawn (or decoded on
// purpose, ahead): of eight boards of a sheet each a table decodes the one it shows, and a town
// whose houses all stand unbuilt decodes none of their sheets.
class SpriteAtlas {
public:
    // Reads "Card/atlas.json" and checks its sheets exist; null when missing or malformed.
    static std::shared_ptr<SpriteAtlas> Load(std::string_view _path);

    // Null when there is no such sprite.
    SpriteRef Get(std::string_view _name) const;
    SpriteRef At(size_t _index) const;
    const std::vector<SpriteRef>& All() const { return mOrdered; }
    size_t Count() const { return mOrdered.size(); }
    // Decodes the sheet of a sprite now (read ahead for the next screen); false when it cannot be read.
    bool Decode(size_t _index) const;
    bool Decode(std::string_view _name) const;
    void DecodeAll() const;
    size_t SheetsLoaded() const;
    // The sheets by number (in the index file's order) and the one sprite _index is on.
    size_t SheetCount() const { return mSheets.size(); }
    size_t SheetOf(size_t _index) const {
        return _index < mSheetOf.size() ? mSheetOf[_index] : mSheets.size();
    }
    bool SheetLoaded(size_t _sheet) const { return _sheet < mSheets.size() && mSheets[_sheet].loaded; }
    bool DecodeSheet(size_t _sheet) const { return _sheet < mSheets.size() && LoadSheet(_sheet); }
    // Starts reading a sheet on a worker, so that scrolling towards it costs no frame; FinishDecodes
    // uploads what is read. A sprite of it drawn before then waits for the worker.
    void DecodeAhead(size_t _sheet) const;
    bool DecodePending(size_t _sheet) const {
        return _sheet < mSheets.size() && mSheets[_sheet].reading.valid();
    }
    void FinishDecodes() const;
    // Lets go of a sheet even while its sprites are held (a screen keeps decoded only what is near
    // the view): a sprite of it drawn afterwards decodes it again.
    void ReleaseSheet(size_t _sheet);
    // Lets go of the sheets none of whose sprites is held outside the atlas.
    void UnloadUnusedSheets();
    bool AnySpriteHeld() const;
    // Counts the sheets given to or taken from their sprites, by every atlas: a sprite drawn
    // the same may show another picture once it changes.
    static uint64_t Changes();

private:
    struct Sheet {
        std::string file;
        size_t first = 0, count = 0;
        bool loaded = false;
        bool failed = false;                        // not tried again on every frame that draws it
        std::future<std::optional<Image>> reading;  // valid while a worker reads it
    };
    bool LoadSheet(size_t _sheet) const;
    bool Upload(size_t _sheet, TextureRef _texture) const;

    mutable std::vector<Sheet> mSheets;
    std::vector<SpriteRef> mOrdered;
    std::vector<Sprite*> mFill;  // the same sprites, for the atlas to give them their sheet
    std::vector<size_t> mSheetOf;
    std::map<std::string, size_t, std::less<>> mByName;
};

// Sprites by path, cached: "Card/atlas#back_1" is sprite back_1 of atlas Card/atlas, and a plain
// "Town/sky" is the whole picture Town/sky.png.
class SpriteStore {
public:
    static SpriteRef Get(std::string_view _path);
    static std::shared_ptr<SpriteAtlas> Atlas(std::string_view _path);
    // A texture made from pixels (for pictures drawn at run time).
    static TextureRef MakeTexture(const Image& _image);
    // Drops every cached picture that nothing else holds.
    static void UnloadUnused();
    // Drops every cached picture (when the renderer changes).
    static void Clear();

    // Pictures the engine draws itself, for panels and buttons without artwork.
    static SpriteRef White();                   // a plain white square
    static SpriteRef RoundedRect(int _radius);  // a white rounded square, nine-sliced
    static SpriteRef Circle(int _radius);       // a white disc
};

}  // namespace engine
