// The town's tutorial and townsfolk check: which guided sequence the town starts, and where it scrolls.
#pragma once

namespace TownTutorial {

// Once a second and after the daily bonus: the first sequence that applies starts, and the town
// scrolls to what it is about.
void Check();

}  // namespace TownTutorial
