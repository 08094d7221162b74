// Splits a text into the pages that fit a label's rectangle: each page takes as many characters
// as fit, and the character that would overflow starts the next page.
#pragma once

#include <string>
#include <vector>

class UITextFont;

namespace TextPages {

// The label's text is left as it was. An empty text has no pages.
std::vector<std::string> Split(UITextFont& _field, const std::string& _text);

}  // namespace TextPages
