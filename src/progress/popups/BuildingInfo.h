// The building panel of the building popup: icon, name, what it does and what it yields.
#pragma once

#include "progress/Building.h"
#include "ui/OBJ.h"

namespace engine {
class SpriteNode;
}
class UITextFont;

class BuildingInfo final : public OBJ {
public:
    static constexpr float IMG_WIDTH = 169.0f;
    static constexpr float IMG_HEIGHT = 134.0f;
    static constexpr int DECO_SINDEX = 32;

    BuildingInfo() : OBJ("BuildingInfo") {}
    std::string_view TypeName() const override { return "BuildingInfo"; }

    void Set(const Building::Book& _book);
    // The description of a building: a house's cycle, a decoration's bonus.
    static std::string Description(const Building::Book& _book, int _collectTime);
    // The cycle as the description writes it: whole minutes under an hour, else whole hours.
    static std::string CycleText(int _seconds);
    // The picture index of a building id: houses from 0, decorations from DECO_SINDEX.
    static int PictureIndex(int _id);
    // The picture of building _id: by night a house has its own, in the night set of sheets.
    static std::string PicturePath(int _id, bool _night);
    // The town shows its night pictures: the panel shows a house as the street does. The town sets
    // it as its time of day changes.
    static inline bool NightPictures = false;

    UITextFont* TextName() const { return mTextName; }
    UITextFont* TextDescription() const { return mTextDescription; }
    engine::Node* CounterGain() const { return mImageCounterGain; }
    UITextFont* TextGain() const { return mTextGain; }

protected:
    void OnInit() override;

private:
    engine::SpriteNode* mImageIcon = nullptr;
    UITextFont* mTextName = nullptr;
    UITextFont* mTextDescription = nullptr;
    engine::Node* mImageCounterGain = nullptr;
    UITextFont* mTextGain = nullptr;
};
