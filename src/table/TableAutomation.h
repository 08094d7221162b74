// The card table's automation commands (`autoplay`, `deal`, `solver idle`), for the game's --script mode
// and the test harness.
#pragma once

namespace engine {
class Automation;
}

namespace TableAutomation {

// `autoplay`: waits for the deal, runs the table's auto-play until it stops; and the win check's commands.
void Register(engine::Automation& _automation);
// `deal FILE`: lays the table out from a deal file (the packaged form), as a test sets a position up.
// `solver idle [SECONDS]`: steps frames until the win check has answered, at most SECONDS of real time.
void RegisterWinCheck(engine::Automation& _automation);

}  // namespace TableAutomation
