// An endless turn at AnglePerSec degrees per second, clockwise on screen unless told otherwise.
#pragma once

#include "ui/OBJ.h"

class AnimRotate : public OBJ {
public:
    explicit AnimRotate(int _anglePerSec = 90, bool _clockwise = true, std::string _name = "AnimRotate")
        : OBJ(std::move(_name)), AnglePerSec(_anglePerSec), Clockwise(_clockwise) {}
    std::string_view TypeName() const override { return "AnimRotate"; }

    int AnglePerSec;
    bool Clockwise;
    float TimeScale = 1;
    bool IsSelfUpdate = true;

    // Restarts the turn from the remembered rotation's step.
    void Begin();
    float Angle() const { return mAngle; }

protected:
    void OnInit() override { mStartRotation = Rotation(); }
    void OnStart() override;
    void OnEnable() override { Begin(); }
    void LateUpdate() override;

private:
    float mStartRotation = 0;
    float mStep = 0;
    float mAngle = 0;
};
