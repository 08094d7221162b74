// Text on SDL_ttf.
#include "engine/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <map>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/Renderer.h"
#include "engine/ResourceStore.h"

namespace engine {

namespace {

constexpr size_t MAX_CACHED_BLOCKS = 600;

// Decodes one UTF-8 code point; advances _i. Bad bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view _s, size_t& _i) {
    const auto c = static_cast<unsigned char>(_s[_i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (_i >= _s.size() || (static_cast<unsigned char>(_s[_i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(_s[_i++]) & 0x3F);
    }
    return cp;
}

// Characters between which a line may break without a space: CJK ideographs, kana, hangul
// syllables are broken per character (hangul is usually broken at spaces, but long words may
// still need it), and fullwidth punctuation.
bool BreaksAnywhere(uint32_t _cp) {
    return (_cp >= 0x2E80 && _cp <= 0x9FFF) || (_cp >= 0xF900 && _cp <= 0xFAFF) ||
           (_cp >= 0xFF00 && _cp <= 0xFFEF) || (_cp >= 0x3000 && _cp <= 0x303F);
}

// Opening brackets that must not end a line: they stay with what follows.
bool NoLineEnd(uint32_t _cp) {
    static constexpr uint32_t LIST[] = {0xFF08, 0x300C, 0x300E, 0x3010, 0x3008, 0x300A, 0x3014, '(', '['};
    for (uint32_t c : LIST) {
        if (c == _cp) return true;
    }
    return false;
}

// Punctuation that must not start a line.
bool NoLineStart(uint32_t _cp) {
    static constexpr uint32_t LIST[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F,
                                        0xFF09, 0x300D, 0x300F, 0x3011, 0x30FC, ',',
                                        '.',    '!',    '?',    ')',    ':',    ';'};
    for (uint32_t c : LIST) {
        if (c == _cp) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view _text, float _width,
                                    const std::function<float(std::string_view)>& _measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= _text.size()) {
        const size_t end = std::min(_text.find('\n', start), _text.size());
        const std::string_view paragraph = _text.substr(start, end - start);
        if (_width <= 0 || paragraph.empty()) {
            lines.emplace_back(paragraph);
        } else {
            // Tokens: a word with its trailing spaces, or a single CJK character.
            std::vector<std::string_view> tokens;
            size_t i = 0, tokenStart = 0;
            uint32_t previous = 0;
            while (i < paragraph.size()) {
                const size_t at = i;
                const uint32_t cp = NextCodePoint(paragraph, i);
                const bool glued = NoLineEnd(previous);
                previous = cp;
                if (BreaksAnywhere(cp) && !NoLineStart(cp) && !glued) {
                    if (at > tokenStart) tokens.push_back(paragraph.substr(tokenStart, at - tokenStart));
                    tokenStart = at;
                } else if (cp == ' ') {
                    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
                    tokens.push_back(paragraph.substr(tokenStart, i - tokenStart));
                    tokenStart = i;
                }
            }
            if (tokenStart < paragraph.size()) tokens.push_back(paragraph.substr(tokenStart));
            std::string line;
            for (const auto token : tokens) {
                std::string candidate = line + std::string(token);
                std::string_view trimmed = candidate;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
                if (!line.empty() && _measure(trimmed) > _width) {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    lines.push_back(std::move(line));
                    line = std::string(token);
                } else {
                    line = std::move(candidate);
                }
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(std::move(line));
        }
        if (end == _text.size()) break;
        start = end + 1;
    }
    return lines;
}

struct TextSystem::Impl {
    struct FontKey {
        std::string file;
        int index;
        int size;
        int outline;
        bool operator<(const FontKey& o) const {
            return std::tie(file, index, size, outline) < std::tie(o.file, o.index, o.size, o.outline);
        }
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    bool ready = false;
    // Each size and outline is a face of its own, with its tables and glyphs (100-200 KB): a
    // best-fitting label tries many sizes, so the least used go beyond a few dozen.
    static constexpr size_t MAX_OPEN_FONTS = 32;
    std::map<FontKey, OpenFont> fonts;
    uint64_t fontUses = 0;
    std::map<std::string, bool> missing;
    std::list<std::pair<std::string, std::shared_ptr<const TextBlock>>> lru;
    std::map<std::string, decltype(lru)::iterator, std::less<>> blocks;
    // Sizes of texts measured before: a best-fitting label measures itself every frame it is drawn.
    std::unordered_map<std::string, Vec2> measured;

    Impl() { ready = TTF_WasInit() > 0 || TTF_Init() == 0; }
    ~Impl() { Close(); }
    void Close() {
        blocks.clear();
        lru.clear();
        measured.clear();
        for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
        fonts.clear();
    }

    TTF_Font* Font(const FontFace& _face, int _size, int _outline) {
        if (!ready || _face.file.empty()) return nullptr;
        const FontKey key{_face.file, _face.index, _size, _outline};
        if (auto it = fonts.find(key); it != fonts.end()) {
            it->second.lastUse = ++fontUses;
            return it->second.font;
        }
        const auto file = ResourceStore::Main().Find(_face.file);
        if (!file) {
            if (!missing[_face.file])
                std::fprintf(stderr, "cardhaven: font %s is missing\n", _face.file.c_str());
            missing[_face.file] = true;
            return nullptr;
        }
        TTF_Font* font = TTF_OpenFontIndex(file->c_str(), _size, _face.index);
        if (font == nullptr) return nullptr;
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (_outline > 0) TTF_SetFontOutline(font, _outline);
        if (fonts.size() >= MAX_OPEN_FONTS) {
            // The caller's other font (a label's plain and outlined faces) was used just before.
            const auto oldest = std::min_element(
                fonts.begin(), fonts.end(),
                [](const auto& _a, const auto& _b) { return _a.second.lastUse < _b.second.lastUse; });
            TTF_CloseFont(oldest->second.font);
            fonts.erase(oldest);
        }
        fonts.emplace(key, OpenFont{font, ++fontUses});
        return font;
    }
};

TextSystem& TextSystem::Main() {
    static TextSystem system;
    return system;
}

TextSystem::~TextSystem() = default;

TextSystem::Impl& TextSystem::impl() {
    if (!mImpl) mImpl = std::make_unique<Impl>();
    return *mImpl;
}

void TextSystem::Clear() {
    if (mImpl) mImpl->Close();
    ++mGeneration;
}

size_t TextSystem::CachedBlocks() const {
    return mImpl ? mImpl->blocks.size() : 0;
}

bool TextSystem::HasGlyphs(const FontFace& _face, std::string_view _text) {
    TTF_Font* font = impl().Font(_face, 24, 0);
    if (font == nullptr) return false;
    size_t i = 0;
    while (i < _text.size()) {
        const uint32_t cp = NextCodePoint(_text, i);
        if (cp == '\n' || cp == '\r' || cp == '\t') continue;
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    }
    return true;
}

namespace {

Vec2 MeasureWith(TTF_Font* font, std::string_view _text, const TextStyle& _style) {
    const int size = std::max(1, static_cast<int>(std::lround(_style.pixelSize)));
    auto measure = [&](std::string_view _run) -> float {
        if (font == nullptr) return static_cast<float>(_run.size()) * size * 0.55f;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(_run).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    const auto lines = BreakLines(_text, _style.wrapWidth, measure);
    float width = 0;
    for (const auto& line : lines) width = std::max(width, measure(line));
    const float lineHeight = (font ? TTF_FontLineSkip(font) : size * 1.2f) * _style.lineSpacing;
    const float height =
        font ? lineHeight * (lines.size() - 1) + TTF_FontHeight(font) : lineHeight * lines.size();
    return {width + 2 * _style.outline, height + 2 * _style.outline};
}

}  // namespace

Vec2 TextSystem::Measure(std::string_view _text, const TextStyle& _style) {
    constexpr size_t MAX_MEASURED = 4096;
    const int size = std::max(1, static_cast<int>(std::lround(_style.pixelSize)));
    const FontFace& face = _style.face.file.empty() ? mDefaultFace : _style.face;
    Impl& im = impl();
    std::string key = fmt::format("{}#{}|{}|{:.2f}|{:.2f}|{:.2f}|{}", face.file, face.index, size,
                                  _style.outline, _style.lineSpacing, _style.wrapWidth, _text);
    if (auto it = im.measured.find(key); it != im.measured.end()) return it->second;
    if (im.measured.size() >= MAX_MEASURED) im.measured.clear();
    const Vec2 result = MeasureWith(im.Font(face, size, 0), _text, _style);
    im.measured.emplace(std::move(key), result);
    return result;
}

std::shared_ptr<const TextBlock> TextSystem::Get(std::string_view _text, const TextStyle& _style) {
    Impl& im = impl();
    const FontFace& face = _style.face.file.empty() ? mDefaultFace : _style.face;
    const int size = std::max(1, static_cast<int>(std::lround(_style.pixelSize)));
    const int outline = static_cast<int>(std::lround(_style.outline));
    const auto rgb = [](Color _c) {
        return static_cast<uint32_t>(_c.r * 255) << 16 | static_cast<uint32_t>(_c.g * 255) << 8 |
               static_cast<uint32_t>(_c.b * 255);
    };
    const std::string key =
        fmt::format("{}#{}|{}|{}|{:.2f}|{}|{}|{:06x}|{:06x}|{}", face.file, face.index, size, outline,
                    _style.lineSpacing, static_cast<int>(_style.align), static_cast<int>(_style.wrapWidth),
                    rgb(_style.color), rgb(_style.outlineColor), _text);
    if (auto it = im.blocks.find(key); it != im.blocks.end()) {
        im.lru.splice(im.lru.begin(), im.lru, it->second);
        return it->second->second;
    }

    auto block = std::make_shared<TextBlock>();
    TTF_Font* font = im.Font(face, size, 0);
    TTF_Font* outlineFont = outline > 0 ? im.Font(face, size, outline) : nullptr;
    auto measure = [&](std::string_view _run) -> float {
        if (font == nullptr) return static_cast<float>(_run.size()) * size * 0.55f;
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(_run).c_str(), &w, &h);
        return static_cast<float>(w);
    };
    const auto lines = BreakLines(_text, _style.wrapWidth > 0 ? _style.wrapWidth - 2 * outline : 0, measure);
    block->lines = static_cast<int>(lines.size());
    const int lineSkip = font ? static_cast<int>(std::lround(TTF_FontLineSkip(font) * _style.lineSpacing))
                              : static_cast<int>(size * 1.2f * _style.lineSpacing);
    const int fontHeight = font ? TTF_FontHeight(font) : size;
    int width = 0;
    for (const auto& line : lines) width = std::max(width, static_cast<int>(measure(line)));
    block->width = width + 2 * outline;
    block->height = lineSkip * (static_cast<int>(lines.size()) - 1) + fontHeight + 2 * outline;

    if (font != nullptr && Renderer::Main().DrawsPixels() && block->width > 0 && block->height > 0) {
        Image image;
        image.width = block->width;
        image.height = block->height;
        image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
        // Colours are baked in; the label only fades the block with its opacity.
        const auto blit = [&](SDL_Surface* _glyphs, int _x, int _y, uint32_t _rgb) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(_glyphs, SDL_PIXELFORMAT_ABGR8888, 0);
            if (rgba == nullptr) return;
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                const int ty = _y + y;
                if (ty < 0 || ty >= image.height) continue;
                const auto* row = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch);
                for (int x = 0; x < rgba->w; ++x) {
                    const int tx = _x + x;
                    if (tx < 0 || tx >= image.width) continue;
                    const uint32_t srcA = row[x] >> 24;
                    if (srcA == 0) continue;
                    uint32_t& dst = image.pixels[static_cast<size_t>(ty) * image.width + tx];
                    // "over" composition of straight-alpha colours
                    const float sa = srcA / 255.f, da = (dst >> 24) / 255.f;
                    const float oa = sa + da * (1 - sa);
                    auto channel = [&](int _shift) {
                        const float s = ((_rgb >> _shift) & 0xFF) / 255.f;
                        const float d = ((dst >> _shift) & 0xFF) / 255.f;
                        return static_cast<uint32_t>(
                            std::lround((s * sa + d * da * (1 - sa)) / (oa > 0 ? oa : 1) * 255));
                    };
                    dst = (static_cast<uint32_t>(std::lround(oa * 255)) << 24) | (channel(16) << 16) |
                          (channel(8) << 8) | channel(0);
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        };
        // The image holds R in the low byte (ABGR8888 in memory R,G,B,A): store colours as 0x00BBGGRR.
        const auto bgr = [](Color _c) {
            return (static_cast<uint32_t>(std::lround(_c.b * 255)) << 16) |
                   (static_cast<uint32_t>(std::lround(_c.g * 255)) << 8) |
                   static_cast<uint32_t>(std::lround(_c.r * 255));
        };
        for (size_t n = 0; n < lines.size(); ++n) {
            if (lines[n].empty()) continue;
            const int lineWidth = static_cast<int>(measure(lines[n]));
            int x = outline;
            if (_style.align == TextAlign::Center) x = (block->width - lineWidth) / 2;
            if (_style.align == TextAlign::Right) x = block->width - outline - lineWidth;
            const int y = outline + static_cast<int>(n) * lineSkip;
            const SDL_Color white{255, 255, 255, 255};
            if (outlineFont != nullptr) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(outlineFont, lines[n].c_str(), white)) {
                    blit(s, x - outline, y - outline, bgr(_style.outlineColor));
                    SDL_FreeSurface(s);
                }
            }
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, lines[n].c_str(), white)) {
                blit(s, x, y, bgr(_style.color));
                SDL_FreeSurface(s);
            }
        }
        block->texture = Renderer::Main().CreateTexture(image);
    }
    ++mBlocksMade;
    im.lru.emplace_front(key, block);
    im.blocks.emplace(key, im.lru.begin());
    while (im.lru.size() > MAX_CACHED_BLOCKS) {
        im.blocks.erase(im.lru.back().first);
        im.lru.pop_back();
    }
    return block;
}

}  // namespace engine
