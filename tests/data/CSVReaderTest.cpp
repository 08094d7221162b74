// The table reader: its splitting equals the patterns, and every cleaning and conversion rule.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <regex>

#include "data/CSVReader.h"
#include "engine/Errors.h"

namespace {

// Splitting as a regular-expression split does it: the pieces between matches, the last one too.
std::vector<std::string> RegexSplit(const std::string& _text, const std::regex& _pattern) {
    std::vector<std::string> pieces;
    auto begin = _text.cbegin();
    std::smatch match;
    auto from = _text.cbegin();
    while (std::regex_search(from, _text.cend(), match, _pattern)) {
        pieces.emplace_back(begin, match[0].first);
        begin = match[0].second;
        from = match[0].second;
    }
    pieces.emplace_back(begin, _text.cend());
    return pieces;
}

std::vector<std::string> Strings(const std::vector<std::string_view>& _views) {
    return {_views.begin(), _views.end()};
}

struct Row {
    std::string id;
    std::optional<std::string> note;
    uint8_t small = 0;
    int32_t count = 0;
    int64_t big = 0;
    std::optional<int32_t> maybe;
    static auto CSVColumns() {
        return std::array{CSVColumn<Row>{"id", &Row::id},       CSVColumn<Row>{"note", &Row::note},
                          CSVColumn<Row>{"small", &Row::small}, CSVColumn<Row>{"count", &Row::count},
                          CSVColumn<Row>{"big", &Row::big},     CSVColumn<Row>{"maybe", &Row::maybe}};
    }
};

std::vector<Row> Read(const std::string& _text) {
    return CSVReader::MakeList<Row>(_text, 1);
}

}  // namespace

TEST(CSVSplit, CellsEqualTheSplitPattern) {
    const std::regex pattern{std::string(CSVReader::SPLIT_RE)};
    const char* cases[] = {
        "",
        "a",
        "a,b,c",
        ",",
        ",,",
        "a,\"b,c\",d",
        "\"a,b\"",
        "\"\"\"a\"\"\"",
        "a,\"b\"\"c\",d",
        "\"a,b",
        "a\",b",
        "a,\"\",b",
        "\"x\",",
        ",\"y\"",
        "\"a\",\"b,c\"",
        "a,\"b,\"c,d\"",
        "1,\"x, y, z\",2",
        " , , ",
    };
    for (const char* line : cases) {
        EXPECT_EQ(Strings(CSVReader::SplitCells(line)), RegexSplit(line, pattern)) << line;
    }
    // And on many lines made of the characters that matter.
    std::mt19937 random(7);
    const std::string alphabet = "a,\" ";
    for (int n = 0; n < 3000; ++n) {
        std::string line(random() % 12, ' ');
        for (char& c : line) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(Strings(CSVReader::SplitCells(line)), RegexSplit(line, pattern)) << "[" << line << "]";
    }
}

TEST(CSVSplit, LinesEqualTheLinePattern) {
    const std::regex pattern{std::string(CSVReader::LINE_SPLIT_RE)};
    std::mt19937 random(11);
    const std::string alphabet = "a\r\n";
    for (int n = 0; n < 3000; ++n) {
        std::string text(random() % 10, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(Strings(CSVReader::SplitLines(text)), RegexSplit(text, pattern));
    }
    EXPECT_EQ(CSVReader::SplitLines("a\r\nb").size(), 2u) << "CR LF is one break";
    EXPECT_EQ(CSVReader::SplitLines("a\n\rb").size(), 2u) << "LF CR is one break";
    EXPECT_EQ(CSVReader::SplitLines("a\n\nb").size(), 3u);
}

TEST(CSVReader, TooFewLinesGiveNoRows) {
    EXPECT_TRUE(Read("").empty());
    EXPECT_TRUE(Read("id,count").empty());
}

TEST(CSVReader, EveryLineBreakReadsAlike) {
    for (const std::string brk : {"\r\n", "\n", "\r", "\n\r"}) {
        const auto rows = Read("description" + brk + "id,count" + brk + "a,1" + brk + "b,2");
        ASSERT_EQ(rows.size(), 2u) << "break of " << brk.size() << " characters";
        EXPECT_EQ(rows[1].id, "b");
        EXPECT_EQ(rows[1].count, 2);
    }
}

TEST(CSVReader, EmptyLinesAndATrailingBreakGiveDefaultRows) {
    const auto rows = Read("d\nid,count\na,1\n\nb,2\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].id, "");
    EXPECT_EQ(rows[1].count, 0);
    EXPECT_EQ(rows[3].id, "");
}

TEST(CSVReader, CellsAreCleaned) {
    const struct {
        const char* cell;
        const char* value;
    } cases[] = {
        {"plain", "plain"},
        {"\"b,c\"", "b,c"},
        {"\"say \"\"hi\"\"\"", "say \"\"hi"},
        {"two\\nlines", "two\nlines"},
        {"a\\tb\\\\c", "atbc"},
        {"ends\\n", "ends"},
        {"  padded  ", "padded"},
        {"\" quoted blanks \"", "quoted blanks"},
    };
    for (const auto& c : cases) {
        const auto rows = Read(std::string("d\nid,note\nx,") + c.cell);
        ASSERT_EQ(rows.size(), 1u) << c.cell;
        EXPECT_EQ(rows[0].note, c.value) << c.cell;
    }
}

TEST(CSVReader, QuotedCommasStayInOneCell) {
    const auto rows = Read("d\nid,note,count\na,\"b,c\",4");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].note, "b,c");
    EXPECT_EQ(rows[0].count, 4);
}

TEST(CSVReader, BlankOrQuoteOnlyCellsKeepTheDefault) {
    const auto rows = Read("d\nid,note,count,maybe\n   ,\"\",\"  \",\"\"\"\"");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "");
    EXPECT_FALSE(rows[0].note.has_value()) << "no text, not an empty text";
    EXPECT_EQ(rows[0].count, 0);
    EXPECT_FALSE(rows[0].maybe.has_value());
}

TEST(CSVReader, ExtraCellsAreIgnoredAndMissingOnesKeepDefaults) {
    const auto rows = Read("d\nid,count\na,1,extra,more\nb");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_EQ(rows[1].id, "b");
    EXPECT_EQ(rows[1].count, 0);
}

TEST(CSVReader, OnlyExactColumnNamesAreRead) {
    const auto rows = Read("d\n id,Count,note ,big,unknown\na,1,n,5,z");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, "");
    EXPECT_EQ(rows[0].count, 0);
    EXPECT_FALSE(rows[0].note.has_value());
    EXPECT_EQ(rows[0].big, 5);
}

TEST(CSVReader, NumbersConvertWithinTheirRange) {
    const auto rows = Read("d\nsmall,count,big,maybe\n255,-2147483648,9223372036854775807,+7");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].small, 255);
    EXPECT_EQ(rows[0].count, INT32_MIN);
    EXPECT_EQ(rows[0].big, INT64_MAX);
    EXPECT_EQ(rows[0].maybe, 7);
}

TEST(CSVReader, BadTablesFailNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"d\nid,small\na,300", "table:3: column \"small\": \"300\" is not a number that fits 0..255"},
        {"d\nid,count\na,1\nb,2147483648", "table:4: column \"count\""},
        {"d\nid,count\na,1.5", "table:3: column \"count\": \"1.5\""},
        {"d\nid,count\na,1 000", "table:3"},
        {"d\nid,count\na,0x10", "table:3"},
        {"d\nid,big\na,99999999999999999999", "table:3"},
        {"d\nid, id", "table:2: column \"id\" is named twice"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "read without error: " << c.text;
        } catch (const engine::PackagedDataError& _error) {
            EXPECT_NE(std::string(_error.what()).find(c.message), std::string::npos) << _error.what();
        }
    }
}
