// The localized label.
#include "ui/UITextFont.h"

#include "data/FontMgr.h"
#include "data/Localize.h"

namespace {
constexpr const char* REFRESH = "Refresh";
}

UITextFont::UITextFont(std::string _name, int _id) : TextNode(std::move(_name)), m_LocalizingTextID(_id) {}

void UITextFont::OnCreate() {
    Localize::AddChangedListener(this, REFRESH, [this] { Refresh(); });
}

void UITextFont::OnDestroy() {
    Localize::RemoveChangedListener(this, REFRESH);
}

void UITextFont::SetID(int _id) {
    m_LocalizingTextID = _id;
    Refresh();
}

void UITextFont::SetText(std::string _text) {
    Check();
    TextNode::SetText(std::move(_text));
}

void UITextFont::SetLineSpacing(float _spacing) {
    mLineSpacing = _spacing;
    TextNode::SetLineSpacing(mLineSpacing * FontMgr::Current().line_spacing);
}

void UITextFont::SetBold(bool _bold) {
    mBold = _bold;
    mAppliedOffset = 0;  // forces the face to be taken again
    Check();
}

void UITextFont::Refresh() {
    if (m_LocalizingTextID > 0) {
        SetText(Localize::Get(m_LocalizingTextID));
    } else {
        Check();
    }
}

void UITextFont::Check() {
    // Nothing has chosen a font yet: the language of the loaded texts decides.
    if (FontMgr::Current().font.file.empty()) FontMgr::SetFont(Localize::Language());
    const auto& current = FontMgr::Current();
    const engine::FontFace& face = mBold ? current.bold : current.font;
    if (face == mAppliedFace && current.line_spacing == mAppliedOffset) return;
    mAppliedFace = face;
    mAppliedOffset = current.line_spacing;
    SetFace(face);
    TextNode::SetLineSpacing(mLineSpacing * current.line_spacing);
}
