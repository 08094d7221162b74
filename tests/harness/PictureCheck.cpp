// Picture checks by difference: the frame drawn with the node and without it.
#include "harness/PictureCheck.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace testing_support {

namespace {

// A channel that moves by less than this is noise of blending, not the node's ink.
constexpr int CHANGED = 24;
constexpr double SHARE_REACHED = 0.9;

std::optional<engine::Image> Frame(engine::Engine& _engine) {
    std::string ignored;  // the pixels stay readable even though /dev/null keeps no PNG
    _engine.Screenshot("/dev/null", ignored);
    return _engine.GetRenderer().ReadPixels();
}

double Linear(uint32_t _channel) {
    const double c = static_cast<double>(_channel & 0xFF) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t _pixel) {
    return 0.2126 * Linear(_pixel) + 0.7152 * Linear(_pixel >> 8) + 0.0722 * Linear(_pixel >> 16);
}

bool Changed(uint32_t _a, uint32_t _b) {
    for (int shift : {0, 8, 16}) {
        const int d = static_cast<int>((_a >> shift) & 0xFF) - static_cast<int>((_b >> shift) & 0xFF);
        if (std::abs(d) >= CHANGED) return true;
    }
    return false;
}

std::string Describe(const engine::Node& _node) {
    std::string text = _node.DisplayText();
    return "\"" + _node.Name() + "\"" + (text.empty() ? "" : " (" + text + ")");
}

}  // namespace

bool Ink::Overlaps(const Ink& _other) const {
    if (pixels == 0 || _other.pixels == 0) return false;
    return left <= _other.right && _other.left <= right && top <= _other.bottom && _other.top <= bottom;
}

Ink InkOf(engine::Engine& _engine, engine::Node& _node) {
    Ink ink;
    const bool wasActive = _node.IsActiveSelf();
    const auto with = Frame(_engine);
    _node.SetActive(false);
    const auto without = Frame(_engine);
    _node.SetActive(wasActive);
    if (!with || !without || with->pixels.size() != without->pixels.size()) return ink;

    std::vector<double> ratios;
    ink.left = with->width;
    ink.top = with->height;
    for (int y = 0; y < with->height; ++y) {
        for (int x = 0; x < with->width; ++x) {
            const uint32_t a = with->At(x, y), b = without->At(x, y);
            if (!Changed(a, b)) continue;
            ++ink.pixels;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            const double la = Luminance(a), lb = Luminance(b);
            ratios.push_back((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05));
        }
    }
    if (!ratios.empty()) {
        const auto at =
            ratios.begin() + static_cast<std::ptrdiff_t>((ratios.size() - 1) * (1 - SHARE_REACHED));
        std::nth_element(ratios.begin(), at, ratios.end(), std::greater<>());
        ink.contrast = *at;
    }
    return ink;
}

::testing::AssertionResult Legible(engine::Engine& _engine, engine::Node* _node, double _minContrast,
                                   int _minPixels) {
    if (_node == nullptr) return ::testing::AssertionFailure() << "no node";
    if (!_node->IsActiveInHierarchy())
        return ::testing::AssertionFailure() << Describe(*_node) << " is hidden";
    const Ink ink = InkOf(_engine, *_node);
    if (ink.pixels < _minPixels) {
        return ::testing::AssertionFailure()
               << Describe(*_node) << " shows " << ink.pixels << " pixels of its own: it is covered";
    }
    if (ink.contrast < _minContrast) {
        return ::testing::AssertionFailure()
               << Describe(*_node) << " stands out by " << ink.contrast
               << ":1 against what lies behind it, under " << _minContrast << ":1";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ApartOnScreen(engine::Engine& _engine, engine::Node* _a, engine::Node* _b) {
    if (_a == nullptr || _b == nullptr) return ::testing::AssertionFailure() << "no node";
    const Ink a = InkOf(_engine, *_a), b = InkOf(_engine, *_b);
    if (a.pixels == 0 || b.pixels == 0) {
        return ::testing::AssertionFailure()
               << (a.pixels == 0 ? Describe(*_a) : Describe(*_b)) << " draws nothing of its own";
    }
    if (a.Overlaps(b)) {
        return ::testing::AssertionFailure()
               << Describe(*_a) << " at x " << a.left << ".." << a.right << ", y " << a.top << ".."
               << a.bottom << " prints over " << Describe(*_b) << " at x " << b.left << ".." << b.right
               << ", y " << b.top << ".." << b.bottom;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
