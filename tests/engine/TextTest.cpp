// Line breaking: words, single CJK characters, and the punctuation that must stay with a neighbour;
// fonts closed for lack of use open again alike.
#include <gtest/gtest.h>

#include "engine/Platform.h"
#include "engine/Text.h"
#include "harness/TestApp.h"

namespace {
// Every byte is one unit wide; a CJK character (three bytes) is three.
float Width(std::string_view _run) {
    return static_cast<float>(_run.size());
}
}  // namespace

TEST(Text, BreaksLinesAtSpacesAndBetweenCjkCharacters) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"draw one card", 9, {"draw one", "card"}},
        {"short", 100, {"short"}},
        {"line\nbreak", 100, {"line", "break"}},
        {"\xE7\x89\x8C\xE5\xB1\x80\xE5\xBC\x80\xE5\xA7\x8B",
         6,
         {"\xE7\x89\x8C\xE5\xB1\x80", "\xE5\xBC\x80\xE5\xA7\x8B"}},
        // a full stop never starts a line: it stays with the character before it
        {"\xE7\x89\x8C\xE5\xB1\x80\xE3\x80\x82", 6, {"\xE7\x89\x8C", "\xE5\xB1\x80\xE3\x80\x82"}},
        // an opening bracket never ends a line: it goes down with the character after it
        {"\xE7\x89\x8C\xEF\xBC\x88\xE5\xB1\x80", 6, {"\xE7\x89\x8C", "\xEF\xBC\x88\xE5\xB1\x80"}},
        {"unbreakable", 4, {"unbreakable"}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::BreakLines(c.text, c.width, Width), c.lines) << c.text;
}

TEST(Platform, LocaleNamesMapToTheGamesLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "ko"}, {"ja_JP", "ja"},        {"zh_CN.UTF-8", "zh-Hans"}, {"zh_TW", "zh-Hant"},
        {"zh_HK", "zh-Hant"},  {"zh-Hant", "zh-Hant"}, {"zh-Hans-HK", "zh-Hans"},  {"kok_IN", "en"},
        {"de_DE.UTF-8", "en"}, {"C.UTF-8", "en"},
    };
    for (const auto& [locale, code] : cases)
        EXPECT_EQ(engine::Platform::LanguageFromLocale(locale), code) << locale;
}

TEST(Platform, OnlyWebAndMailAddressesAreOpened) {
    std::vector<std::string> opened;
    engine::Platform::SetUrlOpener([&](const std::string& _url) {
        opened.push_back(_url);
        return true;
    });
    EXPECT_TRUE(engine::Platform::OpenUrl("https://example.org/store?id=1"));
    EXPECT_TRUE(engine::Platform::OpenUrl("mailto:help@example.org?subject=Hi"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "-e https://x", "",
                            "https://x\n--option", "HTTPS:/x;rm"}) {
        EXPECT_FALSE(engine::Platform::OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(opened.size(), 2u);
    engine::Platform::SetUrlOpener({});
}

TEST(Text, AFontClosedForLackOfUseLaysTextOutAlikeWhenOpenedAgain) {
    testing_support::TestApp app({.offscreen = true, .startGame = false, .dataDir = {}, .clock = {}});
    auto& text = engine::TextSystem::Main();
    engine::TextStyle style;
    style.pixelSize = 20;
    style.outline = 2;
    const auto first = text.Get("Gift of the day", style);
    ASSERT_TRUE(first->texture) << "no font to draw with";
    // Many more sizes than stay open, each plain and outlined.
    for (int size = 21; size < 80; ++size) {
        engine::TextStyle other = style;
        other.pixelSize = static_cast<float>(size);
        text.Get("Gift of the day", other);
    }
    // Another colour is another block, laid out by the first size's fonts opened again.
    style.color = engine::Color::Rgb(0x336699);
    const auto again = text.Get("Gift of the day", style);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->width, first->width);
    EXPECT_EQ(again->height, first->height);
    EXPECT_TRUE(again->texture);
}
