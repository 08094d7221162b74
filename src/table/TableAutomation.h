// The card table's automation commands (`autoplay`), for the game's --script mode and the test harness.
#pragma once

namespace engine {
class Automation;
}

namespace TableAutomation {

// `autoplay`: waits for the deal, runs the table's auto-play until it stops.
void Register(engine::Automation& _automation);

}  // namespace TableAutomation
