// The platform's mail composer and quit, and the overlap of two screen elements.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace Util {

// Opens the mail composer on "mailto:{0}?subject={1}&body={2}".
void OpenMail(std::string_view _to, std::string_view _subject, std::string_view _body);
// "%20" for spaces, UTF-8 percent escapes for everything but unreserved characters.
std::string EscapeURL(std::string_view _text);
// Asks the platform to quit the application.
void Exit();
// Whether the rectangles of two screen elements overlap (shared edges do not count).
bool IsOverlaps(const engine::Node& _t1, const engine::Node& _t2);

}  // namespace Util
