// A picture that exists once per language: it shows the current language's version of itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/Drawables.h"
#include "engine/Texture.h"
#include "ui/OBJ.h"

// Placed as a child of the picture it localizes. Every language folder ("Localize/en/",
// "Localize/ko/", ...) holds pictures of the same names.
class LocalizeImage : public OBJ {
public:
    // The picture _name from the folder of the loaded language; Korean, Japanese and both Chinese
    // have their own folders, every other language uses the English one.
    static engine::SpriteRef GetSprite(std::string_view _name);
    static std::string SpritePath(std::string_view _name);

    explicit LocalizeImage(std::string _spriteName, std::string _name = "LocalizeImage");
    std::string_view TypeName() const override { return "LocalizeImage"; }

    // The picture becomes this language's version and takes its natural size.
    void Refresh();
    const std::string& SpriteName() const { return mSpriteName; }

protected:
    void OnInit() override;
    void OnFree() override;
    void OnStart() override;

private:
    std::string mSpriteName;
};
