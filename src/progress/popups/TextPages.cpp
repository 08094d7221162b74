// Paging a text by the label's own layout.
#include "progress/popups/TextPages.h"

#include "ui/UITextFont.h"

namespace TextPages {

namespace {

// Byte offsets at which UTF-8 characters start, and the end.
std::vector<size_t> CharStarts(const std::string& _text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < _text.size(); ++i)
        if ((static_cast<unsigned char>(_text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(_text.size());
    return starts;
}

bool Fits(UITextFont& _field, const std::string& _text) {
    _field.SetText(_text);
    return _field.preferredHeight() <= _field.Size().y;
}

}  // namespace

std::vector<std::string> Split(UITextFont& _field, const std::string& _text) {
    std::vector<std::string> pages;
    if (_text.empty()) return pages;
    const std::string kept = _field.text();
    const std::vector<size_t> starts = CharStarts(_text);
    const size_t chars = starts.size() - 1;
    size_t from = 0;
    while (from < chars) {
        // The longest run from `from` that still fits; at least one character per page.
        size_t lo = from + 1, hi = chars;
        if (!Fits(_field, _text.substr(starts[from], starts[hi] - starts[from]))) {
            while (lo < hi) {
                const size_t mid = (lo + hi + 1) / 2;
                if (Fits(_field, _text.substr(starts[from], starts[mid] - starts[from]))) {
                    lo = mid;
                } else {
                    hi = mid - 1;
                }
            }
        } else {
            lo = chars;
        }
        pages.push_back(_text.substr(starts[from], starts[lo] - starts[from]));
        from = lo;
    }
    _field.SetText(kept);
    return pages;
}

}  // namespace TextPages
