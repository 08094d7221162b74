// Opacity pulses: AlphaChanger on listed sprites and texts, UIAlphaChanger on a whole UI group.
// Both follow lerp(min, max, sin(t / duration x pi)) and advance by the scaled frame step.
#pragma once

#include <vector>

#include "engine/Drawables.h"
#include "ui/OBJ.h"

class AlphaChanger : public OBJ {
public:
    explicit AlphaChanger(std::string _name = "AlphaChanger") : OBJ(std::move(_name)) {}
    std::string_view TypeName() const override { return "AlphaChanger"; }

    float mDuration = 1;
    float mMinAlpha = 0;
    float mMaxAlpha = 1;

    void AddSprite(engine::SpriteNode* _sprite) { mSprites.emplace_back(_sprite); }
    void AddText(engine::TextNode* _text) { mTexts.emplace_back(_text); }
    float CurrentAlpha() const { return mAlpha; }

protected:
    void OnEnable() override;
    void Update() override;
    // The opacity the pulse starts from when enabled.
    virtual float StartAlpha() const { return mMinAlpha; }
    virtual void Apply(float _alpha);
    float Step();

    float mTime = 0;
    float mAlpha = 0;

private:
    std::vector<engine::Weak<engine::SpriteNode>> mSprites;
    std::vector<engine::Weak<engine::TextNode>> mTexts;
};

class UIAlphaChanger : public AlphaChanger {
public:
    // _group: the node whose opacity pulses (this object when null).
    explicit UIAlphaChanger(engine::Node* _group = nullptr, std::string _name = "UIAlphaChanger")
        : AlphaChanger(std::move(_name)), mGroup(_group) {}
    std::string_view TypeName() const override { return "UIAlphaChanger"; }

protected:
    float StartAlpha() const override { return 1; }
    void Apply(float _alpha) override;

private:
    engine::Weak<engine::Node> mGroup;
};
