// A townsperson speaking: picture, name and a speech read page by page.
#pragma once

#include <string>
#include <vector>

#include "ui/Popup.h"

class UITextFont;

class PopupNpcScript final : public Popup {
public:
    // Taps within this long of showing are ignored, so a speech is not skipped by accident.
    static constexpr double TAP_GUARD_SECONDS = 0.5;

    PopupNpcScript() : Popup("PopupNpcScript") {}
    // A run may quit with a speech open, when OnFree does not run.
    ~PopupNpcScript() override {
        if (Instance == this) Instance = nullptr;
    }
    std::string_view TypeName() const override { return "PopupNpcScript"; }
    using Popup::Show;

    static inline PopupNpcScript* Instance = nullptr;
    // Real time at which the last speech was shown.
    static inline double mTime = 0;

    // _timeout > 0: taps go through to the screen and the speech closes by itself after that many
    // seconds; otherwise it stays until the player has read it to the end.
    void Show(int _id, const std::string& _text, float _timeout, Callback _onClose);
    void ClickNext() override;
    void ClickBack() override;
    // A timed line lets the keys through to the screen, as it lets taps through.
    bool TakesKeys() const override;

    int PageCount() const { return static_cast<int>(mListText.size()); }
    int PageIndex() const { return mTextIdx; }
    const std::string& ScriptText() const;
    const std::string& NameText() const;

protected:
    void OnInit() override;
    void OnFree() override;

private:
    void Close();

    engine::SpriteNode* mImageGamma = nullptr;
    engine::SpriteNode* mImageBody = nullptr;
    UITextFont* mTextName = nullptr;
    UITextFont* mTextScript = nullptr;
    engine::Node* mNextMark = nullptr;
    std::vector<std::string> mListText;
    int mTextIdx = 0;
    engine::CallId mTimeoutCall = 0;
};
