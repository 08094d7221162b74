// The start scene's one object: sets the platform up and goes on to the logo.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/OBJ.h"

class AppStart final : public OBJ {
public:
    AppStart() : OBJ("AppStart") {}
    std::string_view TypeName() const override { return "AppStart"; }

    // A fixed seed for the shared random source (--seed); otherwise it comes from the clock.
    static inline std::optional<uint32_t> SeedOverride;

protected:
    void OnInit() override;
};
