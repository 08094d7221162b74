// The settings: music and sound effects, language, draw mode, the table's options, game-services sign-in,
// cloud save and load, the rules book, a support mail, the version and the time of the last cloud save.
#pragma once

#include <array>
#include <functional>

#include "ui/Popup.h"

class UIButton;
class UITextFont;

class PopupSetting final : public Popup {
public:
    static constexpr float PANEL_HEIGHT = 1108;

    PopupSetting() : Popup("PopupSetting") {}
    std::string_view TypeName() const override { return "PopupSetting"; }
    using Popup::Show;

    // _onLocalize runs after each language change.
    void Show(std::function<void()> _onLocalize, Callback _onClose);
    void Show(bool _ani, Callback _onClose) override;

    // The music switch.
    void ClickSound();
    void ClickEffect();
    void ClickTableOptions();
    void ClickLanguage(int _dir);
    void ClickMode(int _dir);
    void ClickSave();
    void ClickLoad();
    void ClickSupport();
    void ClickLogin();
    void ClickLogout();
    void ClickHowToPlay();

    // For checks.
    const std::string& VersionText() const;
    const std::string& SaveTimeText() const;
    bool IsSaveTimeShown() const;
    bool IsSoundOnShown() const;
    bool IsEffectOnShown() const;
    bool IsDrawOneShown() const;
    bool IsLoginShown() const;
    const std::string& LanguageText() const;
    // "Android ver {0}" on Android; the desktop's name in the same form elsewhere.
    static std::string VersionFor(const std::string& _platform, const std::string& _version);

protected:
    void OnInit() override;
    void OnFree() override;

private:
    void RefreshSound();
    void RefreshMode();
    void RefreshSaveTime();
    void RefreshLogin();
    void RefreshLanguage();

    std::array<engine::Node*, 2> mSoundStatus{};
    std::array<engine::Node*, 2> mEffectStatus{};
    std::array<engine::Node*, 2> mModeStatus{};
    engine::Node* mSaveTimeGroup = nullptr;
    UITextFont* mTextSaveTime = nullptr;
    engine::Node* mLogin = nullptr;
    engine::Node* mLogout = nullptr;
    UITextFont* mTextVer = nullptr;
    UITextFont* mTextLanguage = nullptr;
    int mLangIdx = 0;
    std::function<void()> mOnLocalizeCallback;
};
