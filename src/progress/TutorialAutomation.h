// The tutorial's automation command (`tutorial done`), for scripts that play as a returning player.
#pragma once

namespace engine {
class Automation;
}

namespace TutorialAutomation {

// `tutorial done`: every tutorial sequence counts as seen, and the record is saved.
void Register(engine::Automation& _automation);
// The same, for C++ tests.
void CompleteAll();

}  // namespace TutorialAutomation
