// The theme shop's row.
#include "progress/popups/ScrollItemThemeShop.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/Localize.h"
#include "data/TextId.h"
#include "progress/Item.h"
#include "progress/popups/PopupParts.h"
#include "progress/popups/PopupThemeShop.h"
#include "save/SaveRecord.h"
#include "save/User.h"
#include "sound/SndMgr.h"
#include "ui/Popup.h"
#include "ui/PopupOK.h"
#include "ui/SpriteData.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

namespace {

constexpr engine::Vec2 CARD{82, 115};
constexpr float PREVIEW_X = -(ScrollItemThemeShop::WIDTH * 0.5f - 130);
constexpr float BUTTON_W = 190;
constexpr const char* CARD_ATLAS = "Card/cards";
constexpr const char* RANK_ACE = "Card/ranks#num_1";
constexpr const char* BOARD_ATLAS = "Board/boards";
constexpr int BOARD_SPRITES_PER_THEME = 4;
constexpr int BOARD_RADIUS = 16;

// Felt colours for a board preview when the board artwork is not packaged.
engine::Color BoardSwatch(int _id) {
    static constexpr uint32_t SWATCHES[] = {0x2E7D57, 0x2F4F8F, 0x8A5A34, 0x1E2A4A,
                                            0xE7A3B8, 0xE68A4E, 0xCFDCE6, 0x8E1F2C};
    const int i = std::clamp(_id - Theme::BOARD_THEME_START_ID, 0, static_cast<int>(std::size(SWATCHES)) - 1);
    return engine::Color::Rgb(SWATCHES[i]);
}

int ThemeNumber(int _id) {
    return _id >= Theme::BOARD_THEME_START_ID ? _id - (Theme::BOARD_THEME_START_ID - 1) : _id;
}

}  // namespace

void ScrollItemThemeShop::OnInit() {
    SetSize(WIDTH, HEIGHT);
    mBody = AddChild<engine::Node>("Body");
    mBody->SetPosition(0, -(HEIGHT + 16) * 0.5f);
    PopupParts::AddCell(*mBody, "Cell", {0, 0}, {WIDTH, HEIGHT}, PopupParts::CELL, UiStyle::PANEL_EDGE);
    auto* frame = UiStyle::AddRounded(*mBody, "Preview", {230, HEIGHT - 24}, UiStyle::WELL, 20);
    frame->SetPosition(PREVIEW_X, 0);

    // Card themes: the back and the four suits fanned out, the ace's numeral in the theme's colour.
    mCardGroup = mBody->AddChild<engine::Node>("Cards");
    mCardGroup->SetPosition(PREVIEW_X, -4);
    for (int i = 0; i < CARD_PICTURE_CNT; ++i) {
        auto* card = mCardGroup->AddChild<engine::SpriteNode>("Card" + std::to_string(i));
        card->SetSize(CARD);
        const float k = static_cast<float>(i) - 2;
        card->SetPosition(k * 34, -std::abs(k) * 6);
        card->SetRotation(-k * 9);
        mImageIcons[i] = card;
    }
    auto* numeral =
        mImageIcons[1]->AddChild<engine::SpriteNode>("Numeral", engine::SpriteStore::Get(RANK_ACE));
    numeral->SetSize(28, 28);
    numeral->SetPosition(-CARD.x * 0.5f + 17, CARD.y * 0.5f - 18);
    mImageIcons[5] = numeral;
    mBoardImage =
        mBody->AddChild<engine::SpriteNode>("Board", engine::SpriteStore::RoundedRect(BOARD_RADIUS));
    mBoardImage->SetSize(206, HEIGHT - 48);
    mBoardImage->SetPosition(PREVIEW_X, 0);

    const float right = 110;
    mTextName =
        UiStyle::AddLabel(*mBody, "Name", 0, 34, {right, HEIGHT * 0.5f - 30}, {300, 46}, UiStyle::INK, true);
    mTextName->SetWrap(false);
    mTextName->SetBestFit(true, 24);
    mGroupUnlockCondition = mBody->AddChild<engine::Node>("Condition");
    mTextUnlockCondition =
        UiStyle::AddLabel(*mGroupUnlockCondition, "Text", 0, 22, {right, 30}, {330, 60}, UiStyle::INK_SOFT);
    mTextUnlockCondition->SetLineSpacing(1.0f);
    mTextUnlockCondition->SetBestFit(true, 15);

    const engine::Vec2 at{right, -HEIGHT * 0.5f + 62};
    const int texts[4] = {0, TextId::UNLOCK, TextId::USE, TextId::IN_USE};
    const UiStyle::ButtonKind kinds[4] = {UiStyle::ButtonKind::Confirm, UiStyle::ButtonKind::Confirm,
                                          UiStyle::ButtonKind::Neutral, UiStyle::ButtonKind::Neutral};
    static const char* const NAMES[4] = {"Buy", "Unlock", "Use", "InUse"};
    for (int s = 0; s < 4; ++s) {
        auto* group = mBody->AddChild<engine::Node>(NAMES[s]);
        group->SetPosition(at);
        UIButton* button = s == STATUS_BUY
                               ? PopupParts::AddPriceButton(*group, "Button", {0, 0}, BUTTON_W)
                               : UiStyle::AddButton(*group, "Button", texts[s], kinds[s], {0, 0}, BUTTON_W);
        mButtonStatus[s] = group;
        mButtons[s] = button;
    }
    PopupParts::SetButtonEnabled(*mButtons[STATUS_IN_USE], false, UiStyle::ButtonKind::Neutral);
    mButtons[STATUS_BUY]->AddOnClick([this] { ClickBuy(); });
    mButtons[STATUS_UNLOCK]->AddOnClick([this] { ClickUnlock(); });
    mButtons[STATUS_USE]->AddOnClick([this] { ClickUse(); });
}

void ScrollItemThemeShop::Set(int _id) {
    ID = _id;
    const Theme::Book book = Theme::GetBook(_id);
    mThemeType = book.etheme;
    const bool card = mThemeType == eTHEME_TYPE::card;
    mCardGroup->SetActive(card);
    mBoardImage->SetActive(!card);
    if (card) {
        const SpriteData cards = SpriteData::FromAtlas(CARD_ATLAS);
        for (int i = 0; i < CARD_PICTURE_CNT; ++i) {
            engine::SpriteRef sprite = cards.GetSprite(CARD_PICTURE_CNT * (_id - 1) + i);
            mImageIcons[i]->SetSprite(sprite);
            mImageIcons[i]->SetColor(sprite ? engine::Color::White() : UiStyle::PANEL);
        }
        const Theme::Color c = Theme::GetCardColor(_id, 1);
        mImageIcons[5]->SetColor({c.r, c.g, c.b, c.a});
    } else {
        const auto boards = engine::SpriteStore::Atlas(BOARD_ATLAS);
        const size_t first =
            static_cast<size_t>((_id - Theme::BOARD_THEME_START_ID) * BOARD_SPRITES_PER_THEME);
        engine::SpriteRef sprite = boards && first < boards->All().size() ? boards->All()[first] : nullptr;
        mBoardImage->SetSprite(sprite ? sprite : engine::SpriteStore::RoundedRect(BOARD_RADIUS));
        mBoardImage->SetColor(sprite ? engine::Color::White() : BoardSwatch(_id));
        // The drawn swatch is a rounded box like the others; artwork needs no patching.
        for (const char* seam : {"SeamV", "SeamH"})
            if (auto* bar = mBoardImage->FindChild(seam)) bar->SetActive(!sprite);
        if (!sprite) UiStyle::PatchSeams(*mBoardImage, BOARD_RADIUS);
    }
    mTextName->SetText(Localize::Get(book.name_id));
    mGroupUnlockCondition->SetActive(book.goal > 0);
    if (book.goal > 0) {
        const int64_t progress = std::min<int64_t>(Theme::GetProgress(_id), book.goal);
        mTextUnlockCondition->SetText(
            fmt::format("{}\n{}/{}", Localize::Format(book.desc_id, book.goal), progress, book.goal));
    }
    PopupParts::SetPrice(*mButtons[STATUS_BUY], book.cost_ruby);
    RefreshButtonStatus();
}

void ScrollItemThemeShop::RefreshButtonStatus() {
    if (!Theme::IsOpen(ID)) {
        ShowStatus(Theme::IsCompleteUnlockCondition(ID) ? STATUS_UNLOCK : STATUS_BUY);
        return;
    }
    const int inUse = mThemeType == eTHEME_TYPE::card ? Theme::Card() : Theme::Board();
    ShowStatus(inUse == ID ? STATUS_IN_USE : STATUS_USE);
}

void ScrollItemThemeShop::ShowStatus(int _status) {
    for (int s = 0; s < 4; ++s) mButtonStatus[s]->SetActive(s == _status);
}

int ScrollItemThemeShop::ButtonStatus() const {
    for (int s = 0; s < 4; ++s)
        if (mButtonStatus[s]->IsActiveSelf()) return s;
    return -1;
}

void ScrollItemThemeShop::ClickBuy() {
    const Theme::Book book = Theme::GetBook(ID);
    if (Theme::IsOpen(ID) || !Item::CheckCount(eITEM_TYPE::ruby, INT(book.cost_ruby), false, true, true))
        return;
    Opened(true);
    Popup::Make<PopupOK>("PopupOK")->Show(Localize::Get(TextId::GOODS_RECEIVED));
    const bool card = mThemeType == eTHEME_TYPE::card;
    User::SendEvent(card ? "buy_card" : "buy_board", "id", "L_" + std::to_string(ThemeNumber(ID)));
}

void ScrollItemThemeShop::ClickUnlock() {
    if (Theme::IsOpen(ID) || !Theme::IsCompleteUnlockCondition(ID)) return;
    Opened(false);
}

void ScrollItemThemeShop::Opened(bool _paid) {
    Theme::SetOpen(ID, true);
    if (_paid) {
        SaveTogether<Item, Theme>();
    } else {
        Theme::Save();
    }
    ShowStatus(STATUS_USE);
    SndMgr::Instance()->PlayEffOneShot(UPGRADE_SOUND, 1.0f);
    if (PopupThemeShop::Instance != nullptr) PopupThemeShop::Instance->RefreshNewIcon(mThemeType);
}

void ScrollItemThemeShop::ClickUse() {
    if (!Theme::IsOpen(ID)) return;
    if (PopupThemeShop::Instance != nullptr) PopupThemeShop::Instance->ApplyUse(mThemeType, ID);
}

bool ScrollItemThemeShop::IsConditionShown() const {
    return mGroupUnlockCondition->IsActiveSelf();
}
const std::string& ScrollItemThemeShop::ConditionText() const {
    return mTextUnlockCondition->text();
}
