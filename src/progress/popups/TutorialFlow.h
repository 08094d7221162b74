// Where the table and the town start the tutorial's sequences: the first deal, the result popup and
// the last decoration (the town's own check is screens/TownTutorial.h).
#pragma once

namespace TutorialFlow {

// At the end of a new deal on the card table: true when the how-to-play sequence started.
bool OnNewDeal();
// When the result popup has appeared: true when the result sequence started (it counts as seen at once).
bool OnGameResultShown();
// After a decoration's completion show.
void OnDecoBuilt(int _id);

}  // namespace TutorialFlow
