// The scrolling town of the town screen.
#include "screens/MenuBg.h"

#include <algorithm>
#include <cmath>

#include "data/Localize.h"
#include "data/TextId.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Drawables.h"
#include "engine/Random.h"
#include "progress/Building.h"
#include "progress/Npc.h"
#include "progress/popups/BuildingInfo.h"
#include "progress/popups/TutorialTargets.h"
#include "screens/StripScroll.h"
#include "screens/TownTiming.h"
#include "screens/town/BuildingObj.h"
#include "screens/town/NpcObj.h"
#include "screens/town/TownEffects.h"
#include "ui/MobileUtil.h"
#include "ui/UITextFont.h"

namespace {

constexpr float HOUSE_PITCH = MenuBg::MAX_CONTENT_WIDTH / MenuBg::HOUSE_CNT;
constexpr float FIRST_HOUSE_X = 60;
constexpr float DECO_OFFSET = 284;
constexpr float GROUND_TILE_W = 512, GROUND_TILE_H = 420, ROAD_TILE_W = 512, ROAD_TILE_H = 64;
constexpr float NPC_Y = MenuBg::GROUND_Y - 96;
constexpr float SPECIAL_GAP = 30;
constexpr float NPC_SPREAD = 30;
using TownTiming::PARTICLE_SECONDS;
using TownTiming::TITLE_FADE_FRAMES;
using TownTiming::TITLE_SECONDS;
const engine::Color GROUND_DAY = engine::Color::Rgba(0xBCEA65FF);    // 188, 234, 101
const engine::Color GROUND_NIGHT = engine::Color::Rgba(0x80F1D8FF);  // 128, 241, 216
// The road and the far layers darken by night; the ground's own tint is the table's.
const engine::Color ROAD_NIGHT = engine::Color::Rgb(0x7C84A8);
const engine::Color GROUND_NIGHT_SHADE = engine::Color::Rgb(0x5A6E8C);
const char* const SCENERY[8] = {"Town/sky_day",     "Town/skydeco_day", "Town/hills_day",
                                "Town/trees_day",   "Town/sky_night",   "Town/skydeco_night",
                                "Town/hills_night", "Town/trees_night"};
const char* const HOUSE_SETS[2] = {"Town/houses_day", "Town/houses_night"};

}  // namespace

float MenuBg::HouseX(int _index) {
    // A small, fixed irregularity keeps the street from looking ruled.
    const float jitter = static_cast<float>((_index * 37) % 25 - 12);
    return FIRST_HOUSE_X + HOUSE_PITCH * static_cast<float>(_index) + jitter;
}

float MenuBg::DecoX(int _index) {
    return HouseX(_index) + DECO_OFFSET;
}

int MenuBg::GroupOf(float _centerX) {
    return std::clamp(static_cast<int>(_centerX / SCROLL_OFFSET), 0, MAX_GROUP_CNT - 1);
}

bool MenuBg::IsGroupActive(int _group, float _x) {
    const int n = static_cast<int>(_x / -SCROLL_OFFSET);
    return _group >= n - 1 && _group <= n + 1;
}

int MenuBg::SceneryForHour(int _hour) {
    return _hour < 6 || _hour > 18 ? 2 : 1;
}

std::vector<std::shared_ptr<const void>> MenuBg::PreloadArt() {
    const int scenery = SceneryForHour(engine::DateTime::FromTicks(engine::Clock::Main().LocalTicks()).hour);
    // An atlas decodes a sheet when one of its sprites is first drawn: the sheets the town will
    // show are decoded now, ahead, and those of houses not standing yet when one is built.
    const auto town = engine::SpriteStore::Atlas("Town/town");
    if (town) town->DecodeAll();
    const auto houses = engine::SpriteStore::Atlas(HOUSE_SETS[scenery - 1]);
    std::vector<bool> standing;
    int newest = 0;
    for (int id = 1; houses && id <= HOUSE_CNT; ++id) {
        const eBUILDING_STATUS status = Building::GetStatus(id);
        standing.push_back(BuildingObj::ShowsPicture(status));
        if (status > eBUILDING_STATUS::for_sale) newest = id;
    }
    // The town opens at its newest house (or at its start): the sheets of standing houses near it.
    constexpr float VIEW = 720;
    const float center = newest > 0 ? HouseX(newest - 1) + HOUSE_PITCH / 2 : VIEW / 2;
    for (int id = 1; id <= static_cast<int>(standing.size()); ++id) {
        const float left = HouseX(id - 1);
        if (standing[static_cast<size_t>(id - 1)] &&
            GapToView(left, left + HOUSE_PITCH, center, VIEW) <= HOUSE_DECODE_AHEAD) {
            const std::string path = BuildingInfo::PicturePath(id, scenery == 2);
            houses->Decode(std::string_view(path).substr(path.find('#') + 1));
        }
    }
    std::vector<std::shared_ptr<const void>> held{town, houses, engine::SpriteStore::Get("Town/ground"),
                                                  engine::SpriteStore::Get("Town/road")};
    for (int i = 0; i < THEME_OFFSET_CNT; ++i) {
        held.push_back(engine::SpriteStore::Get(SCENERY[THEME_OFFSET_CNT * (scenery - 1) + i]));
    }
    return held;
}

float MenuBg::GapToView(float _left, float _right, float _center, float _width) {
    return std::max({0.f, _left - (_center + _width / 2), (_center - _width / 2) - _right});
}

void MenuBg::KeepNearHousesDecoded() {
    // Which sheets are wanted follows only from the view and the houses; while neither changes
    // and no sheet is being read, the answer stands.
    const float width = ViewWidth();
    const HouseSheetsView view{GetX(), width, mSceneryId, engine::Node::ShapeChanges(), false};
    if (view == mHouseSheetsFor) return;
    mHouseSheetsFor = view;
    const auto houses = engine::SpriteStore::Atlas(HOUSE_SETS[mSceneryId - 1]);
    if (!houses) return;
    const float center = width / 2 - GetX();
    std::vector<char> wanted(houses->SheetCount(), 0), kept(houses->SheetCount(), 0);
    for (const BuildingObj* house : mBuildingObjs) {
        const engine::SpriteRef& sprite = house->IMG()->GetSprite();
        if (!sprite || sprite->atlas.lock() != houses) continue;
        const size_t sheet = houses->SheetOf(sprite->index);
        if (sheet >= wanted.size()) continue;
        // A house being built is about to show its picture: its sheet is decoded ahead too.
        const int group = house->ShownGroup();
        const bool shown = house->IMG()->IsActiveSelf() || group == BuildingObj::GROUP_BUILD ||
                           group == BuildingObj::GROUP_BUILD_COMPLETE;
        const float gap = GapToView(house->GetSx(), house->GetLimitX(), center, width);
        if (shown && gap <= HOUSE_DECODE_AHEAD) wanted[sheet] = 1;
        // Any house near enough keeps its sheet, shown or not: nothing drawn loses its pixels.
        if (gap <= HOUSE_LET_GO) kept[sheet] = 1;
    }
    houses->FinishDecodes();
    for (size_t sheet = 0; sheet < wanted.size(); ++sheet) {
        if (wanted[sheet])
            houses->DecodeAhead(sheet);
        else if (!kept[sheet])
            houses->ReleaseSheet(sheet);
        mHouseSheetsFor.reading = mHouseSheetsFor.reading || houses->DecodePending(sheet);
    }
}

float MenuBg::ViewWidth() const {
    return mScrollRect->Size().x > 0 ? mScrollRect->Size().x : 720.f;
}

float MenuBg::RandomBetween(float _a, float _b) const {
    return _b <= _a ? _a : engine::Random::Shared().Range(_a, _b);
}

void MenuBg::OnInit() {
    Instance = this;
    SetAnchors({0, 0}, {1, 1});
    BuildScenery();
    BuildStrip();
    RegisterTutorialTargets();
}

void MenuBg::RegisterTutorialTargets() {
    using Targets = TutorialTargets;
    Targets::Add(Targets::TOWN_BUILDINGS, this, [this](int) { return GetTutorialBuildings(); });
    Targets::Add(Targets::TOWN_NPC, this,
                 [this](int _id) { return std::vector<engine::Node*>{GetTutorialNpc(_id)}; });
    Targets::Add(Targets::TOWN_BUILD_SHOW, this, [this](int _id) {
        BuildingObj* house = GetBuildingObj(_id);
        return house != nullptr && house->IsProcessBuildComplete() ? std::vector<engine::Node*>{house}
                                                                   : std::vector<engine::Node*>{};
    });
    Targets::AddAction(Targets::TOWN_ADD_NPC, this, [this](int _id) { AddNpc(_id); });
}

void MenuBg::OnFree() {
    if (Instance == this) Instance = nullptr;
    mNpcObjs.clear();
    mListCollectParticles.clear();
}

void MenuBg::BuildScenery() {
    mImageBgs[0] = AddChild<engine::SpriteNode>("Sky");
    mImageBgs[0]->SetAnchors({0, 0}, {1, 1});
    mSkyBg = AddChild<engine::Node>("SkyBg");
    mImageBgs[1] = mSkyBg->AddChild<engine::SpriteNode>("SkyDeco");
    mImageBgs[1]->SetPivot({0, 1});
    mImageBgs[1]->SetSize(900, 640);
    mImageBgs[1]->SetPosition(-40, 600);
    mBackBg = AddChild<engine::Node>("BackBg");
    mImageBgs[2] = mBackBg->AddChild<engine::SpriteNode>("Hills");
    mImageBgs[2]->SetPivot({0, 0});
    mImageBgs[2]->SetSize(2200, 520);
    mImageBgs[2]->SetPosition(0, GROUND_Y - 110);
    mImageBgs[3] = mBackBg->AddChild<engine::SpriteNode>("Trees");
    mImageBgs[3]->SetPivot({0, 0});
    mImageBgs[3]->SetSize(2200, 300);
    mImageBgs[3]->SetPosition(0, GROUND_Y - 40);
}

void MenuBg::BuildStrip() {
    mScrollRect = AddChild<StripScroll>("ScrollRect");
    mScrollRect->SetAnchors({0, 0}, {1, 1});
    mLeft = mScrollRect->AddChild<engine::Node>("Left");
    mContent = mLeft->AddChild<engine::Node>("Content");
    mContent->SetPivot({0, 0.5f});
    mContent->SetSize(MAX_CONTENT_WIDTH + 720, 1280);
    mScrollRect->SetContent(mContent);
    mScrollRect->SetRange(-MAX_CONTENT_WIDTH, 0);
    mScrollRect->mOnValueChanged = [this] { ScrollValueChange(); };

    auto* ground = mContent->AddChild<engine::Node>("Ground");
    const int tiles = static_cast<int>(std::ceil((MAX_CONTENT_WIDTH + 960) / GROUND_TILE_W));
    // Every ground tile, then every road tile: each picture's tiles follow one another and go to
    // the screen in one batch (alternating, they cost a draw call each).
    for (int i = 0; i < tiles; ++i) {
        auto* tile = ground->AddChild<engine::SpriteNode>("Tile" + std::to_string(i),
                                                          engine::SpriteStore::Get("Town/ground"));
        tile->SetPivot({0, 1});
        tile->SetSize(GROUND_TILE_W + 1, GROUND_TILE_H);
        tile->SetPosition(-120 + GROUND_TILE_W * static_cast<float>(i), GROUND_Y + 14);
        mImageGround.push_back(tile);
    }
    for (int i = 0; i < tiles; ++i) {
        auto* road = ground->AddChild<engine::SpriteNode>("Road" + std::to_string(i),
                                                          engine::SpriteStore::Get("Town/road"));
        road->SetPivot({0, 1});
        road->SetSize(ROAD_TILE_W + 1, ROAD_TILE_H);
        road->SetPosition(-120 + ROAD_TILE_W * static_cast<float>(i), GROUND_Y - 52);
        mRoad.push_back(road);
    }
    for (int g = 0; g < MAX_GROUP_CNT; ++g)
        mDecoGroups[g] = mContent->AddChild<engine::Node>("DecoGroup" + std::to_string(g));
    for (int g = 0; g < MAX_GROUP_CNT; ++g)
        mBuildingGroups[g] = mContent->AddChild<engine::Node>("BuildingGroup" + std::to_string(g));
    const int houses = std::min(HOUSE_CNT, static_cast<int>(Building::GetIds().size() / 2));
    for (int i = 0; i < houses; ++i) {
        const float hx = HouseX(i), dx = DecoX(i);
        auto* house = mBuildingGroups[GroupOf(hx + 175)]->AddChild<BuildingObj>();
        house->SetPosition(hx, GROUND_Y - 25);
        mBuildingObjs.push_back(house);
        auto* deco = mDecoGroups[GroupOf(dx + 100)]->AddChild<BuildingObj>();
        deco->SetPosition(dx, GROUND_Y - 34);
        mDecoObjs.push_back(deco);
    }
    mDecoDummy = mContent->AddChild<engine::Node>("DecoDummy");
    mDecoDummy->SetSize(140, 160);
    mDecoDummy->SetPosition(DecoX(0) + 100, GROUND_Y + 60);
    mNpcParent = mContent->AddChild<engine::Node>("Npcs");
    mParticleParent = mContent->AddChild<engine::Node>("Particles");
    mListCollectParticles.push_back(mParticleParent->AddChild<CoinBurst>());
    mBuildComplete = mContent->AddChild<BuildCompleteShow>();

    mImageTitle = AddChild<engine::Node>("Title");
    mImageTitle->SetPosition(0, 300);
    auto* banner =
        mImageTitle->AddChild<engine::SpriteNode>("Banner", engine::SpriteStore::Get("Town/town#banner"));
    banner->SetSize(640, 200);
    auto* title = mImageTitle->AddChild<UITextFont>("Text", TextId::GAME_TITLE);
    title->SetFontSize(64);
    title->SetBold(true);
    title->SetOutline(3, engine::Color::Rgb(0x6A1E22));
    title->SetSize(500, 100);
    title->SetPosition(0, 28);
}

void MenuBg::OnStart() {
    // 1. The first coin burst is the template of the pool.
    mListCollectParticles.front()->SetActive(false);
    // 2. Buildings, and the newest house begun beyond the first screen.
    const float view = ViewWidth();
    float right = view;
    BuildingObj* focus = nullptr;
    for (size_t i = 0; i < mBuildingObjs.size(); ++i) {
        BuildingObj* house = mBuildingObjs[i];
        BuildingObj* deco = mDecoObjs[i];
        house->Set(static_cast<int>(i) + 1, mSceneryId == 2);
        deco->Set(static_cast<int>(i) + Building::DECO_START_ID, mSceneryId == 2);
        if (house->GetLimitX() > right && Building::GetStatus(house->ID) > eBUILDING_STATUS::for_sale) {
            focus = house;
            right = house->GetLimitX();
        }
        if (Building::GetStatus(deco->ID) > eBUILDING_STATUS::for_sale && deco->GetLimitX() > right)
            right = deco->GetLimitX();
    }
    // 3-5. Missions and townsfolk.
    Npc::CheckMission();
    const int c = focus != nullptr ? focus->ID : 1;
    for (int j = 0; j < Npc::MAX_BOOK_CNT(); ++j) {
        auto* npc = mNpcParent->AddChild<NpcObj>();
        npc->Root()->SetPosition(0, NPC_Y);
        npc->Set(j + 1);
        if (j < static_cast<int>(mBuildingObjs.size())) {
            const float cx = mBuildingObjs[static_cast<size_t>(j)]->GetCenterX();
            npc->SetPosX(RandomBetween(cx - NPC_SPREAD, cx + NPC_SPREAD));
        }
        mNpcObjs.push_back(npc);
    }
    // 6. The first words.
    if (Npc::GetOpenStatus(c) > 0)
        GetNpcObj(c)->StartMsgTimer(0.01f);
    else if (c >= 2)
        GetNpcObj(c - 1)->StartMsgTimer(0.01f);
    // 7-8. The special guests, then the mission timers.
    PlaceSpecialNpcs(c);
    RefreshNpcMission(0);
    RefreshNpcMission(1);
    // 9-11.
    HideBuildCompleteAnim();
    Set(mSceneryId);
    if (focus != nullptr)
        SetContentPos(focus->GetCenterX());
    else
        ScrollValueChange();
    mImageTitle->SetActive(IsShowTitle);
    if (IsShowTitle) StartRoutine(ProcessTitle());
}

void MenuBg::PlaceSpecialNpcs(int _c) {
    std::vector<int> open = Npc::GetOpenList(1);
    const int owner = Npc::GetOwnerMission(1);
    const size_t rounds = open.size();
    int c = _c;
    auto& random = engine::Random::Shared();
    for (size_t j = 0; j < rounds && !open.empty(); ++j) {
        const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(open.size())));
        int id = open[pick];
        if (j == 0 && owner >= 1) id = owner;
        std::erase(open, id);
        NpcObj* npc = GetNpcObj(id);
        if (npc == nullptr) continue;
        if (j >= 1 && random.Range(1, 101) <= 70) npc->SetActive(false);
        if (c < 1) {
            npc->SetActive(false);
            continue;
        }
        float lo = 0, hi = 0;
        if (c > 1) {
            lo = GetBuildingObj(c - 1)->GetLimitX() + SPECIAL_GAP;
            hi = GetBuildingObj(c)->GetSx() - SPECIAL_GAP;
        } else if (Building::GetStatus(Building::DECO_START_ID) >= eBUILDING_STATUS::ready) {
            lo = GetBuildingObj(1)->GetLimitX() + SPECIAL_GAP;
            hi = GetBuildingObj(2)->GetSx() - SPECIAL_GAP;
        } else {
            lo = GetBuildingObj(2)->GetLimitX() + SPECIAL_GAP;
            hi = GetBuildingObj(3)->GetSx() - SPECIAL_GAP;
        }
        npc->SetPosX(RandomBetween(std::min(lo, hi), std::max(lo, hi)));
        --c;
    }
}

engine::Routine MenuBg::ProcessTitle() {
    IsShowTitle = false;
    co_await engine::Seconds(TITLE_SECONDS);
    co_await engine::NextFrame();
    for (int k = 1; k <= TITLE_FADE_FRAMES; ++k) {
        mImageTitle->SetAlpha(1 - 0.1f * static_cast<float>(k));
        if (k == TITLE_FADE_FRAMES) mImageTitle->SetActive(false);
        co_await engine::NextFrame();
    }
}

void MenuBg::Set(int _id) {
    const bool changed = _id != mSceneryId;
    mSceneryId = _id;
    const bool night = _id == 2;
    BuildingInfo::NightPictures = night;
    for (int i = 0; i < THEME_OFFSET_CNT; ++i)
        mImageBgs[static_cast<size_t>(i)]->SetSprite(
            engine::SpriteStore::Get(SCENERY[THEME_OFFSET_CNT * (_id - 1) + i]));
    for (auto* tile : mImageGround) tile->SetColor(night ? GROUND_NIGHT * GROUND_NIGHT_SHADE : GROUND_DAY);
    for (auto* road : mRoad) road->SetColor(night ? ROAD_NIGHT : engine::Color::White());
    for (auto* b : mBuildingObjs) b->SetNight(night);
    for (auto* d : mDecoObjs) d->SetNight(night);
    for (auto* n : mNpcObjs) n->SetNight(night);
    // The set of houses no longer shown goes at the end of the frame, once nothing holds it.
    if (changed && MobileUtil::Exists()) MobileUtil::Instance()->GC();
}

float MenuBg::GetX() const {
    return mContent->Position().x;
}

void MenuBg::SetContentPos(float _cx) {
    mScrollRect->SetX(std::max(-MAX_CONTENT_WIDTH, ViewWidth() * 0.5f - _cx));
    StopScroll();
    ScrollValueChange();
}

void MenuBg::StopScroll() {
    mScrollRect->StopMovement();
}

void MenuBg::ScrollValueChange() {
    const float x = GetX();
    for (int g = 0; g < MAX_GROUP_CNT; ++g) {
        const bool active = IsGroupActive(g, x);
        mBuildingGroups[static_cast<size_t>(g)]->SetActive(active);
        mDecoGroups[static_cast<size_t>(g)]->SetActive(active);
    }
    mSkyBg->SetPosition(-ViewWidth() / 2 + SKY_PARALLAX * x, mSkyBg->Position().y);
    mBackBg->SetPosition(-ViewWidth() / 2 + BACK_PARALLAX * x, mBackBg->Position().y);
}

void MenuBg::LateUpdate() {
    // The strip's left edge follows the view's (the view widens on wide screens).
    mLeft->SetPosition(-ViewWidth() / 2, 0);
    mSkyBg->SetPosition(-ViewWidth() / 2 + SKY_PARALLAX * GetX(), mSkyBg->Position().y);
    mBackBg->SetPosition(-ViewWidth() / 2 + BACK_PARALLAX * GetX(), mBackBg->Position().y);
    KeepNearHousesDecoded();
}

bool MenuBg::RefreshBuildings() {
    bool ready = false;
    for (auto* house : mBuildingObjs) ready = house->Refresh() || ready;
    for (auto* deco : mDecoObjs) deco->Refresh();
    return ready;
}

BuildingObj* MenuBg::GetBuildingObj(int _id) const {
    return _id >= 1 && _id <= static_cast<int>(mBuildingObjs.size())
               ? mBuildingObjs[static_cast<size_t>(_id - 1)]
               : nullptr;
}

BuildingObj* MenuBg::GetDecoObj(int _id) const {
    const int i = _id - Building::DECO_START_ID;
    return i >= 0 && i < static_cast<int>(mDecoObjs.size()) ? mDecoObjs[static_cast<size_t>(i)] : nullptr;
}

NpcObj* MenuBg::GetNpcObj(int _id) const {
    return _id >= 1 && _id <= static_cast<int>(mNpcObjs.size()) ? mNpcObjs[static_cast<size_t>(_id - 1)]
                                                                : nullptr;
}

engine::Node* MenuBg::GetTutorialNpc(int _id) const {
    NpcObj* npc = GetNpcObj(_id);
    return npc != nullptr ? npc->Root() : nullptr;
}

std::vector<engine::Node*> MenuBg::GetTutorialBuildings() const {
    return {GetBuildingObj(1)->GetImgObj(), mDecoDummy, GetDecoObj(Building::DECO_START_ID)->GetImgObj()};
}

void MenuBg::AddNpc(int _id) {
    if (_id > Npc::MAX_BOOK_CNT()) return;
    Npc::SetOpenStatus(_id, Npc::OPEN_ARRIVED);
    Npc::Save();
    NpcObj* npc = GetNpcObj(_id);
    if (npc == nullptr) return;
    if (_id <= HOUSE_CNT) npc->SetPosX(GetBuildingObj(_id)->GetCenterX());
    npc->Show();
    RefreshNpcMission(npc->TYPE);
}

void MenuBg::CheckOpenNpc() {
    for (int id = HOUSE_CNT + 1; id <= Npc::MAX_BOOK_CNT(); ++id) {
        if (Npc::GetOpenStatus(id) != Npc::OPEN_MET) continue;
        AddNpc(id);
        if (NpcObj* npc = GetNpcObj(id)) SetContentPos(npc->GetPosX());
        return;
    }
}

void MenuBg::RefreshNpcMission(int _type) {
    const int owner = Npc::GetOwnerMission(_type);
    if (owner > 0)
        if (NpcObj* npc = GetNpcObj(owner)) npc->StartTimer();
}

void MenuBg::RefreshNpcScript() {
    for (auto* npc : mNpcObjs) {
        npc->ResetTownScripts();
        npc->RefreshMsg();
    }
}

void MenuBg::FinishNpcTownScript() {
    std::vector<NpcObj*> speakers;
    for (auto* npc : mNpcObjs)
        if (npc->TYPE <= 1 && Npc::GetOpenStatus(npc->ID) > 0 && npc->IsActiveInHierarchy())
            speakers.push_back(npc);
    if (speakers.empty()) return;
    NpcObj* next =
        speakers[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(speakers.size())))];
    next->StartMsgTimer(RandomBetween(3.0f, 10.0f));
}

void MenuBg::ShowBuildCompleteAnim(int _id, std::function<void()> _onFinish) {
    BuildingObj* target = _id < Building::DECO_START_ID ? GetBuildingObj(_id) : GetDecoObj(_id);
    if (target == nullptr) {
        if (_onFinish) _onFinish();
        return;
    }
    mBuildComplete->SetActive(true);
    mBuildComplete->SetParent(target, false);
    mBuildComplete->SetPosition(0, 0);
    mBuildComplete->SetAsLastSibling();
    auto* image = mBuildComplete->Image();
    image->SetSprite(target->IMG()->GetSprite());
    image->SetNativeSize();
    image->SetColor(target->IMG()->GetColor());
    const float h = image->Size().y;
    mBuildComplete->Light()->SetPosition(target->GetCenterX() - target->Position().x, h * 0.5f);
    mBuildComplete->Particles()->SetPosition(0, h * 0.5f);
    mBuildComplete->Particles()->SetActive(false);
    mBuildComplete->Light()->SetActive(false);
    const bool house = _id <= Building::LAST_HOUSE_ID;
    engine::Weak<BuildCompleteShow> show(mBuildComplete);
    mBuildComplete->Play([show, house, _onFinish] {
        if (house && show) {
            show->Light()->SetActive(true);
            show->Particles()->SetActive(true);
        }
        if (_onFinish) _onFinish();
    });
}

void MenuBg::HideBuildCompleteAnim() {
    mBuildComplete->Light()->SetActive(false);
    mBuildComplete->Stop();
    mBuildComplete->SetActive(false);
}

void MenuBg::ShowBuildingCollectParticle(BuildingObj* _target) {
    StartRoutine(ProcessCollectParticle(engine::Weak<BuildingObj>(_target)));
}

engine::Routine MenuBg::ProcessCollectParticle(engine::Weak<BuildingObj> _target) {
    co_await engine::NextFrame();
    if (!_target) co_return;
    CoinBurst* burst = nullptr;
    for (auto* p : mListCollectParticles)
        if (!p->IsActiveSelf()) {
            burst = p;
            break;
        }
    if (burst == nullptr) {
        burst = mParticleParent->AddChild<CoinBurst>();
        mListCollectParticles.push_back(burst);
    }
    burst->SetParent(_target.Get(), false);
    burst->SetPosition(0, 0);
    burst->SetActive(true);
    engine::Weak<CoinBurst> held(burst);
    co_await engine::RealSeconds(PARTICLE_SECONDS);
    if (!held) co_return;
    held->SetActive(false);
    held->SetParent(mParticleParent, false);
}

void MenuBg::OnDestroy() {
    OBJ::OnDestroy();
    TutorialTargets::Remove(this);
    if (Instance == this) Instance = nullptr;
    // Without a town the building panel shows the day's pictures; at quit too, for the next run.
    BuildingInfo::NightPictures = false;
}
