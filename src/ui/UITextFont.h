// A text label that shows a localized text by id and always draws with the current language's font.
#pragma once

#include <string>

#include "engine/Drawables.h"

class UITextFont : public engine::TextNode {
public:
    explicit UITextFont(std::string _name = "Text", int _id = 0);
    std::string_view TypeName() const override { return "UITextFont"; }

    // The localization id; 0 or less means the text is set by code. Writing refreshes.
    int ID() const { return m_LocalizingTextID; }
    void SetID(int _id);
    // Applies the current font first, then sets the text.
    void SetText(std::string _text);
    const std::string& text() const { return Text(); }
    // The label's own line spacing; the language's factor multiplies it.
    void SetLineSpacing(float _spacing);
    // Bold labels take the language's bold face.
    void SetBold(bool _bold);
    bool IsBold() const { return mBold; }
    float preferredWidth() const { return PreferredSize().x; }
    float preferredHeight() const { return PreferredSize().y; }
    // The label's opacity; its red, green and blue stay.
    void ALPHA(float _alpha) { SetColor(GetColor().WithAlpha(_alpha)); }

    // Re-reads the text of ID (when set) and applies the current font.
    void Refresh();
    void Resume() { Refresh(); }

protected:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

private:
    void Check();

    int m_LocalizingTextID = 0;
    float mLineSpacing = 1;
    bool mBold = false;
    // What the label last took from the font manager, to know when the language moved on.
    engine::FontFace mAppliedFace;
    float mAppliedOffset = 0;
};
