// The localization table's content in all five languages, its reader, languages and listeners.
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>

#include <fmt/args.h>
#include <gtest/gtest.h>

#include "LocalizeSources.h"
#include "data/CSVReader.h"
#include "data/DataMgr.h"
#include "data/FontMgr.h"
#include "data/Localize.h"
#include "data/TextId.h"
#include "data/UtilCrypto.h"
#include "engine/Errors.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "harness/TempDir.h"
#include "ui/LocalizeImage.h"

namespace fs = std::filesystem;

namespace {

constexpr int LANGUAGE_COUNT = static_cast<int>(Localize::ARR_LANGUAGE.size());

// Column c (1..5) of the joined sources.
std::map<int32_t, std::string> SourceColumn(int _column) {
    return Localize::ParseTable(localize_sources::JoinedTable(), _column, "assets/localize");
}

std::set<std::string> Placeholders(const std::string& _text) {
    static const std::regex placeholder(R"(\{\d+(:[^}]*)?\})");
    std::set<std::string> found;
    for (std::sregex_iterator it(_text.begin(), _text.end(), placeholder), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

}  // namespace

// --- content ---

TEST(LocalizeContent, EveryIdTheGameNamesHasTextInEveryLanguage) {
    const auto used = localize_sources::UsedIds();
    ASSERT_GT(used.size(), 100u)
        << "the id collection found almost nothing; is the source tree where it was?";
    for (int column = 1; column <= LANGUAGE_COUNT; ++column) {
        const auto books = SourceColumn(column);
        for (const auto& [id, where] : used) {
            const auto it = books.find(id);
            EXPECT_TRUE(it != books.end() && !it->second.empty())
                << "text " << id << " (" << where << ") is missing or empty in "
                << Localize::ARR_CODE[column - 1];
        }
    }
}

TEST(LocalizeContent, EveryLineHasAllFiveLanguages) {
    std::vector<std::map<int32_t, std::string>> columns;
    for (int column = 1; column <= LANGUAGE_COUNT; ++column) columns.push_back(SourceColumn(column));
    ASSERT_GT(columns[0].size(), 300u);
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
        EXPECT_EQ(columns[lang].size(), columns[0].size()) << Localize::ARR_CODE[lang];
        for (const auto& [id, text] : columns[lang]) {
            EXPECT_FALSE(text.empty()) << "text " << id << " is empty in " << Localize::ARR_CODE[lang];
            EXPECT_TRUE(columns[0].count(id)) << "text " << id << " has no English";
        }
    }
    // A cell too many means a comma outside quotes split a text in two.
    const std::string table = localize_sources::JoinedTable();
    for (const auto line : CSVReader::SplitLines(table)) {
        const auto cells = CSVReader::SplitCells(line);
        if (!CSVReader::ParseInteger<int32_t>(CSVReader::TrimBlanks(cells[0]))) continue;
        EXPECT_EQ(cells.size(), 1u + LANGUAGE_COUNT) << line;
    }
}

TEST(LocalizeContent, PlaceholdersAgreeAcrossLanguagesAndFormat) {
    std::vector<std::map<int32_t, std::string>> columns;
    for (int column = 1; column <= LANGUAGE_COUNT; ++column) columns.push_back(SourceColumn(column));
    for (const auto& [id, english] : columns[0]) {
        const auto expected = Placeholders(english);
        for (int lang = 0; lang < LANGUAGE_COUNT; ++lang) {
            const auto it = columns[lang].find(id);
            if (it == columns[lang].end()) continue;  // reported by EveryLineHasAllFiveLanguages
            EXPECT_EQ(Placeholders(it->second), expected)
                << "text " << id << " in " << Localize::ARR_CODE[lang] << ": \"" << it->second << "\"";
            // Filled with as many values as it names, it must be a valid format.
            fmt::dynamic_format_arg_store<fmt::format_context> args;
            for (size_t i = 0; i < expected.size(); ++i) args.push_back(7);
            EXPECT_NO_THROW(static_cast<void>(fmt::vformat(it->second, args)))
                << "text " << id << " in " << Localize::ARR_CODE[lang] << " is not a valid format";
        }
    }
}

TEST(LocalizeContent, StatisticsLabelsAreOneLineEach) {
    // The statistics popup joins the labels with line breaks beside a column of values.
    for (int column = 1; column <= LANGUAGE_COUNT; ++column) {
        const auto books = SourceColumn(column);
        for (int32_t id = TextId::STATS_LABEL_FIRST; id <= TextId::STATS_LABEL_LAST; ++id) {
            const auto it = books.find(id);
            ASSERT_NE(it, books.end());
            EXPECT_EQ(it->second.find('\n'), std::string::npos)
                << "text " << id << " in " << Localize::ARR_CODE[column - 1];
        }
    }
}

TEST(LocalizeContent, LanguageNameIsEachLanguagesOwn) {
    const std::array<std::string, 5> names = {"English", "한국어", "日本語", "简体中文", "繁體中文"};
    for (int column = 1; column <= LANGUAGE_COUNT; ++column) {
        EXPECT_EQ(SourceColumn(column).at(TextId::LANGUAGE_NAME), names[column - 1]);
    }
}

// --- the packaged table ---

TEST(LocalizePackaged, BuildShipsTheSourcesSealed) {
    engine::ResourceStore assets(CARDHAVEN_ASSET_DIR);
    engine::ResourceStore::SetMain(&assets);
    engine::Settings::Reload();
    const std::string packaged = DataMgr::LoadFile(Localize::FILE_NAME);
    EXPECT_FALSE(packaged.empty())
        << "no sealed " << DataMgr::AssetPath(Localize::FILE_NAME)
        << " in the build's assets: the data tool must seal assets/localize/*.csv as \""
        << Localize::FILE_NAME << "\"";
    if (!packaged.empty()) {
        for (int column = 1; column <= LANGUAGE_COUNT; ++column) {
            EXPECT_EQ(Localize::ParseTable(packaged, column), SourceColumn(column))
                << Localize::ARR_CODE[column - 1];
        }
    }
    engine::ResourceStore::SetMain(nullptr);
}

// --- reading a table ---

TEST(LocalizeParse, ReadsTheColumnOfEachLine) {
    struct Case {
        const char* name;
        std::string text;
        int column;
        std::map<int32_t, std::string> expected;
    };
    const std::vector<Case> cases = {
        {"headings are never read", "7,x\n8,y\n1,a", 1, {{1, "a"}}},
        {"two lines are headings only", "id,en\nid,en", 1, {}},
        {"empty text", "", 1, {}},
        {"the language's column", "id,en,ko\nid,en,ko\n1,one,하나", 2, {{1, "하나"}}},
        {"escape and quotes",
         "h\nh\n1,\"two\\nlines\"\n2,\"a, b\"\n3,say \"\"hi\"\"",
         1,
         {{1, "two\nlines"}, {2, "a, b"}, {3, "say hi"}}},
        {"blanks, tabs and a carriage return trimmed", "h\nh\n1,  \tpadded \r", 1, {{1, "padded"}}},
        {"blanks around the id", "h\nh\n  42 ,x", 1, {{42, "x"}}},
        {"other backslashes stay", "h\nh\n1,a\\b", 1, {{1, "a\\b"}}},
        {"lines without a number skipped", "h\nh\n# note\n\nid,en\n1,a\n", 1, {{1, "a"}}},
        {"a comma in quotes does not split", "h\nh\n1,\"x,y\",z", 2, {{1, "z"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localize::ParseTable(c.text, c.column), c.expected) << c.name;
    }
}

TEST(LocalizeParse, RepeatedIdOrShortLineIsMalformed) {
    EXPECT_THROW(Localize::ParseTable("h\nh\n1,a\n1,b", 1), engine::PackagedDataError);
    EXPECT_THROW(Localize::ParseTable("h\nh\n1,a,b\n2,c", 2), engine::PackagedDataError);
    try {
        Localize::ParseTable("h\nh\n1,a\n2,b\n1,c", 1, "localize");
        ADD_FAILURE() << "no error";
    } catch (const engine::PackagedDataError& error) {
        EXPECT_STREQ(error.what(), "localize:5: text 1 is listed twice");
    }
}

// --- languages ---

TEST(LocalizeLanguage, IndexCodesAndSteps) {
    EXPECT_EQ(Localize::GetLanguageIdx(SystemLanguage::English), 0);
    EXPECT_EQ(Localize::GetLanguageIdx(SystemLanguage::ChineseTraditional), 4);
    EXPECT_EQ(Localize::GetLanguageIdx(SystemLanguage::Unknown), 0);
    EXPECT_EQ(Localize::GetLanguageIdx(static_cast<SystemLanguage>(7)), 0);

    EXPECT_EQ(Localize::StepLanguage(SystemLanguage::ChineseTraditional, +1), SystemLanguage::English);
    EXPECT_EQ(Localize::StepLanguage(SystemLanguage::English, -1), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Localize::StepLanguage(SystemLanguage::Korean, +1), SystemLanguage::Japanese);

    for (size_t i = 0; i < Localize::ARR_LANGUAGE.size(); ++i) {
        EXPECT_EQ(Localize::FromCode(Localize::ARR_CODE[i]), Localize::ARR_LANGUAGE[i]);
        EXPECT_EQ(Localize::CodeOf(Localize::ARR_LANGUAGE[i]), Localize::ARR_CODE[i]);
    }
    EXPECT_EQ(Localize::FromCode("zh"), std::nullopt);
    EXPECT_EQ(Localize::FromCode("EN"), std::nullopt);
}

// --- loading, changing the language, listeners ---

// A packaged asset folder of its own: the settings, the font list and a small sealed table.
class LocalizeRuntime : public ::testing::Test {
protected:
    static constexpr const char* TABLE =
        "id,English,한국어,日本語,简体中文,繁體中文\n"
        "id,en,ko,ja,zh-Hans,zh-Hant\n"
        "1,OK,확인,OK,确定,確定\n"
        "2,\"Stage {0}, again\",스테이지 {0},ステージ {0},第{0}关,第{0}關\n";

    void SetUp() override {
        for (const char* file : {"Config/settings.json", "Font/FontData.json"}) {
            fs::create_directories((mDir / file).parent_path());
            fs::copy_file(fs::path(CARDHAVEN_ASSET_DIR) / file, mDir / file);
        }
        mAssets = std::make_unique<engine::ResourceStore>(mDir.Path());
        engine::ResourceStore::SetMain(mAssets.get());
        engine::Settings::Reload();
        Localize::ClearBook();
        FontMgr::Reset();
    }

    void TearDown() override {
        Localize::ClearBook();
        FontMgr::Reset();
        engine::ResourceStore::SetMain(nullptr);
        engine::Settings::Reload();
    }

    void Package(const std::string& _table) {
        const std::string digest = Util::Md5Sum(Localize::FILE_NAME);
        fs::create_directories(mDir / "Data");
        std::ofstream(mDir / "Data" / digest, std::ios::binary) << DataMgr::Encrypt(digest, _table);
    }

    testing_support::TempDir mDir;
    std::unique_ptr<engine::ResourceStore> mAssets;
};

TEST_F(LocalizeRuntime, TextsFollowTheLanguageWithoutARestart) {
    Package(TABLE);
    Localize::ApplyLanguage(SystemLanguage::Korean);
    EXPECT_EQ(Localize::Get(1), "확인");
    EXPECT_EQ(Localize::Format(2, 12), "스테이지 12");
    EXPECT_EQ(Localize::Get(3), "");

    Localize::ApplyLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Localize::Get(1), "確定");
    EXPECT_EQ(FontMgr::Current().font.index, 3);

    Localize::ApplyLanguage(SystemLanguage::Unknown);
    EXPECT_EQ(Localize::Language(), SystemLanguage::English);
    EXPECT_EQ(Localize::Format(2, 5), "Stage 5, again");
}

TEST_F(LocalizeRuntime, TableLoadsOnlyIntoAnEmptyBook) {
    Package(TABLE);
    Localize::GetBooks(SystemLanguage::Japanese);
    EXPECT_EQ(Localize::GetBooks(SystemLanguage::Korean).at(2), "ステージ {0}");
    Localize::ClearBook();
    EXPECT_EQ(Localize::GetBooks(SystemLanguage::Korean).at(2), "스테이지 {0}");
}

TEST_F(LocalizeRuntime, MissingTableReadsAsEmptyTexts) {
    Localize::ApplyLanguage(SystemLanguage::Japanese);
    EXPECT_TRUE(Localize::GetBooks(SystemLanguage::Japanese).empty());
    EXPECT_EQ(Localize::Get(TextId::OK), "");
}

TEST_F(LocalizeRuntime, MalformedFormatNamesTheText) {
    Package("h\nh\n5,Stage {0\n");
    Localize::ApplyLanguage(SystemLanguage::English);
    EXPECT_THROW(Localize::Format(5, 1), engine::PackagedDataError);
}

TEST_F(LocalizeRuntime, ListenersRunInOrderOnceEachAndCanLeave) {
    Package(TABLE);
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;
    Localize::AddChangedListener(&a, "Refresh", [&] { calls.push_back("a:" + Localize::Get(1)); });
    Localize::AddChangedListener(&b, "Refresh", [&] {
        calls.push_back("b");
        Localize::RemoveChangedListener(&c, "Refresh");  // c goes away before its turn
    });
    Localize::AddChangedListener(&a, "Refresh", [&] { calls.push_back("a twice"); });
    Localize::AddChangedListener(&a, "RefreshFont", [&] { calls.push_back("a font"); });
    Localize::AddChangedListener(&c, "Refresh", [&] { calls.push_back("c"); });

    Localize::ApplyLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OK", "b", "a font"}));

    calls.clear();
    Localize::RemoveChangedListener(&a, "Refresh");
    Localize::RemoveChangedListener(&a, "Unknown");
    Localize::Refresh();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a font"}));

    Localize::RemoveChangedListener(&b, "Refresh");
    Localize::RemoveChangedListener(&a, "RefreshFont");
    EXPECT_EQ(Localize::ListenerCount(), 0u);
}

TEST_F(LocalizeRuntime, LocalizedPicturesComeFromTheLanguagesFolder) {
    Package(TABLE);
    const std::vector<std::pair<SystemLanguage, const char*>> cases = {
        {SystemLanguage::English, "Localize/en/bt_stage01"},
        {SystemLanguage::Korean, "Localize/ko/bt_stage01"},
        {SystemLanguage::Japanese, "Localize/ja/bt_stage01"},
        {SystemLanguage::ChineseSimplified, "Localize/cn/bt_stage01"},
        {SystemLanguage::ChineseTraditional, "Localize/tw/bt_stage01"},
        {SystemLanguage::Unknown, "Localize/en/bt_stage01"},
    };
    for (const auto& [lang, path] : cases) {
        Localize::ApplyLanguage(lang);
        EXPECT_EQ(LocalizeImage::SpritePath("bt_stage01"), path);
    }
}
