// What a node adds to the drawn picture, found by drawing the frame with and without it: whether a
// label can be read (not covered, not faint against what lies behind it) and whether two things
// print over each other. Needs an offscreen test app.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace testing_support {

struct Ink {
    // The pixels that change when the node alone is hidden, and their bounding box (picture pixels).
    int pixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    // How far those pixels stand out from what lies behind them: the luminance contrast ratio
    // (1 none, 21 black on white) that nine in ten of them reach.
    double contrast = 1;

    bool Overlaps(const Ink& _other) const;
};

Ink InkOf(engine::Engine& _engine, engine::Node& _node);

// A readable label: it shows at least _minPixels of its own and stands out by _minContrast
// (4.5 is the usual floor for body text).
::testing::AssertionResult Legible(engine::Engine& _engine, engine::Node* _node, double _minContrast = 4.5,
                                   int _minPixels = 40);
// The two print on pixels of their own: neither's ink box reaches into the other's.
::testing::AssertionResult ApartOnScreen(engine::Engine& _engine, engine::Node* _a, engine::Node* _b);

}  // namespace testing_support
