// The helpers that ask the platform: the support mail, quitting, and overlaps of screen elements.
#include <cmath>

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/Platform.h"
#include "ui/UtilPlatform.h"

std::string Util::EscapeURL(std::string_view _text) {
    std::string out;
    for (const char c : _text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += fmt::format("%{:02X}", byte);
        }
    }
    return out;
}

void Util::OpenMail(std::string_view _to, std::string_view _subject, std::string_view _body) {
    engine::Platform::OpenUrl(
        fmt::format("mailto:{}?subject={}&body={}", EscapeURL(_to), EscapeURL(_subject), EscapeURL(_body)));
}

void Util::Exit() {
    engine::Platform::Quit();
}

bool Util::IsOverlaps(const engine::Node& _t1, const engine::Node& _t2) {
    // Corner at the pivot's world position, size scaled by the world scale; the pivot is ignored.
    const auto rect = [](const engine::Node& _node) {
        const auto world = _node.WorldTransform();
        const float scaleX = std::hypot(world.a, world.b);
        const float scaleY = std::hypot(world.c, world.d);
        const auto position = _node.WorldPosition();
        return engine::Rect{position.x, position.y, _node.Size().x * scaleX, _node.Size().y * scaleY};
    };
    const auto a = rect(_t1);
    const auto b = rect(_t2);
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
