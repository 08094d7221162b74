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
        if (!(at[i] == _o.at[i]) || !(v[i].uv == _o.v[i].uv) || !(v[i].color == _o.v[i].color)) return false;
    }
    return true;
}

bool DamageTracker::Unchanged(const Seen& _seen, const DrawCommand& _command) {
    if (_seen.texture != (_command.texture != nullptr ? _command.texture->Id() : 0) ||
        _seen.clipped != _command.clipped || (_seen.clipped && !(_seen.clip == _command.clip))) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const Vertex& a = _seen.v[i];
        const Vertex& b = _command.v[i];
        if (!(a.pos == b.pos) || !(a.uv == b.uv) || !(a.color == b.color)) return false;
    }
    return true;
}

DamageTracker::Seen DamageTracker::Look(const DrawCommand& _command) const {
    Seen s;
    s.texture = _command.texture != nullptr ? _command.texture->Id() : 0;
    std::copy(std::begin(_command.v), std::end(_command.v), std::begin(s.v));
    const bool snapped = mSnapsUpright && IsUpright(_command);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = _command.v[i].pos;
        // Compared where the back end draws them.
        s.at[i] = snapped ? Vec2{std::round(p.x * mMap.scale + mMap.offsetX),
                                 std::round(p.y * mMap.scale + mMap.offsetY)}
                          : p;
    }
    s.clipped = _command.clipped;
    s.clip = _command.clip;
    s.bounds = CommandBounds(_command, mMap);
    return s;
}

PixelRect DamageTracker::Update(const std::vector<DrawCommand>& _commands, const OutputMapping& _map) {
    const PixelRect whole{0, 0, _map.width, _map.height};
    const size_t count = _commands.size();
    mPrevious.assign(count, NONE);
    mHead = 0;
    if (!mValid || !(_map == mMap)) {
        mMap = _map;
        mValid = true;
        mLast.clear();
        mLast.reserve(count);
        for (const auto& c : _commands) mLast.push_back(Look(c));
        return whole;
    }
    // The same at the head and at the tail: a quad given as before is the same; one given
    // otherwise may still land on the same pixels, and then it is kept as now given.
    const size_t before = mLast.size();
    const size_t shorter = std::min(before, count);
    auto same = [&](size_t _old, size_t _new) {
        if (Unchanged(mLast[_old], _commands[_new])) {
            mPrevious[_new] = _old;
            return true;
        }
        Seen now = Look(_commands[_new]);
        if (!mLast[_old].SameAs(now)) return false;
        mLast[_old] = now;
        return true;
    };
    size_t head = 0;
    while (head < shorter && same(head, head)) ++head;
    size_t tail = 0;
    while (tail < shorter - head && same(before - 1 - tail, count - 1 - tail)) ++tail;
    mHead = head;
    PixelRect damage;
    for (size_t i = head; i < before - tail; ++i) damage = damage.Union(mLast[i].bounds);
    // The quads between them are new: in place when there are as many as before.
    const size_t gone = before - tail - head, added = count - tail - head;
    if (added < gone) {
        mLast.erase(mLast.begin() + static_cast<ptrdiff_t>(head + added),
                    mLast.begin() + static_cast<ptrdiff_t>(head + gone));
    } else if (added > gone) {
        mLast.insert(mLast.begin() + static_cast<ptrdiff_t>(head + gone), added - gone, Seen{});
    }
    for (size_t i = head; i < head + added; ++i) {
        mLast[i] = Look(_commands[i]);
        damage = damage.Union(mLast[i].bounds);
    }
    return damage.Intersect(whole);
}

}  // namespace engine
