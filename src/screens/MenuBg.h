// The scrolling town of the town screen: 32 houses and 32 decorations in 9 groups along a strip,
// the townsfolk among them, the parallax sky and hills, day or night, the title and the shows.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/OBJ.h"

namespace engine {
class SpriteNode;
}
class BuildingObj;
class BuildCompleteShow;
class CoinBurst;
class NpcObj;
class StripScroll;
class UITextFont;

class MenuBg final : public OBJ {
public:
    static constexpr int THEME_OFFSET_CNT = 4;
    static constexpr float SCROLL_OFFSET = 1440.0f;
    static constexpr int MAX_GROUP_CNT = 9;
    static constexpr float MAX_CONTENT_WIDTH = 12870.0f;
    static constexpr int HOUSE_CNT = 32;
    static constexpr float SKY_PARALLAX = 0.01f;
    static constexpr float BACK_PARALLAX = 0.1f;
    // The line the houses stand on, in the town screen's units.
    static constexpr float GROUND_Y = -130;

    MenuBg() : OBJ("MenuBg") {}
    std::string_view TypeName() const override { return "MenuBg"; }

    static inline bool IsShowTitle = true;
    static inline MenuBg* Instance = nullptr;

    // The strip positions of the houses and decorations and their groups.
    static float HouseX(int _index);
    static float DecoX(int _index);
    static int GroupOf(float _centerX);
    // Groups live at strip position _x: n - 1 to n + 1 with n = _x / -1440 truncated.
    static bool IsGroupActive(int _group, float _x);
    // Day (1) from 06:00 to 18:59, night (2) otherwise.
    static int SceneryForHour(int _hour);
    // The town's pictures for the coming visit, read while the logo shows; held by the caller
    // until the town is built.
    static std::vector<std::shared_ptr<const void>> PreloadArt();
    // A house's sheet is decoded while the house stands (or is being built) within HOUSE_DECODE_AHEAD
    // of the view's edge, and let go once every house of it is HOUSE_LET_GO away: a fully built town
    // keeps a few of its eight sheets.
    static constexpr float HOUSE_DECODE_AHEAD = 720.0f;
    static constexpr float HOUSE_LET_GO = 1440.0f;
    // Strip units between [_left, _right] and the view of _width centred on _center (0: they overlap).
    static float GapToView(float _left, float _right, float _center, float _width);

    void Set(int _id);
    int SceneryId() const { return mSceneryId; }
    void SetContentPos(float _cx);
    void ScrollValueChange();
    void StopScroll();
    bool RefreshBuildings();
    BuildingObj* GetBuildingObj(int _id) const;
    BuildingObj* GetDecoObj(int _id) const;
    NpcObj* GetNpcObj(int _id) const;
    engine::Node* GetTutorialNpc(int _id) const;
    std::vector<engine::Node*> GetTutorialBuildings() const;
    void AddNpc(int _id);
    void CheckOpenNpc();
    void RefreshNpcMission(int _type);
    void RefreshNpcScript();
    void FinishNpcTownScript();
    void ShowBuildCompleteAnim(int _id, std::function<void()> _onFinish);
    void HideBuildCompleteAnim();
    void ShowBuildingCollectParticle(BuildingObj* _target);

    // For the screen and checks.
    StripScroll* Scroll() const { return mScrollRect; }
    engine::Node* Content() const { return mContent; }
    float GetX() const;
    engine::Node* BuildingGroup(int _g) const { return mBuildingGroups[static_cast<size_t>(_g)]; }
    engine::Node* DecoGroup(int _g) const { return mDecoGroups[static_cast<size_t>(_g)]; }
    engine::Node* Title() const { return mImageTitle; }
    engine::Node* SkyBg() const { return mSkyBg; }
    engine::Node* BackBg() const { return mBackBg; }
    const std::vector<NpcObj*>& Npcs() const { return mNpcObjs; }
    // Places the special townsfolk left of house _c, the mission owner first (start step 7).
    void PlaceSpecialNpcs(int _c);

protected:
    void OnInit() override;
    void OnFree() override;
    // Also at quit, when OnFree does not run: the slot never outlives the object.
    void OnDestroy() override;
    // What the tutorial points at in the street, and the arrival it asks for.
    void RegisterTutorialTargets();
    void OnStart() override;
    void LateUpdate() override;

private:
    void BuildScenery();
    void BuildStrip();
    engine::Routine ProcessTitle();
    engine::Routine ProcessCollectParticle(engine::Weak<BuildingObj> _target);
    float ViewWidth() const;
    void KeepNearHousesDecoded();
    float RandomBetween(float _a, float _b) const;

    engine::Node* mImageTitle = nullptr;
    std::array<engine::SpriteNode*, THEME_OFFSET_CNT> mImageBgs{};
    std::vector<engine::SpriteNode*> mImageGround;
    std::vector<engine::SpriteNode*> mRoad;
    engine::Node* mSkyBg = nullptr;
    engine::Node* mBackBg = nullptr;
    StripScroll* mScrollRect = nullptr;
    engine::Node* mLeft = nullptr;
    engine::Node* mContent = nullptr;
    std::array<engine::Node*, MAX_GROUP_CNT> mBuildingGroups{};
    std::array<engine::Node*, MAX_GROUP_CNT> mDecoGroups{};
    std::vector<BuildingObj*> mBuildingObjs;
    std::vector<BuildingObj*> mDecoObjs;
    engine::Node* mDecoDummy = nullptr;
    BuildCompleteShow* mBuildComplete = nullptr;
    engine::Node* mNpcParent = nullptr;
    std::vector<NpcObj*> mNpcObjs;
    engine::Node* mParticleParent = nullptr;
    std::vector<CoinBurst*> mListCollectParticles;
    int mSceneryId = 1;
    // What the houses' sheets were last sorted out for: the view, the set of pictures, the tree's
    // shape (houses shown, built or being built), and whether a sheet was still being read.
    struct HouseSheetsView {
        float x = 0, width = 0;
        int scenery = 0;
        uint64_t shape = 0;
        bool reading = true;
        bool operator==(const HouseSheetsView&) const = default;
    };
    HouseSheetsView mHouseSheetsFor;
};
