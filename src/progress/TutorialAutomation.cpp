// The tutorial's automation command.
#include "progress/TutorialAutomation.h"

#include "engine/Automation.h"
#include "progress/Tutorial.h"

namespace TutorialAutomation {

void CompleteAll() {
    for (int type = 0; type < Tutorial::MAX_CNT; ++type)
        Tutorial::SetComplete(static_cast<eTUTORIAL_TYPE>(type), true);
    Tutorial::Save();
}

void Register(engine::Automation& _automation) {
    _automation.Register("tutorial",
                         [](const std::vector<std::string>& _args, const std::string&, std::string& _error) {
                             if (_args.size() != 1 || _args[0] != "done") {
                                 _error = "usage: tutorial done";
                                 return false;
                             }
                             CompleteAll();
                             return true;
                         });
}

}  // namespace TutorialAutomation
