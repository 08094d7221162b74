// One house or decoration of the town.
#include "screens/town/BuildingObj.h"

#include "progress/popups/BuildingInfo.h"

#include <algorithm>
#include <cmath>

#include "engine/Drawables.h"
#include "progress/Achievement.h"
#include "progress/Item.h"
#include "progress/Npc.h"
#include "progress/Quest.h"
#include "progress/popups/PopupBuildingInfo.h"
#include "progress/popups/TutorialFlow.h"
#include "save/SaveRecord.h"
#include "save/UtilBigNumber.h"
#include "save/UtilTime.h"
#include "screens/Menu.h"
#include "screens/MenuBg.h"
#include "sound/UtilSound.h"
#include "ui/UIButton.h"
#include "ui/UITextFont.h"

namespace {

constexpr float HOUSE_W = 350, HOUSE_H = 400;
constexpr float DECO_W = 200, DECO_H = 250;
// Decorations use the house sites at this size.
constexpr float DECO_SITE_SCALE = 0.62f;
constexpr float COLLECT_BOB = 8;
const engine::Color MOONLIGHT = engine::Color::Rgb(0x9AA8D8);
const engine::Color TIMER_BG = engine::Color::Rgb(0x2B2520, 0.82f);

engine::SpriteNode* AddSite(engine::Node* _group, const char* _sprite, float _scale, float _w) {
    auto* site = _group->AddChild<engine::SpriteNode>(
        "Site", engine::SpriteStore::Get(std::string("Town/town#") + _sprite));
    site->SetPivot({0.5f, 0});
    site->SetSize(HOUSE_W * _scale, HOUSE_H * _scale);
    site->SetPosition(_w / 2, 0);
    return site;
}

}  // namespace

bool BuildingObj::ShowsPicture(eBUILDING_STATUS _status) {
    return _status == eBUILDING_STATUS::ready || _status == eBUILDING_STATUS::gathering ||
           _status == eBUILDING_STATUS::gathering_complete;
}

void BuildingObj::OnInit() {
    mImage = AddChild<engine::SpriteNode>("Image");
    mImage->SetPivot({0, 0});
    for (int i = 0; i < GROUP_CNT; ++i)
        mGroupStatus[i] = AddChild<engine::Node>("Status" + std::to_string(i));
    mButton = AddChild<UIButton>("Button");
    mButton->SetColor(engine::Color::Clear());
    mButton->SetPivot({0, 0});
    mButton->AddOnClick([this] { Click(); });
    mTimerParents[0] = AddChild<engine::Node>("TimerAnchor");
    mTimerGroup =
        mTimerParents[0]->AddChild<engine::SpriteNode>("Timer", engine::SpriteStore::RoundedRect(20));
    static_cast<engine::SpriteNode*>(mTimerGroup)->SetColor(TIMER_BG);
    mTimerGroup->SetSize(150, 44);
    mTextTime = mTimerGroup->AddChild<UITextFont>("Time");
    mTextTime->SetFontSize(28);
    mTextTime->SetBold(true);
    mTextTime->SetSize(140, 40);
}

void BuildingObj::Set(int _id, bool _night) {
    ID = _id;
    mBook = Building::GetBook(_id);
    const bool deco = IsDeco();
    const float w = deco ? DECO_W : HOUSE_W, h = deco ? DECO_H : HOUSE_H;
    SetName((deco ? "Deco" : "House") + std::to_string(_id));
    mImage->SetSprite(engine::SpriteStore::Get(BuildingInfo::PicturePath(_id, _night)));
    mImage->SetSize(w, h);
    // The tap area covers the standing part of the picture, not its empty margins.
    mButton->SetSize(w * 0.72f, h * 0.62f);
    mButton->SetPosition(w * 0.14f, h * 0.04f);
    const float scale = deco ? DECO_SITE_SCALE : 1.f;
    if (!deco) {
        // A plot not yet offered is a quiet stand of trees, so the street never shows a hole.
        const char* const trees[2] = {_id % 2 == 0 ? "deco_125" : "deco_105",
                                      _id % 3 == 0 ? "deco_105" : "deco_125"};
        for (int t = 0; t < 2; ++t) {
            auto* tree = mGroupStatus[GROUP_NONE]->AddChild<engine::SpriteNode>(
                "Tree" + std::to_string(t), engine::SpriteStore::Get(std::string("Town/town#") + trees[t]));
            tree->SetPivot({0.5f, 0});
            tree->SetSize(DECO_W * (t == 0 ? 0.85f : 0.7f), DECO_H * (t == 0 ? 0.85f : 0.7f));
            tree->SetPosition(w * (t == 0 ? 0.38f : 0.66f), t == 0 ? 6.f : 0.f);
        }
    }
    AddSite(mGroupStatus[GROUP_FOR_SALE], "site_sale", scale, w);
    AddSite(mGroupStatus[GROUP_BUILD], "site_build", scale, w);
    auto* done = AddSite(mGroupStatus[GROUP_BUILD_COMPLETE], "site_done", scale, w);
    auto* sparkle =
        done->AddChild<engine::SpriteNode>("Sparkle", engine::SpriteStore::Get("Town/town#sparkle"));
    sparkle->SetSize(44, 44);
    sparkle->SetPosition(60 * scale, 180 * scale);
    mTimerParents[0]->SetPosition(w / 2, h * (deco ? 0.62f : 0.58f));
    // The collect icon floats over the roof with the gold it holds.
    mAnimClipCollect = mGroupStatus[GROUP_COLLECT]->AddChild<engine::Node>("Collect");
    mAnimClipCollect->SetPosition(w / 2, h * 0.74f);
    auto* bubble =
        mAnimClipCollect->AddChild<engine::SpriteNode>("Icon", engine::SpriteStore::Get("Town/town#collect"));
    bubble->SetSize(96, 100);
    mTextGoodsNum = mAnimClipCollect->AddChild<UITextFont>("Num");
    mTextGoodsNum->SetFontSize(30);
    mTextGoodsNum->SetBold(true);
    mTextGoodsNum->SetOutline(2.5f, engine::Color::Rgb(0x5A3A12));
    mTextGoodsNum->SetColor(engine::Color::Rgb(0xFFE680));
    mTextGoodsNum->SetSize(160, 40);
    mTextGoodsNum->SetPosition(0, 62);
    SetGoodsNum(Building::GetCollectGold(_id));
    Refresh();
}

bool BuildingObj::Refresh() {
    if (mIsProcessBuildComplete) return false;
    const eBUILDING_STATUS status = Building::GetStatus(ID);
    mTimerGroup->SetActive(false);
    switch (status) {
        case eBUILDING_STATUS::for_sale:
            mImage->SetActive(false);
            SetStatus(GROUP_FOR_SALE);
            break;
        case eBUILDING_STATUS::build:
            mImage->SetActive(false);
            SetStatus(GROUP_BUILD);
            SetTime(0, mBook.build_time - Building::GetElapsedTime(ID));
            break;
        case eBUILDING_STATUS::build_complete:
            mImage->SetActive(false);
            SetStatus(GROUP_BUILD_COMPLETE);
            break;
        case eBUILDING_STATUS::ready:
        case eBUILDING_STATUS::gathering:
            mImage->SetActive(true);
            SetStatus(GROUP_STANDING);
            break;
        case eBUILDING_STATUS::gathering_complete:
            mImage->SetActive(true);
            SetStatus(GROUP_COLLECT);
            if (!mCollectIdle && IsActiveInHierarchy()) PlayCollectIdle();
            return true;
        default:
            mImage->SetActive(false);
            SetStatus(GROUP_NONE);
            break;
    }
    return false;
}

float BuildingObj::GetSx() const {
    return Position().x + mImage->Position().x;
}
float BuildingObj::GetCenterX() const {
    return GetSx() + 0.5f * mImage->Size().x;
}
float BuildingObj::GetLimitX() const {
    return GetSx() + mImage->Size().x;
}
engine::Node* BuildingObj::GetImgObj() const {
    return mImage;
}

void BuildingObj::SetStatus(int _status) {
    for (int i = 0; i < GROUP_CNT; ++i) mGroupStatus[i]->SetActive(i == _status);
    if (_status != GROUP_COLLECT) mCollectIdle = false;
}

int BuildingObj::ShownGroup() const {
    for (int i = 0; i < GROUP_CNT; ++i)
        if (mGroupStatus[i]->IsActiveSelf()) return i;
    return -1;
}

void BuildingObj::SetGoodsNum(int _num) {
    mTextGoodsNum->SetText("+" + Util::BigIntegerToString(_num, 1000));
}

void BuildingObj::SetTime(int _idx, int _t) {
    mTimerGroup->SetParent(mTimerParents[static_cast<size_t>(_idx)], false);
    mTimerGroup->SetPosition(mTimerGroup->Position().x, 0);
    mTimerGroup->SetActive(true);
    mTextTime->SetText(Util::SecToStr(std::max(0, _t)));
}

void BuildingObj::SetNight(bool _night) {
    // Before Set there is no picture to change (and none to read).
    if (ID == 0) return;
    const engine::Color tint = _night ? MOONLIGHT : engine::Color::White();
    if (IsDeco())
        mImage->SetColor(tint);
    else
        mImage->SetSprite(engine::SpriteStore::Get(BuildingInfo::PicturePath(ID, _night)));
    for (int g = GROUP_NONE; g <= GROUP_BUILD_COMPLETE; ++g)
        for (const auto& child : mGroupStatus[g]->Children())
            if (auto* sprite = dynamic_cast<engine::SpriteNode*>(child.get())) sprite->SetColor(tint);
}

void BuildingObj::Click() {
    const eBUILDING_STATUS status = Building::GetStatus(ID);
    switch (status) {
        case eBUILDING_STATUS::none:
            return;
        case eBUILDING_STATUS::gathering_complete: {
            Building::FinishCollect(ID);
            Quest::AddProgress(eQUEST_TYPE::collect, 1);
            Achievement::AddProgress(eACHIEVEMENT_TYPE::collect, 1);
            SaveTogether<Item, Building, Quest, Achievement>();
            Refresh();
            Util::PlaySoundEff("Sound/se_coin00", 1.0f);
            // The icon flies up from the picture once; it returns to its group when done.
            mAnimClipCollect->SetParent(mImage, false);
            mAnimClipCollect->SetActive(true);
            if (mCollectAnim != 0) StopRoutine(mCollectAnim);
            mCollectIdle = false;
            mCollectAnim = StartRoutine(ProcessCollectPop());
            if (MenuBg::Instance != nullptr) MenuBg::Instance->ShowBuildingCollectParticle(this);
            return;
        }
        case eBUILDING_STATUS::build_complete:
            BuildComplete();
            return;
        default: {
            engine::Weak<BuildingObj> self(this);
            PopupBuildingInfo::Open(ID, [self] {
                if (!self) return;
                if (Building::GetStatus(self->ID) == eBUILDING_STATUS::build_complete)
                    self->BuildComplete();
                else
                    self->Refresh();
            });
            return;
        }
    }
}

void BuildingObj::PlayCollectIdle() {
    if (mCollectAnim != 0) StopRoutine(mCollectAnim);
    mCollectIdle = true;
    mCollectAnim = StartRoutine(ProcessCollectIdle());
}

engine::Routine BuildingObj::ProcessCollectIdle() {
    // "ef_icon00": the icon bobs over the roof until the gold is taken.
    const engine::Vec2 home = mAnimClipCollect->Position();
    for (int frame = 0;; ++frame) {
        const float t = frame / 60.f;
        mAnimClipCollect->SetPosition(home.x, home.y + COLLECT_BOB * std::sin(t * 3.2f));
        mAnimClipCollect->SetScale(1 + 0.04f * std::sin(t * 6.4f));
        co_await engine::NextFrame();
    }
}

engine::Routine BuildingObj::ProcessCollectPop() {
    // "ef_icon01": a rise and fade from the picture.
    const float w = mImage->Size().x, h = mImage->Size().y;
    for (int frame = 1; frame <= 30; ++frame) {
        const float k = frame / 30.f;
        mAnimClipCollect->SetPosition(w / 2, h * 0.74f + 90 * k);
        mAnimClipCollect->SetAlpha(1 - k * k);
        mAnimClipCollect->SetScale(1 + 0.3f * k);
        co_await engine::NextFrame();
    }
    mAnimClipCollect->SetParent(mGroupStatus[GROUP_COLLECT], false);
    mAnimClipCollect->SetPosition(w / 2, h * 0.74f);
    mAnimClipCollect->SetAlpha(1);
    mAnimClipCollect->SetScale(1);
    mCollectAnim = 0;
    Refresh();
}

void BuildingObj::BuildComplete() {
    if (mIsProcessBuildComplete) return;
    StartRoutine(ProcessBuildComplete());
}

engine::Routine BuildingObj::ProcessBuildComplete() {
    if (Menu::Instance != nullptr) Menu::Instance->IsInputLock(true);
    if (MenuBg::Instance != nullptr) MenuBg::Instance->StopScroll();
    const bool deco = IsDeco();
    mImage->SetActive(false);
    mIsProcessBuildComplete = true;
    SetStatus(-1);
    if (deco)
        Building::SetStatus(ID, eBUILDING_STATUS::ready);
    else
        Building::StartCollect(ID);
    Building::Save();
    Achievement::SetProgress(eACHIEVEMENT_TYPE::build, Building::GetHaveCount(eBUILDING_TYPE::house) +
                                                           Building::GetHaveCount(eBUILDING_TYPE::deco));
    Achievement::Save();
    bool done = false;
    if (MenuBg::Instance != nullptr)
        MenuBg::Instance->ShowBuildCompleteAnim(ID, [&done] { done = true; });
    else
        done = true;
    co_await engine::Until([&done] { return done; });
    Util::PlaySoundEff("Sound/se_whistle00", 1.0f);
    if (!deco) {
        co_await engine::RealSeconds(1.0);
        // The first production period counts from the moment the house is shown.
        Building::StartCollect(ID);
    }
    Building::Save();
    Npc::CheckMission();
    mImage->SetActive(true);
    mIsProcessBuildComplete = false;
    if (Menu::Instance != nullptr) Menu::Instance->IsInputLock(false);
    if (!deco && ID > 1 && MenuBg::Instance != nullptr)
        MenuBg::Instance->AddNpc(ID);
    else if (MenuBg::Instance != nullptr)
        MenuBg::Instance->HideBuildCompleteAnim();
    Refresh();
    if (deco) TutorialFlow::OnDecoBuilt(ID);
}
