// The icon and its number.
#include "ui/ImageCounter.h"

#include "ui/UITextFont.h"

ImageCounter::ImageCounter(engine::SpriteNode* _image, engine::TextNode* _text, eALIGN _align,
                           std::string _name)
    : OBJ(std::move(_name)), mAlign(_align), mImage(_image), mText(_text) {
    // The text's pivot is its left edge, or its right edge for right alignment.
    if (_text != nullptr) {
        _text->SetPivot({_align == eALIGN::right ? 1.f : 0.f, _text->Pivot().y});
        _text->SetAlign(_align == eALIGN::right ? engine::TextAlign::Right : engine::TextAlign::Left,
                        engine::TextVAlign::Middle);
    }
}

void ImageCounter::Set(engine::SpriteRef _sprite, const std::string& _text) {
    if (auto* image = mImage.Get()) {
        image->SetSprite(std::move(_sprite));
        image->SetNativeSize();
    }
    SetText(_text);
}

void ImageCounter::SetText(const std::string& _text) {
    if (auto* text = mText.Get()) {
        if (auto* label = dynamic_cast<UITextFont*>(text)) {
            label->SetText(_text);
        } else {
            text->SetText(_text);
        }
    }
    Refresh();
}

void ImageCounter::Refresh() {
    auto* image = mImage.Get();
    auto* text = mText.Get();
    if (image == nullptr || text == nullptr) return;
    const float wI = image->Size().x * image->Scale().x;
    const float wT = text->PreferredSize().x;
    const float g = mXOffset;
    // The text's box follows its width so that its edge is where the text ends.
    text->SetSize(wT, text->Size().y);
    switch (mAlign) {
        case eALIGN::left:
            text->SetPosition(image->Position().x + 0.5f * wI + g, text->Position().y);
            break;
        case eALIGN::center: {
            const float s = -(wI + g + wT) * 0.5f;
            image->SetPosition(s + 0.5f * wI, image->Position().y);
            text->SetPosition(s + wI + g, text->Position().y);
            break;
        }
        case eALIGN::right:
            image->SetPosition(text->Position().x - wT - g - 0.5f * wI, image->Position().y);
            break;
    }
}
