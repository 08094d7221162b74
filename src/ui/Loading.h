// Scene changes: every one of them empties the back-key stack first.
#pragma once

#include <string>

#include "ui/OBJ.h"

class Loading : public WND {
public:
    Loading() : WND("Loading") {}
    std::string_view TypeName() const override { return "Loading"; }

    // Empties the back-key stack, then loads the scene in place of the current one.
    static void LoadScene(const std::string& _scene);
};
