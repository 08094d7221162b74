// A flip-book on a sprite: frames shown in turn over one pass of m_PlayTime seconds.
#pragma once

#include <vector>

#include "engine/Drawables.h"
#include "ui/OBJ.h"

class AnimSprite : public OBJ {
public:
    // _sprite: the picture it drives (a child, or the parent's); frames in order.
    AnimSprite(engine::SpriteNode* _sprite, std::vector<engine::SpriteRef> _frames,
               std::string _name = "AnimSprite");
    std::string_view TypeName() const override { return "AnimSprite"; }

    bool m_IsAwakePlay = false;
    bool m_IsLoop = false;
    float m_TimeScale = 1;
    float m_PlayTime = 1;
    std::vector<engine::SpriteRef> m_Sprites;

    // The length of one pass, or 0 when there is nothing to play.
    float Play(float _delay = 0) { return Play(WorldPosition(), _delay); }
    float Play(engine::Vec2 _pos, float _delay);
    void Stop();
    bool IsPlaying() const { return mIsPlaying; }
    int FrameIndex() const { return mFrame; }
    engine::Color COLOR() const;
    void COLOR(engine::Color _color);

protected:
    void OnInit() override { mIsPlaying = m_IsAwakePlay; }
    void OnEnable() override;
    // How a frame is shown; the UI twin also takes the frame's natural size.
    virtual void ShowFrame(const engine::SpriteRef& _frame);
    engine::SpriteNode* Target() const { return mSprite.Get(); }

private:
    engine::Routine ProcessFrames(float _delay);

    engine::Weak<engine::SpriteNode> mSprite;
    bool mIsPlaying = false;
    int mFrame = 0;
};
