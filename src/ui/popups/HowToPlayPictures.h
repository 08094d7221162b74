// The pictures of the rules book, drawn from the card art and rounded shapes.
#pragma once

#include "engine/Node.h"

namespace HowToPlayPictures {

inline constexpr float WIDTH = 540;
inline constexpr float HEIGHT = 470;

// Builds page _page's picture (0 to 4) under _parent, centred on its origin.
void Build(engine::Node& _parent, int _page);

}  // namespace HowToPlayPictures
