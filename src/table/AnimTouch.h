// The small ring and sparks that answer every touch of the table.
#pragma once

#include <array>

#include "engine/Drawables.h"
#include "ui/OBJ.h"

class AnimTouch final : public OBJ {
public:
    static constexpr int SPARK_CNT = 6;

    AnimTouch() : OBJ("AnimTouch") {}
    std::string_view TypeName() const override { return "AnimTouch"; }

    // Plays the effect at a world position.
    void Show(engine::Vec2 _world);
    void Hide();

protected:
    void OnInit() override;

private:
    engine::Routine ProcessTouch();

    engine::SpriteNode* mRing = nullptr;
    std::array<engine::SpriteNode*, SPARK_CNT> mSparks{};
    uint64_t mRoutine = 0;
};
