// The town screen ("Menu" scene): the town, the stage strip, the currency bar and the buttons that
// open the game's popups; the checks it runs on arrival and once a second.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/OBJ.h"

namespace engine {
class SpriteNode;
}
class MenuBg;
class StagePanel;
class UIButton;
class UITextFont;

class Menu final : public WND {
public:
    static constexpr const char* TOWN_MUSIC = "bgm_town00";
    static constexpr float STAGE_REWARD_WAIT = 0.1f;

    Menu() : WND("Menu") {}
    std::string_view TypeName() const override { return "Menu"; }

    static inline Menu* Instance = nullptr;

    bool IsStageReward = false;
    void IsInputLock(bool _lock);
    bool InputLocked() const;
    engine::Node* ButtonTheme() const { return mButtonTheme; }

    void ClickBack() override;
    // The keyboard (MenuKeys.cpp): Enter plays the centred stage, Left and Right move the strip.
    void ClickAccept() override;
    bool OnKey(const engine::KeyPress& _key) override;
    void ClickCollectAll();
    void ClickFreeSpin();
    void ClickMoreGame();
    void ClickShop();
    void ClickTheme();
    void ClickStats();
    void ClickMission();
    void ClickSetting();
    void ClickLeaderboard();
    void ClickAchievement();

    void GameStart(int64_t _stage);
    void Refresh();
    void UpdateTimer();
    // The tutorial and townsfolk hint check.
    void CheckTutorialNpc();

    // The win-rate and streak texts for given statistics.
    static std::string WinRateText(const std::string& _label, int64_t _playCount, int64_t _wins);
    static int64_t ShownStreak(int64_t _storedStreak);

    // For the screen and checks.
    MenuBg* GetMenuBg() const { return mMenuBg; }
    StagePanel* GetStagePanel() const { return mStagePanel; }
    UITextFont* TextWinRate() const { return mTextWinRate; }
    UITextFont* TextWinStreak() const { return mTextWinStreak; }
    engine::Node* CollectAllLock() const { return mCollectAllLock; }
    engine::Node* CollectAllNew() const { return mCollectAllNew; }

protected:
    void OnInit() override;
    void OnFree() override;
    // Also at quit, when OnFree does not run: the slot never outlives the object.
    void OnDestroy() override;
    void OnQuit() override;
    void OnStart() override;
    void OnApplicationPause(bool _paused) override;

private:
    void BuildButtons(engine::Node& _canvas);
    UIButton* AddRoundButton(engine::Node& _parent, const std::string& _name, const std::string& _icon,
                             int _textId, engine::Vec2 _pos, float _labelWidth);
    void OnCollectAll(int _cnt, const std::string& _gold);
    void RefreshCollectAll(bool _ready);
    void ListenTimer();
    engine::Routine ProcessStageReward();
    engine::Routine ProcessOpenNpc();

    MenuBg* mMenuBg = nullptr;
    StagePanel* mStagePanel = nullptr;
    engine::Node* mCollectAllLock = nullptr;
    engine::Node* mCollectAllNew = nullptr;
    UITextFont* mTextWinRate = nullptr;
    UITextFont* mTextWinStreak = nullptr;
    engine::SpriteNode* mInputLock = nullptr;
    engine::Node* mNewIconSpin = nullptr;
    engine::Node* mNewIconTheme = nullptr;
    engine::Node* mNewIconMission = nullptr;
    engine::Node* mButtonTheme = nullptr;
};
