// Where the screens start the tutorial's sequences: the town's check, the first deal, the result
// popup and the last decoration.
#pragma once

namespace TutorialFlow {

// The town's tutorial and townsfolk check (once a second and after the daily bonus): the first
// sequence that applies starts, and the town scrolls to what it is about.
void CheckTown();
// At the end of a new deal on the card table: true when the how-to-play sequence started.
bool OnNewDeal();
// When the result popup has appeared: true when the result sequence started (it counts as seen at once).
bool OnGameResultShown();
// After a decoration's completion show.
void OnDecoBuilt(int _id);

}  // namespace TutorialFlow
