// The building panel of the building popup.
#include "progress/popups/BuildingInfo.h"

#include <fmt/format.h>
#include <algorithm>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Drawables.h"
#include "save/UtilBigNumber.h"
#include "ui/UITextFont.h"
#include "ui/UiStyle.h"

namespace {
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_MINUTE = 60;
}  // namespace

int BuildingInfo::PictureIndex(int _id) {
    return _id <= Building::LAST_HOUSE_ID ? _id - 1 : _id - 69;
}

std::string BuildingInfo::CycleText(int _seconds) {
    if (_seconds < SECONDS_PER_HOUR) return fmt::format("{}m", _seconds / SECONDS_PER_MINUTE);
    return fmt::format("{}h", _seconds / SECONDS_PER_HOUR);
}

std::string BuildingInfo::Description(const Building::Book& _book, int _collectTime) {
    if (_collectTime <= 0) {
        std::string text;
        if (_book.collect_time_decrease > 0)
            text =
                fmt::format("{} {}%", Localize::Get(TextId::DECO_TIME_DECREASE), _book.collect_time_decrease);
        if (_book.collect_gold_increase > 0)
            text =
                fmt::format("{} {}%", Localize::Get(TextId::DECO_GOLD_INCREASE), _book.collect_gold_increase);
        return text;
    }
    return Localize::Format(TextId::HOUSE_PRODUCTION, CycleText(_collectTime));
}

void BuildingInfo::OnInit() {
    SetSize(UiStyle::PANEL_WIDTH - 2 * UiStyle::PADDING, 190);
    auto* well = AddChild<engine::SpriteNode>("Well", engine::SpriteStore::RoundedRect(24));
    well->SetColor(UiStyle::WELL);
    well->SetSize(Size());
    auto* iconBox = AddChild<engine::Node>("IconBox");
    iconBox->SetPosition(-Size().x / 2 + IMG_WIDTH / 2 + 16, 0);
    mImageIcon = iconBox->AddChild<engine::SpriteNode>("Icon");
    mTextName = UiStyle::AddLabel(*this, "Name", 0, 38, {90, 52}, {330, 50}, UiStyle::INK, true);
    mTextName->SetBestFit(true, 24);
    mTextDescription = UiStyle::AddLabel(*this, "Description", 0, UiStyle::SMALL_FONT, {90, -4}, {330, 60},
                                         UiStyle::INK_SOFT);
    mTextDescription->SetWrap(true);
    mImageCounterGain = AddChild<engine::Node>("Gain");
    mImageCounterGain->SetPosition(90, -60);
    auto* coin = mImageCounterGain->AddChild<engine::SpriteNode>(
        "Icon", engine::SpriteStore::Get("Town/town#goods_1"));
    coin->SetSize(48, 48);
    coin->SetPosition(-60, 0);
    mTextGain = UiStyle::AddLabel(*mImageCounterGain, "Num", 0, 34, {20, 0}, {140, 44}, UiStyle::INK, true);
}

void BuildingInfo::Set(const Building::Book& _book) {
    const bool house = _book.id <= Building::LAST_HOUSE_ID;
    mImageIcon->SetSprite(engine::SpriteStore::Get(PicturePath(_book.id, NightPictures)));
    mImageIcon->SetNativeSize();
    const engine::Vec2 natural = mImageIcon->Size();
    if (natural.x > 0 && natural.y > 0) {
        const float scale = std::min(IMG_WIDTH / natural.x, IMG_HEIGHT / natural.y);
        // The art leaves room above the roofs; the panel shows the building a little larger.
        mImageIcon->SetScale(scale);
    }
    mTextName->SetText(Localize::Get(_book.name_id));
    mTextDescription->SetText(Description(_book, Building::GetCollectTime(_book.id)));
    mImageCounterGain->SetActive(house);
    if (house) mTextGain->SetText("+" + Util::BigIntegerToString(Building::GetCollectGold(_book.id), 1000));
}

std::string BuildingInfo::PicturePath(int _id, bool _night) {
    if (_id > Building::LAST_HOUSE_ID) return "Town/town#deco_" + std::to_string(_id);
    std::string path = _night ? "Town/houses_night#house_" : "Town/houses_day#house_";
    path += std::to_string(_id);
    if (_night) path += "_night";
    return path;
}
