// Images, sprites and atlases.
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/Png.h"
#include "engine/Renderer.h"
#include "engine/ResourceStore.h"

namespace engine {

std::optional<Image> Image::LoadPng(const std::string& _file) {
    PngReader png;
    if (!png.Open(_file)) return std::nullopt;
    Image image;
    image.width = png.Width();
    image.height = png.Height();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    if (!png.ReadInto(image.pixels.data(), image.width * 4, PngReader::Order::RGBA)) return std::nullopt;
    return image;
}

bool Image::SavePng(const std::string& _file) const {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, _file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view _path) {
    const auto& store = ResourceStore::Main();
    const auto text = store.LoadText(_path);
    if (!text) return nullptr;
    const auto index = nlohmann::json::parse(*text, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("sheets")) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>();
    const std::string folder = [&] {
        const auto slash = _path.rfind('/');
        return slash == std::string_view::npos ? std::string() : std::string(_path.substr(0, slash + 1));
    }();
    const float ppu = index.value("pixels_per_unit", 1.0f);
    for (const auto& sheet : index["sheets"]) {
        const auto file = store.Find(folder + sheet.value("file", std::string()));
        if (!file) return nullptr;
        Sheet& added = atlas->mSheets.emplace_back();
        added.file = file->string();
        added.first = atlas->mOrdered.size();
        for (const auto& entry : sheet.value("sprites", nlohmann::json::array())) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = entry.value("name", std::string());
            sprite->region = {entry.value("x", 0.f), entry.value("y", 0.f), entry.value("w", 0.f),
                              entry.value("h", 0.f)};
            sprite->pixelsPerUnit = entry.value("pixels_per_unit", ppu);
            if (entry.contains("border") && entry["border"].is_array() && entry["border"].size() == 4) {
                sprite->left = entry["border"][0].get<float>();
                sprite->right = entry["border"][1].get<float>();
                sprite->top = entry["border"][2].get<float>();
                sprite->bottom = entry["border"][3].get<float>();
            }
            sprite->atlas = atlas;
            sprite->index = atlas->mOrdered.size();
            atlas->mByName.emplace(sprite->name, atlas->mOrdered.size());
            atlas->mFill.push_back(sprite.get());
            atlas->mSheetOf.push_back(atlas->mSheets.size() - 1);
            atlas->mOrdered.push_back(std::move(sprite));
            ++atlas->mSheets.back().count;
        }
    }
    return atlas;
}

namespace {
uint64_t gSheetChanges = 0;

// The atlas holds each of its sprites once.
bool HeldElsewhere(const SpriteRef& _sprite) {
    return _sprite.use_count() > 1;
}
}  // namespace

bool SpriteAtlas::Upload(size_t _sheet, TextureRef _texture) const {
    Sheet& sheet = mSheets[_sheet];
    if (!_texture) {
        std::fprintf(stderr, "cardhaven: cannot read %s\n", sheet.file.c_str());
        sheet.failed = true;
        return false;
    }
    for (size_t i = sheet.first; i < sheet.first + sheet.count; ++i) mFill[i]->texture = _texture;
    sheet.loaded = true;
    ++gSheetChanges;
    return true;
}

bool SpriteAtlas::LoadSheet(size_t _sheet) const {
    Sheet& sheet = mSheets[_sheet];
    if (sheet.reading.valid()) {
        const auto image = sheet.reading.get();
        return Upload(_sheet, image ? Renderer::Main().CreateTexture(*image) : nullptr);
    }
    if (sheet.loaded || sheet.failed) return sheet.loaded;
    return Upload(_sheet, Renderer::Main().LoadTexture(sheet.file));
}

void SpriteAtlas::DecodeAhead(size_t _sheet) const {
    if (_sheet >= mSheets.size()) return;
    Sheet& sheet = mSheets[_sheet];
    if (sheet.loaded || sheet.failed || sheet.reading.valid()) return;
    sheet.reading = std::async(std::launch::async, [file = sheet.file] { return Image::LoadPng(file); });
}

void SpriteAtlas::FinishDecodes() const {
    for (size_t i = 0; i < mSheets.size(); ++i) {
        auto& reading = mSheets[i].reading;
        if (reading.valid() && reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            LoadSheet(i);
    }
}

SpriteRef SpriteAtlas::Get(std::string_view _name) const {
    const auto it = mByName.find(_name);
    return it == mByName.end() ? nullptr : mOrdered[it->second];
}

SpriteRef SpriteAtlas::At(size_t _index) const {
    return _index < mOrdered.size() ? mOrdered[_index] : nullptr;
}

bool SpriteAtlas::Decode(size_t _index) const {
    return _index < mOrdered.size() && LoadSheet(mSheetOf[_index]);
}

bool SpriteAtlas::Decode(std::string_view _name) const {
    const auto it = mByName.find(_name);
    return it != mByName.end() && Decode(it->second);
}

void SpriteAtlas::DecodeAll() const {
    for (size_t i = 0; i < mSheets.size(); ++i) LoadSheet(i);
}

const TextureRef& Sprite::Texture() const {
    if (!texture) {
        if (const auto owner = atlas.lock()) owner->Decode(index);
    }
    return texture;
}

size_t SpriteAtlas::SheetsLoaded() const {
    return static_cast<size_t>(
        std::count_if(mSheets.begin(), mSheets.end(), [](const Sheet& _s) { return _s.loaded; }));
}

uint64_t SpriteAtlas::Changes() {
    return gSheetChanges;
}

bool SpriteAtlas::AnySpriteHeld() const {
    return std::any_of(mOrdered.begin(), mOrdered.end(), HeldElsewhere);
}

void SpriteAtlas::ReleaseSheet(size_t _sheet) {
    if (_sheet >= mSheets.size() || !mSheets[_sheet].loaded) return;
    Sheet& sheet = mSheets[_sheet];
    for (size_t i = sheet.first; i < sheet.first + sheet.count; ++i) mFill[i]->texture.reset();
    sheet.loaded = false;
    ++gSheetChanges;
}

void SpriteAtlas::UnloadUnusedSheets() {
    for (auto& sheet : mSheets) {
        if (!sheet.loaded) continue;
        const auto first = mOrdered.begin() + static_cast<ptrdiff_t>(sheet.first);
        // Nobody else holds these sprites, so nobody sees them lose their texture.
        if (std::any_of(first, first + static_cast<ptrdiff_t>(sheet.count), HeldElsewhere)) {
            continue;
        }
        ReleaseSheet(static_cast<size_t>(&sheet - mSheets.data()));
    }
}

namespace {

struct Cache {
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
    std::map<std::string, SpriteRef, std::less<>> pictures;
    std::map<std::string, SpriteRef, std::less<>> generated;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

SpriteRef MakeGenerated(const std::string& _key, int _size, float _border,
                        const std::function<float(float, float)>& _cover) {
    auto& cache = TheCache().generated;
    if (auto it = cache.find(_key); it != cache.end()) return it->second;
    Image image;
    image.width = image.height = _size;
    image.pixels.resize(static_cast<size_t>(_size) * _size);
    // Four samples a pixel along each axis keep the edges smooth.
    for (int y = 0; y < _size; ++y) {
        for (int x = 0; x < _size; ++x) {
            float cover = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) cover += _cover(x + (sx + 0.5f) / 4.f, y + (sy + 0.5f) / 4.f);
            }
            const auto alpha = static_cast<uint32_t>(std::lround(cover / 16.f * 255.f));
            image.pixels[static_cast<size_t>(y) * _size + x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = _key;
    sprite->texture = SpriteStore::MakeTexture(image);
    sprite->region = {0, 0, static_cast<float>(_size), static_cast<float>(_size)};
    sprite->left = sprite->right = sprite->top = sprite->bottom = _border;
    cache.emplace(_key, sprite);
    return sprite;
}

}  // namespace

TextureRef SpriteStore::MakeTexture(const Image& _image) {
    return Renderer::Main().CreateTexture(_image);
}

std::shared_ptr<SpriteAtlas> SpriteStore::Atlas(std::string_view _path) {
    auto& atlases = TheCache().atlases;
    if (auto it = atlases.find(_path); it != atlases.end()) return it->second;
    auto atlas = SpriteAtlas::Load(_path);
    if (atlas) atlases.emplace(std::string(_path), atlas);
    return atlas;
}

SpriteRef SpriteStore::Get(std::string_view _path) {
    const auto hash = _path.find('#');
    if (hash != std::string_view::npos) {
        auto atlas = Atlas(_path.substr(0, hash));
        return atlas ? atlas->Get(_path.substr(hash + 1)) : nullptr;
    }
    auto& pictures = TheCache().pictures;
    if (auto it = pictures.find(_path); it != pictures.end()) return it->second;
    const auto file = ResourceStore::Main().Find(_path, {".png"});
    if (!file) return nullptr;
    auto texture = Renderer::Main().LoadTexture(file->string());
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(_path);
    sprite->region = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    pictures.emplace(std::string(_path), sprite);
    return sprite;
}

void SpriteStore::UnloadUnused() {
    auto& cache = TheCache();
    std::erase_if(cache.pictures, [](const auto& _p) { return _p.second.use_count() == 1; });
    // An atlas stays while any of its sprites is shown: dropped, it would be read and uploaded
    // again beside the sheets still in use. Of one that only the cache holds, the sheets nothing
    // shows go; one held elsewhere (read ahead for the next screen) keeps them all.
    std::erase_if(cache.atlases, [](const auto& _p) {
        if (_p.second.use_count() > 1) return false;
        if (!_p.second->AnySpriteHeld()) return true;
        _p.second->UnloadUnusedSheets();
        return false;
    });
}

void SpriteStore::Clear() {
    auto& cache = TheCache();
    cache.pictures.clear();
    cache.atlases.clear();
    cache.generated.clear();
}

SpriteRef SpriteStore::White() {
    return MakeGenerated("white", 4, 0, [](float, float) { return 1.f; });
}

SpriteRef SpriteStore::RoundedRect(int _radius) {
    const int r = std::max(1, _radius);
    const int size = 2 * r + 2;
    return MakeGenerated(
        "rounded" + std::to_string(r), size, static_cast<float>(r), [r, size](float x, float y) {
            const float cx = std::clamp(x, static_cast<float>(r), static_cast<float>(size - r));
            const float cy = std::clamp(y, static_cast<float>(r), static_cast<float>(size - r));
            const float d = std::hypot(x - cx, y - cy);
            return d <= r ? 1.f : 0.f;
        });
}

SpriteRef SpriteStore::Circle(int _radius) {
    const int r = std::max(1, _radius);
    return MakeGenerated("circle" + std::to_string(r), 2 * r, 0,
                         [r](float x, float y) { return std::hypot(x - r, y - r) <= r ? 1.f : 0.f; });
}

}  // namespace engine
