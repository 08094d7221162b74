// A scale pulse between mMinScale and mMaxScale, half a duration each way.
#pragma once

#include "ui/OBJ.h"

class AnimScale : public OBJ {
public:
    explicit AnimScale(std::string _name = "AnimScale") : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "AnimScale"; }

    float mDuration = 1;
    float mMinScale = 1;
    float mMaxScale = 1.1f;

protected:
    void OnInit() override {
        mStart = mMinScale;
        mEnd = mMaxScale;
    }
    void Update() override;

private:
    float mTime = 0;
    float mStart = 1;
    float mEnd = 1.1f;
};
