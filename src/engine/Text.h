// Text: fonts by face, lines broken to a width (words, or single CJK characters), rendered once
// into a texture and cached.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math2D.h"
#include "engine/Texture.h"

namespace engine {

// A font file and, for collections (.ttc), the face inside it.
struct FontFace {
    std::string file;  // asset path, e.g. "Font/NotoSansCJK-Regular.ttc"
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face;
    float pixelSize = 32;      // height of the font in output pixels
    float lineSpacing = 1.0f;  // multiple of the font's own line height
    TextAlign align = TextAlign::Center;
    float wrapWidth = 0;  // output pixels; 0 = no wrapping
    Color color = Color::White();
    float outline = 0;  // outline thickness in output pixels
    Color outlineColor = Color::Black();
};

// A block of text laid out (and, when the renderer draws pixels, rendered) at a pixel size.
struct TextBlock {
    TextureRef texture;  // the text in its colours; null on the null renderer
    int width = 0;
    int height = 0;
    int lines = 0;
};

class TextSystem {
public:
    static TextSystem& Main();

    // The face a label uses when it names none (the game sets it per language).
    void SetDefaultFace(const FontFace& _face) {
        if (_face == mDefaultFace) return;
        mDefaultFace = _face;
        ++mGeneration;
    }
    const FontFace& DefaultFace() const { return mDefaultFace; }

    // Lays out and renders; cached by face, size, style and text.
    std::shared_ptr<const TextBlock> Get(std::string_view _text, const TextStyle& _style);
    // Width and height only, without making a texture.
    Vec2 Measure(std::string_view _text, const TextStyle& _style);
    // True when the face has a glyph for every character of the text.
    bool HasGlyphs(const FontFace& _face, std::string_view _text);

    // Drops every cached block and font (when the renderer changes, or between tests).
    void Clear();
    size_t CachedBlocks() const;
    int BlocksMade() const { return mBlocksMade; }
    // Changes whenever a block got before may no longer be the one Get would give (the default
    // face changed, or the cache was dropped).
    uint64_t Generation() const { return mGeneration; }

    ~TextSystem();

private:
    struct Impl;
    Impl& impl();
    std::unique_ptr<Impl> mImpl;
    FontFace mDefaultFace{"Font/NotoSansCJK-Regular.ttc", 0};
    int mBlocksMade = 0;
    uint64_t mGeneration = 0;
};

// Splits UTF-8 text into lines that fit a width; measure(text) gives a run's width.
std::vector<std::string> BreakLines(std::string_view _text, float _width,
                                    const std::function<float(std::string_view)>& _measure);

}  // namespace engine
