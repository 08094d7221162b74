// The packaged font list: the right face per language, every glyph of every text present, and
// the font manager's choice and reloading.
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "LocalizeSources.h"
#include "data/FontMgr.h"
#include "data/Localize.h"
#include "engine/Errors.h"
#include "engine/ResourceStore.h"

namespace fs = std::filesystem;

namespace {

// The next code point of UTF-8 text, advancing _i; malformed bytes come back as U+FFFD.
uint32_t NextCodePoint(const std::string& _text, size_t& _i) {
    const auto byte = [&](size_t _k) { return static_cast<unsigned char>(_text[_k]); };
    const unsigned char lead = byte(_i);
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || _i + length > _text.size()) {
        ++_i;
        return 0xFFFD;
    }
    uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (byte(_i + k) & 0x3F);
    _i += length;
    return cp;
}

class FontFaces : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        mAssets = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mAssets.get());
        FontMgr::Reset();
    }
    void TearDown() override {
        FontMgr::Reset();
        engine::ResourceStore::SetMain(nullptr);
    }

    // The packaged font file of a face, opened (closed again by the deleter).
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> Open(const engine::FontFace& _face) {
        const auto file = mAssets->Find(_face.file);
        TTF_Font* font = file ? TTF_OpenFontIndex(file->c_str(), 24, _face.index) : nullptr;
        EXPECT_NE(font, nullptr) << _face.file << " face " << _face.index << " is not packaged";
        return {font, [](TTF_Font* _f) {
                    if (_f != nullptr) TTF_CloseFont(_f);
                }};
    }

    std::unique_ptr<engine::ResourceStore> mAssets;
};

}  // namespace

TEST_F(FontFaces, EachLanguageUsesItsOwnFace) {
    const FontData list = FontData::Load();
    // Noto Sans CJK keeps one face per region; the wrong one draws the other region's glyph forms.
    const std::vector<std::pair<SystemLanguage, const char*>> families = {
        {SystemLanguage::English, "Noto Sans"},
        {SystemLanguage::Korean, "Noto Sans CJK KR"},
        {SystemLanguage::Japanese, "Noto Sans CJK JP"},
        {SystemLanguage::ChineseSimplified, "Noto Sans CJK SC"},
        {SystemLanguage::ChineseTraditional, "Noto Sans CJK TC"},
    };
    for (const auto& [lang, family] : families) {
        const auto& entry = list.Get(lang);
        for (const auto* face : {&entry.font, &entry.bold}) {
            const auto font = Open(*face);
            if (!font) continue;
            EXPECT_STREQ(TTF_FontFaceFamilyName(font.get()), family)
                << Localize::CodeOf(lang) << " " << face->file;
        }
        EXPECT_GT(entry.line_spacing, 0.5f);
        EXPECT_LT(entry.line_spacing, 2.0f);
    }
}

// The guard against missing-glyph boxes: every character of every text has a glyph in the regular
// and the bold face of its language.
TEST_F(FontFaces, EveryTextHasAllItsGlyphs) {
    const FontData list = FontData::Load();
    const std::string table = localize_sources::JoinedTable();
    // The check can fail: the Latin face has no Hangul, so a Korean text in English would be caught.
    const auto latin = Open(list.Get(SystemLanguage::English).font);
    ASSERT_TRUE(latin);
    EXPECT_FALSE(TTF_GlyphIsProvided32(latin.get(), U'\uD55C'));
    for (size_t lang = 0; lang < Localize::ARR_LANGUAGE.size(); ++lang) {
        const auto& entry = list.Get(Localize::ARR_LANGUAGE[lang]);
        const auto books = Localize::ParseTable(table, static_cast<int>(lang) + 1);
        ASSERT_GT(books.size(), 300u);
        for (const auto* face : {&entry.font, &entry.bold}) {
            const auto font = Open(*face);
            if (!font) continue;
            int missing = 0;
            for (const auto& [id, text] : books) {
                for (size_t i = 0; i < text.size();) {
                    const uint32_t cp = NextCodePoint(text, i);
                    if (cp == '\n') continue;
                    if (!TTF_GlyphIsProvided32(font.get(), cp) && ++missing <= 20) {
                        ADD_FAILURE()
                            << Localize::ARR_CODE[lang] << " text " << id << ": U+" << std::hex << cp
                            << std::dec << " has no glyph in " << face->file << " face " << face->index;
                    }
                }
            }
            EXPECT_EQ(missing, 0) << Localize::ARR_CODE[lang] << " " << face->file;
        }
    }
}

TEST_F(FontFaces, SetFontReadsTheListOnlyWhenTheLanguageChanges) {
    const int before = FontMgr::LoadCount();
    FontMgr::SetFont(SystemLanguage::Korean);
    EXPECT_EQ(FontMgr::LoadCount(), before + 1);
    EXPECT_EQ(FontMgr::Current().font, (engine::FontFace{"Font/NotoSansCJK-Regular.ttc", 1}));
    EXPECT_EQ(engine::TextSystem::Main().DefaultFace(), FontMgr::Current().font);

    // The same language again hands the font out again without reading the list.
    engine::TextSystem::Main().SetDefaultFace({"Font/DejaVuSans.ttf", 0});
    FontMgr::SetFont(SystemLanguage::Korean);
    EXPECT_EQ(FontMgr::LoadCount(), before + 1);
    EXPECT_EQ(engine::TextSystem::Main().DefaultFace(), FontMgr::Current().font);

    FontMgr::SetFont(SystemLanguage::Japanese);
    EXPECT_EQ(FontMgr::LoadCount(), before + 2);
    EXPECT_EQ(FontMgr::Current().font.index, 0);

    // A language the game does not speak gets entry 0, once.
    FontMgr::SetFont(SystemLanguage::Unknown);
    FontMgr::SetFont(SystemLanguage::Unknown);
    EXPECT_EQ(FontMgr::LoadCount(), before + 3);
    EXPECT_EQ(FontMgr::Current().font, FontData::Load().mSrcs.front().font);
}

TEST(FontDataList, GetPicksTheLanguageOrEntryZero) {
    const FontData list = FontData::FromJson(R"({"mSrcs": [
        {"lang": 23, "line_spacing": 1.1, "font": {"file": "Font/a.ttc", "index": 1}, "bold": {"file": "Font/b.ttc"}},
        {"lang": 10, "line_spacing": 0.9, "font": {"file": "Font/en.ttf"}, "bold": {"file": "Font/en-b.ttf"}},
        {"lang": 22, "line_spacing": 1.2, "font": {"file": "Font/a.ttc", "index": 0}, "bold": {"file": "Font/b.ttc"}},
        {"lang": 22, "line_spacing": 1.3, "font": {"file": "Font/c.ttc"}, "bold": {"file": "Font/c.ttc"}}]})");
    // English always takes entry 0, even when another entry is marked English.
    EXPECT_EQ(list.Get(SystemLanguage::English).font.file, "Font/a.ttc");
    EXPECT_FLOAT_EQ(list.Get(SystemLanguage::Japanese).line_spacing, 1.2f);
    EXPECT_EQ(list.Get(SystemLanguage::Korean).font.index, 1);
    EXPECT_EQ(list.Get(SystemLanguage::ChineseSimplified).font.file, "Font/a.ttc");
    EXPECT_EQ(list.Get(SystemLanguage::ChineseSimplified).bold.index, 0);
}

TEST(FontDataList, MalformedListsStopTheGame) {
    const std::vector<const char*> bad = {
        "",
        "[]",
        R"({"mSrcs": []})",
        R"({"mSrcs": [{"line_spacing": 1, "font": {"file": "Font/a.ttf"}, "bold": {"file": "Font/a.ttf"}}]})",
        R"({"mSrcs": [{"lang": 10, "line_spacing": 0, "font": {"file": "Font/a.ttf"}, "bold": {"file": "Font/a.ttf"}}]})",
        R"({"mSrcs": [{"lang": 10, "line_spacing": 1, "bold": {"file": "Font/a.ttf"}}]})",
        R"({"mSrcs": [{"lang": 10, "line_spacing": 1, "font": {"file": "../etc/a.ttf"}, "bold": {"file": "Font/a.ttf"}}]})",
        R"({"mSrcs": [{"lang": 10, "line_spacing": 1, "font": {"file": "Font/a.ttf", "index": -1}, "bold": {"file": "Font/a.ttf"}}]})",
        R"({"mSrcs": [{"lang": 10, "line_spacing": 1, "font": {"file": "Font/a.ttf", "index": 4294967296}, "bold": {"file": "Font/a.ttf"}}]})",
        R"({"mSrcs": [{"lang": 4294967306, "line_spacing": 1, "font": {"file": "Font/a.ttf"}, "bold": {"file": "Font/a.ttf"}}]})",
        R"({"mSrcs": [{"lang": 10.5, "line_spacing": 1, "font": {"file": "Font/a.ttf"}, "bold": {"file": "Font/a.ttf"}}]})",
    };
    for (const char* text : bad) EXPECT_THROW(FontData::FromJson(text), engine::PackagedDataError) << text;
}
