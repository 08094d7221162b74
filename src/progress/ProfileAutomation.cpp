// The profile's automation command.
#include "progress/ProfileAutomation.h"

#include <charconv>

#include "engine/Automation.h"
#include "save/User.h"

namespace ProfileAutomation {

void Register(engine::Automation& _automation) {
    _automation.Register(
        "profile", [](const std::vector<std::string>& _args, const std::string&, std::string& _error) {
            int64_t stage = 0;
            const bool number =
                _args.size() == 2 &&
                std::from_chars(_args[1].data(), _args[1].data() + _args[1].size(), stage).ec == std::errc{};
            if (!number || _args[0] != "stage" || stage < 1) {
                _error = "usage: profile stage N";
                return false;
            }
            User::SetStage(stage);
            User::ResetRewardStage();
            User::Save();
            return true;
        });
}

}  // namespace ProfileAutomation
