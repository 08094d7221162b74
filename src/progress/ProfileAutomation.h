// The profile's automation command (`profile stage N`), for scripts that play as a returning player.
#pragma once

namespace engine {
class Automation;
}

namespace ProfileAutomation {

// `profile stage N`: the profile has reached stage N (the stages before it count as cleared), saved.
void Register(engine::Automation& _automation);

}  // namespace ProfileAutomation
