// Frame-to-frame change of the drawn picture.
#include "engine/Damage.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect PixelRect::Union(const PixelRect& _o) const {
    if (Empty()) return _o;
    if (_o.Empty()) return *this;
    return {std::min(x0, _o.x0), std::min(y0, _o.y0), std::max(x1, _o.x1), std::max(y1, _o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& _o) const {
    PixelRect r{std::max(x0, _o.x0), std::max(y0, _o.y0), std::min(x1, _o.x1), std::min(y1, _o.y1)};
    return r.Empty() ? PixelRect{} : r;
}

PixelRect CommandBounds(const DrawCommand& _command, const OutputMapping& _map) {
    float minX = _command.v[0].pos.x, maxX = minX, minY = _command.v[0].pos.y, maxY = minY;
    for (const auto& v : _command.v) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
        minY = std::min(minY, v.pos.y);
        maxY = std::max(maxY, v.pos.y);
    }
    auto out = [&](float _x0, float _y0, float _x1, float _y1) {
        return PixelRect{static_cast<int>(std::floor(_x0 * _map.scale + _map.offsetX)) - 1,
                         static_cast<int>(std::floor(_y0 * _map.scale + _map.offsetY)) - 1,
                         static_cast<int>(std::ceil(_x1 * _map.scale + _map.offsetX)) + 1,
                         static_cast<int>(std::ceil(_y1 * _map.scale + _map.offsetY)) + 1};
    };
    PixelRect bounds = out(minX, minY, maxX, maxY).Intersect({0, 0, _map.width, _map.height});
    if (_command.clipped) {
        bounds = bounds.Intersect(out(_command.clip.x, _command.clip.y, _command.clip.x + _command.clip.w,
                                      _command.clip.y + _command.clip.h));
    }
    return bounds;
}

bool IsUpright(const DrawCommand& _command) {
    const Vertex* v = _command.v;
    return v[0].pos.y == v[1].pos.y && v[1].pos.x == v[2].pos.x && v[2].pos.y == v[3].pos.y &&
           v[3].pos.x == v[0].pos.x;
}

PixelRect UprightPixels(const DrawCommand& _command, const OutputMapping& _map) {
    const Vertex* v = _command.v;
    auto at = [](float _v, float _scale, float _offset) {
        return static_cast<int>(std::lround(_v * _scale + _offset));
    };
    return {at(std::min(v[0].pos.x, v[1].pos.x), _map.scale, _map.offsetX),
            at(std::min(v[0].pos.y, v[3].pos.y), _map.scale, _map.offsetY),
            at(std::max(v[0].pos.x, v[1].pos.x), _map.scale, _map.offsetX),
            at(std::max(v[0].pos.y, v[3].pos.y), _map.scale, _map.offsetY)};
}

bool DamageTracker::Seen::SameAs(const Seen& _o) const {
    if (texture != _o.texture || clipped != _o.clipped || (clipped && !(clip == _o.clip))) return false;
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = _o.v[i];
        if (!(a.pos == b.pos) || !(a.uv == b.uv) || !(a.color == b.color)) return false;
    }
    return true;
}

PixelRect DamageTracker::Update(const std::vector<DrawCommand>& _commands, const OutputMapping& _map) {
    mNext.clear();
    mNext.reserve(_commands.size());
    for (const auto& c : _commands) {
        Seen s;
        s.texture = c.texture != nullptr ? c.texture->Id() : 0;
        std::copy(std::begin(c.v), std::end(c.v), std::begin(s.v));
        if (mSnapsUpright && IsUpright(c)) {
            // Compared where the back end draws them.
            for (auto& v : s.v) {
                v.pos = {std::round(v.pos.x * _map.scale + _map.offsetX),
                         std::round(v.pos.y * _map.scale + _map.offsetY)};
            }
        }
        s.clipped = c.clipped;
        s.clip = c.clip;
        s.bounds = CommandBounds(c, _map);
        mNext.push_back(s);
    }
    const PixelRect whole{0, 0, _map.width, _map.height};
    PixelRect damage;
    mHead = 0;
    if (!mValid || !(_map == mMap)) {
        damage = whole;
    } else {
        const size_t shorter = std::min(mLast.size(), mNext.size());
        size_t head = 0;
        while (head < shorter && mLast[head].SameAs(mNext[head])) ++head;
        size_t tail = 0;
        while (tail < shorter - head &&
               mLast[mLast.size() - 1 - tail].SameAs(mNext[mNext.size() - 1 - tail])) {
            ++tail;
        }
        mHead = head;
        for (size_t i = head; i < mLast.size() - tail; ++i) damage = damage.Union(mLast[i].bounds);
        for (size_t i = head; i < mNext.size() - tail; ++i) damage = damage.Union(mNext[i].bounds);
    }
    std::swap(mLast, mNext);
    mMap = _map;
    mValid = true;
    return damage.Intersect(whole);
}

}  // namespace engine
