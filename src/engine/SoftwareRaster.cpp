// Pictures blended on the CPU: turned ones, filtered bilinearly from a premultiplied picture, and
// upright ones at their own size.
#include "engine/SoftwareRaster.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr uint32_t LANES = 0x00FF00FFu;  // two 8-bit channels, each with 8 bits of headroom

// Channel by channel, _value * _scale / 256 for a _scale of 0..256.
inline uint32_t Scale(uint32_t _value, uint32_t _scale) {
    const uint32_t rb = ((_value & LANES) * _scale >> 8) & LANES;
    const uint32_t ag = (((_value >> 8) & LANES) * _scale >> 8) & LANES;
    return rb | (ag << 8);
}

// Each channel times the tint's (0..255 mapped to 0..256).
inline uint32_t Tint(uint32_t _value, uint32_t _tint) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t t = (_tint >> shift) & 0xFF;
        t += t >> 7;
        out |= (((_value >> shift) & 0xFF) * t >> 8) << shift;
    }
    return out;
}

// The range of whole k for which _lo <= _start + _step * k < _hi, intersected with [_k0, _k1).
void Narrow(float _start, float _step, float _lo, float _hi, int& _k0, int& _k1) {
    if (_step == 0) {
        if (_start < _lo || _start >= _hi) _k1 = _k0;
        return;
    }
    float a = (_lo - _start) / _step, b = (_hi - _start) / _step;
    if (a > b) std::swap(a, b);
    // One pixel of slack each way: the index clamp in the loop keeps reads inside the border.
    _k0 = std::max(_k0, static_cast<int>(std::floor(a)) - 1);
    _k1 = std::min(_k1, static_cast<int>(std::ceil(b)) + 1);
}

#if defined(__SSE2__)
// One row of an untinted picture, four channels at a time in 16-bit lanes.
int64_t BlendSpan(uint32_t* _out, int _k0, int _k1, int32_t _fu, int32_t _fv, int32_t _fdu, int32_t _fdv,
                  const uint32_t* _pixels, int _stride, int _width, int _height) {
    const __m128i zero = _mm_setzero_si128();
    int64_t written = 0;
    for (int k = _k0; k < _k1; ++k, _fu += _fdu, _fv += _fdv) {
        if (_fu < 0 || _fv < 0) continue;
        const int ix = _fu >> 16, iy = _fv >> 16;
        if (ix > _width || iy > _height) continue;
        const int fx = (_fu >> 8) & 0xFF, fy = (_fv >> 8) & 0xFF;
        const uint32_t* p = _pixels + static_cast<ptrdiff_t>(iy) * _stride + ix;
        const int w00 = (256 - fx) * (256 - fy) >> 8, w10 = fx * (256 - fy) >> 8, w01 = (256 - fx) * fy >> 8;
        const int w11 = 256 - w00 - w10 - w01;
        // Left texel's channels in the low four lanes, the right one's in the high four.
        const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
        const __m128i bottom =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + _stride)), zero);
        const __m128i wTop = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(w00)),
                                                _mm_set1_epi16(static_cast<short>(w10)));
        const __m128i wBottom = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(w01)),
                                                   _mm_set1_epi16(static_cast<short>(w11)));
        // Weights sum to 256, so each lane's total stays within 16 bits.
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, wTop), _mm_mullo_epi16(bottom, wBottom));
        sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), 8);
        const int a = _mm_extract_epi16(sum, 3);
        if (a == 0) continue;
        uint32_t& d = _out[k];
        if (a < 255) {
            const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero);
            const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - (a + (a >> 7))));
            sum = _mm_add_epi16(sum, _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
        }
        d = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
        ++written;
    }
    return written;
}
#endif

}  // namespace

TurnablePicture TurnablePicture::FromStraight(const uint32_t* _pixels, int _width, int _height,
                                              int _pitchPixels) {
    TurnablePicture picture;
    picture.width = std::max(0, _width);
    picture.height = std::max(0, _height);
    const int stride = picture.width + 2;
    picture.pixels.assign(static_cast<size_t>(stride) * (picture.height + 2), 0u);
    for (int y = 0; y < picture.height; ++y) {
        const uint32_t* row = _pixels + static_cast<ptrdiff_t>(y) * _pitchPixels;
        uint32_t* out = &picture.pixels[static_cast<size_t>(y + 1) * stride + 1];
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t c = a << 24;
            for (int shift = 0; shift < 24; shift += 8)
                c |= ((((p >> shift) & 0xFF) * a + 127) / 255) << shift;
            out[x] = c;
        }
    }
    return picture;
}

int64_t BlendTurned(uint32_t* _target, int _pitchPixels, const PixelRect& _clip,
                    const TurnablePicture& _picture, const TurnedPlacement& _place, uint32_t _tint) {
    const Vec2 o = _place.origin, across = _place.across, down = _place.down;
    const float det = across.x * down.y - across.y * down.x;
    if (std::abs(det) < 1e-6f || _picture.width <= 0 || _picture.height <= 0 || _clip.Empty()) return 0;
    const float w = static_cast<float>(_picture.width), h = static_cast<float>(_picture.height);
    // A target point P = o + s * across + t * down reads the picture at (s * w, t * h).
    float dudx = down.y / det * w, dudy = -down.x / det * w;
    float dvdx = -across.y / det * h, dvdy = across.x / det * h;
    const float xs[4] = {o.x, o.x + across.x, o.x + down.x, o.x + across.x + down.x};
    const float ys[4] = {o.y, o.y + across.y, o.y + down.y, o.y + across.y + down.y};
    const PixelRect box{static_cast<int>(std::floor(*std::min_element(xs, xs + 4))) - 1,
                        static_cast<int>(std::floor(*std::min_element(ys, ys + 4))) - 1,
                        static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1,
                        static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1};
    const PixelRect area = box.Intersect(_clip);
    if (area.Empty()) return 0;
    const int stride = _picture.width + 2;
    const uint32_t* pixels = _picture.pixels.data();
    // A premultiplied picture takes a tint whose colour is premultiplied too.
    if (_tint != 0xFFFFFFFFu) {
        const uint32_t a = _tint >> 24;
        uint32_t tint = a << 24;
        for (int shift = 0; shift < 24; shift += 8)
            tint |= ((((_tint >> shift) & 0xFF) * a + 127) / 255) << shift;
        _tint = tint;
    }
    constexpr float ONE = 65536.f;
    int64_t written = 0;
    for (int y = area.y0; y < area.y1; ++y) {
        const float px = static_cast<float>(area.x0) + 0.5f - o.x, py = static_cast<float>(y) + 0.5f - o.y;
        float u = dudx * px + dudy * py, v = dvdx * px + dvdy * py;
        float du = dudx, dv = dvdx;
        if (_place.flipX) {
            u = w - u;
            du = -du;
        }
        if (_place.flipY) {
            v = h - v;
            dv = -dv;
        }
        // Texel centres sit at i + 0.5; the border makes -0.5 .. size + 0.5 readable.
        int k0 = 0, k1 = area.x1 - area.x0;
        Narrow(u, du, -0.5f, w + 0.5f, k0, k1);
        Narrow(v, dv, -0.5f, h + 0.5f, k0, k1);
        if (k0 >= k1) continue;
        // Fixed point 16.16, shifted by the border's pixel.
        int32_t fu = static_cast<int32_t>(std::lround((u - 0.5f + 1.f + du * static_cast<float>(k0)) * ONE));
        int32_t fv = static_cast<int32_t>(std::lround((v - 0.5f + 1.f + dv * static_cast<float>(k0)) * ONE));
        const auto fdu = static_cast<int32_t>(std::lround(du * ONE)),
                   fdv = static_cast<int32_t>(std::lround(dv * ONE));
        uint32_t* out = _target + static_cast<ptrdiff_t>(y) * _pitchPixels + area.x0;
#if defined(__SSE2__)
        if (_tint == 0xFFFFFFFFu) {
            written +=
                BlendSpan(out, k0, k1, fu, fv, fdu, fdv, pixels, stride, _picture.width, _picture.height);
            continue;
        }
#endif
        for (int k = k0; k < k1; ++k, fu += fdu, fv += fdv) {
            if (fu < 0 || fv < 0) continue;
            const int ix = fu >> 16, iy = fv >> 16;
            if (ix > _picture.width || iy > _picture.height) continue;
            const uint32_t fx = (static_cast<uint32_t>(fu) >> 8) & 0xFF,
                           fy = (static_cast<uint32_t>(fv) >> 8) & 0xFF;
            const uint32_t* p = pixels + static_cast<ptrdiff_t>(iy) * stride + ix;
            const uint32_t w00 = (256 - fx) * (256 - fy) >> 8, w10 = fx * (256 - fy) >> 8,
                           w01 = (256 - fx) * fy >> 8;
            const uint32_t w11 = 256 - w00 - w10 - w01;
            const uint32_t p00 = p[0], p10 = p[1], p01 = p[stride], p11 = p[stride + 1];
            if ((p00 | p10 | p01 | p11) == 0) continue;
            const uint32_t rb =
                (((p00 & LANES) * w00 + (p10 & LANES) * w10 + (p01 & LANES) * w01 + (p11 & LANES) * w11) >>
                 8) &
                LANES;
            const uint32_t ag = ((((p00 >> 8) & LANES) * w00 + ((p10 >> 8) & LANES) * w10 +
                                  ((p01 >> 8) & LANES) * w01 + ((p11 >> 8) & LANES) * w11) >>
                                 8) &
                                LANES;
            uint32_t src = rb | (ag << 8);
            if (_tint != 0xFFFFFFFFu) src = Tint(src, _tint);
            const uint32_t a = src >> 24;
            if (a == 0) continue;
            uint32_t& d = out[k];
            d = src + Scale(d, 256 - (a + (a >> 7)));
            ++written;
        }
    }
    return written;
}

namespace {

// SDL's mix of one pixel: each channel s * a / 256 + t * (255 - a) / 256, each part rounded down,
// the alpha as though the picture's were 255.
inline uint32_t MixStraight(uint32_t _target, uint32_t _source) {
    const uint32_t a = _source >> 24;
    if (a == 0) return _target;
    if (a == 0xFF) return _source;
    const uint32_t source = _source | 0xFF000000u, rest = 0xFF - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        out |= ((((source >> shift) & 0xFF) * a >> 8) + (((_target >> shift) & 0xFF) * rest >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels at a time, two to a register in 16-bit lanes; the products fit 16 bits.
void BlendRow(uint32_t* _out, const uint32_t* _in, int _width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i full = _mm_set1_epi16(0xFF);
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    auto mix = [&](__m128i _t, __m128i _s) {
        __m128i a = _mm_shufflelo_epi16(_s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i ours = _mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(_s, alphaLanes), a), 8);
        const __m128i theirs = _mm_srli_epi16(_mm_mullo_epi16(_t, _mm_sub_epi16(full, a)), 8);
        return _mm_add_epi16(ours, theirs);
    };
    int x = 0;
    for (; x + 4 <= _width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_in + x));
        const __m128i alpha = _mm_and_si128(s, alphaBits);
        const __m128i none = _mm_cmpeq_epi32(alpha, zero), whole = _mm_cmpeq_epi32(alpha, alphaBits);
        const int noneBits = _mm_movemask_epi8(none), wholeBits = _mm_movemask_epi8(whole);
        if (noneBits == 0xFFFF) continue;
        auto* at = reinterpret_cast<__m128i*>(_out + x);
        if (wholeBits == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i t = _mm_loadu_si128(at);
        const __m128i low = mix(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(s, zero));
        const __m128i high = mix(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(s, zero));
        __m128i out = _mm_packus_epi16(low, high);
        out = _mm_or_si128(_mm_and_si128(whole, s), _mm_andnot_si128(whole, out));
        out = _mm_or_si128(_mm_and_si128(none, t), _mm_andnot_si128(none, out));
        _mm_storeu_si128(at, out);
    }
    for (; x < _width; ++x) _out[x] = MixStraight(_out[x], _in[x]);
}
#else
void BlendRow(uint32_t* _out, const uint32_t* _in, int _width) {
    for (int x = 0; x < _width; ++x) _out[x] = MixStraight(_out[x], _in[x]);
}
#endif

}  // namespace

void BlendStraight(uint32_t* _target, int _targetPitchPixels, const uint32_t* _source, int _sourcePitchPixels,
                   int _width, int _height) {
    for (int y = 0; y < _height; ++y) {
        BlendRow(_target + static_cast<ptrdiff_t>(y) * _targetPitchPixels,
                 _source + static_cast<ptrdiff_t>(y) * _sourcePitchPixels, _width);
    }
}

}  // namespace engine
