// Pictures per language.
#include "ui/LocalizeImage.h"

#include "data/Localize.h"

engine::SpriteRef LocalizeImage::GetSprite(std::string_view _name) {
    return engine::SpriteStore::Get(SpritePath(_name));
}

std::string LocalizeImage::SpritePath(std::string_view _name) {
    const auto folder = Localize::ARR_IMAGE_FOLDER[Localize::GetLanguageIdx(Localize::Language())];
    return "Localize/" + std::string(folder) + "/" + std::string(_name);
}

LocalizeImage::LocalizeImage(std::string _spriteName, std::string _name)
    : OBJ(std::move(_name)), mSpriteName(std::move(_spriteName)) {}

void LocalizeImage::OnInit() {
    Localize::AddChangedListener(this, "Refresh", [this] { Refresh(); });
}

void LocalizeImage::OnFree() {
    Localize::RemoveChangedListener(this, "Refresh");
}

void LocalizeImage::OnStart() {
    Refresh();
}

void LocalizeImage::Refresh() {
    auto* image = dynamic_cast<engine::SpriteNode*>(Parent());
    if (image == nullptr) return;
    image->SetSprite(GetSprite(mSpriteName));
    image->SetNativeSize();
}
