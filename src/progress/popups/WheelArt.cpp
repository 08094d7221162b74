// Drawing the wheel: every pixel is sampled four times for smooth edges.
#include "progress/popups/WheelArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "progress/popups/LuckyWheel.h"

namespace WheelArt {

namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr float PI = 3.14159265f;
constexpr Rgba Hex(uint32_t _rgb, float _a = 1) {
    return {((_rgb >> 16) & 0xFF) / 255.f, ((_rgb >> 8) & 0xFF) / 255.f, (_rgb & 0xFF) / 255.f, _a};
}

// Warm and cool faces in turn, so neighbouring prizes read apart.
constexpr std::array<Rgba, LuckyWheel::SEGMENT_CNT> SEGMENT_FACES = {
    Hex(0xFFD766), Hex(0xB79CF0), Hex(0xFF8A8A), Hex(0xFFE9A6), Hex(0x8FD6A4), Hex(0x8CC8F2)};
constexpr Rgba RIM = Hex(0xC0392B);
constexpr Rgba RIM_DARK = Hex(0x8E2A20);
constexpr Rgba GOLD = Hex(0xF5C242);
constexpr Rgba GOLD_DARK = Hex(0xB8860B);
constexpr Rgba BULB = Hex(0xFFF6D0);
constexpr Rgba DIVIDER = Hex(0xFFFFFF);
constexpr int BULB_CNT = 18;

Rgba Shade(Rgba _c, float _k) {
    return {_c.r * _k, _c.g * _k, _c.b * _k, _c.a};
}

// The colour of one sample; x, y in units of the radius, y up.
Rgba WheelSample(float _x, float _y) {
    const float d = std::sqrt(_x * _x + _y * _y);
    if (d > 1.f) return {0, 0, 0, 0};
    if (d > 0.955f) return RIM_DARK;
    if (d > 0.86f) {
        // The rim with its ring of bulbs.
        Rgba c = Shade(RIM, 1.05f - 0.25f * (d - 0.86f) / 0.1f);
        const float turn = std::atan2(_x, _y) / (2 * PI) * BULB_CNT;
        const float nearest = std::round(turn);
        const float angle = nearest / BULB_CNT * 2 * PI;
        const float bx = std::sin(angle) * 0.905f, by = std::cos(angle) * 0.905f;
        const float bd = std::hypot(_x - bx, _y - by);
        if (bd < 0.032f) return bd < 0.02f ? BULB : GOLD;
        return c;
    }
    if (d > 0.835f) return GOLD;
    if (d < 0.13f) return d < 0.105f ? (d < 0.05f ? Hex(0xFFF3C4) : GOLD) : GOLD_DARK;
    float deg = std::atan2(_x, _y) * 180.f / PI;
    if (deg < 0) deg += 360.f;
    const int seg = std::min(LuckyWheel::SEGMENT_CNT - 1, static_cast<int>(deg / LuckyWheel::ANGLE_OFFSET));
    // Dividers: within a few pixels of a segment edge.
    const float into = deg - static_cast<float>(seg * LuckyWheel::ANGLE_OFFSET);
    const float edge = std::min(into, static_cast<float>(LuckyWheel::ANGLE_OFFSET) - into) * PI / 180.f * d;
    if (edge < 0.012f) return DIVIDER;
    // A soft light from the centre outward.
    return Shade(SEGMENT_FACES[static_cast<size_t>(seg)], 1.04f - 0.12f * d);
}

Rgba PointerSample(float _x, float _y) {
    // A downward teardrop: a disc on top, a triangle to the tip below; the white edge first.
    auto inside = [](float _px, float _py, float _grow) {
        if (std::hypot(_px, _py - 0.35f) < 0.42f + _grow) return true;
        if (_py > 0.35f || _py < -0.95f - _grow) return false;
        const float half = (_py + 0.95f) / 1.3f * 0.42f + _grow;
        return std::fabs(_px) < half;
    };
    if (inside(_x, _y, 0)) {
        if (std::hypot(_x, _y - 0.35f) < 0.16f) return GOLD;
        return _x < 0 ? RIM : Shade(RIM, 0.85f);
    }
    if (inside(_x, _y, 0.09f)) return Hex(0xFFFFFF);
    return {0, 0, 0, 0};
}

template <class F>
engine::SpriteRef Draw(int _w, int _h, float _scale, F _sample, const char* _name) {
    engine::Image image;
    image.width = _w;
    image.height = _h;
    image.pixels.resize(static_cast<size_t>(_w) * _h);
    constexpr float OFFSETS[2] = {0.25f, 0.75f};
    for (int py = 0; py < _h; ++py) {
        for (int px = 0; px < _w; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (float oy : OFFSETS) {
                for (float ox : OFFSETS) {
                    const float x = (static_cast<float>(px) + ox - _w * 0.5f) / _scale;
                    const float y = (_h * 0.5f - (static_cast<float>(py) + oy)) / _scale;
                    const Rgba c = _sample(x, y);
                    // Premultiplied sums, divided back below.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            }
            uint32_t pixel = 0;
            if (sum.a > 0) {
                auto byte = [](float _v) {
                    return static_cast<uint32_t>(std::clamp(_v, 0.f, 1.f) * 255.f + 0.5f);
                };
                pixel = byte(sum.r / sum.a) | byte(sum.g / sum.a) << 8 | byte(sum.b / sum.a) << 16 |
                        byte(sum.a / 4) << 24;
            }
            image.pixels[static_cast<size_t>(py) * _w + px] = pixel;
        }
    }
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = _name;
    sprite->texture = engine::SpriteStore::MakeTexture(image);
    sprite->region = {0, 0, static_cast<float>(_w), static_cast<float>(_h)};
    return sprite;
}

}  // namespace

engine::SpriteRef MakeWheel() {
    return Draw(WHEEL_PIXELS, WHEEL_PIXELS, WHEEL_PIXELS * 0.5f, WheelSample, "wheel");
}

engine::SpriteRef MakeRoundedBox(int _width, int _height, float _radius) {
    const float hw = static_cast<float>(_width) * 0.5f, hh = static_cast<float>(_height) * 0.5f;
    return Draw(
        _width, _height, 1.f,
        [hw, hh, _radius](float _x, float _y) -> Rgba {
            // Distance outside the box shrunk by the radius.
            const float dx = std::max(std::fabs(_x) - (hw - _radius), 0.f);
            const float dy = std::max(std::fabs(_y) - (hh - _radius), 0.f);
            return std::hypot(dx, dy) <= _radius ? Rgba{1, 1, 1, 1} : Rgba{0, 0, 0, 0};
        },
        "rounded");
}

engine::SpriteRef MakePointer() {
    constexpr int W = 96, H = 128;
    return Draw(W, H, W * 0.5f * 0.95f, PointerSample, "pointer");
}

}  // namespace WheelArt
