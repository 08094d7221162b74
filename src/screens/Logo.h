// The logo scene's object: shows the logo for at least two seconds while the town loads behind it.
#pragma once

#include <memory>

#include "engine/Scene.h"
#include "ui/OBJ.h"

class Logo final : public OBJ {
public:
    // The logo stays at least this long, in real seconds.
    static constexpr double MIN_SHOW_SECONDS = 2.0;

    Logo() : OBJ("Logo") {}
    std::string_view TypeName() const override { return "Logo"; }

protected:
    void OnInit() override;
    void OnStart() override;

private:
    engine::Routine ProcessLoadMenu();
    void Build();
};
