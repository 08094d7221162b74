// Malformed packaged data stops the data tool, the deal tool and the game's start with a message
// naming the file (and the line, where the file has lines); it never crashes.
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/UtilCrypto.h"
#include "harness/TempDir.h"
#include "reliability/Process.h"

namespace {

namespace fs = std::filesystem;
using reliability::WriteFile;

const fs::path BIN = CARDHAVEN_BIN_DIR;
const fs::path SOURCE = CARDHAVEN_SOURCE_DIR;

struct BadTable {
    const char* name;
    const char* text;
    const char* where;  // file:line the tool must name
};

// The data tool given table _file (no extension) holding _text: it must stop naming _where and seal
// nothing.
void ExpectDataToolStops(const std::string& _file, const char* _text, const char* _where) {
    testing_support::TempDir dir;
    const fs::path table = dir / (_file + ".csv");
    WriteFile(table, _text);
    const auto run =
        reliability::Run({(BIN / "datatool").string(), "--assets", (SOURCE / "assets/copy").string(), "--out",
                          (dir / "out").string(), "--table", table.string()},
                         dir / "log");
    EXPECT_EQ(run.exit.code, 1) << run.output;
    EXPECT_NE(run.output.find(_where), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(dir / "out" / Util::Md5Sum(_file)));
}

class DataTool : public ::testing::TestWithParam<BadTable> {};

TEST_P(DataTool, StopsAtTheLineAndSealsNothing) {
    ExpectDataToolStops("shop", GetParam().text, GetParam().where);
}

INSTANTIATE_TEST_SUITE_P(
    MalformedTables, DataTool,
    ::testing::Values(BadTable{"CellTooMany", "goods\nid,price\na,1\nb,2,3\n", "shop.csv:4"},
                      BadTable{"DuplicateId", "goods\nid,price\na,1\nb,2\na,3\n", "shop.csv:5"},
                      BadTable{"UnbalancedQuote", "goods\nid,price\n\"a,1\n", "shop.csv:3"},
                      BadTable{"NoHeader", "goods only\n", "shop.csv:2"},
                      BadTable{"ColumnNamedTwice", "goods\nid,price,price\na,1,2\n", "shop.csv:2"},
                      BadTable{"EmptyId", "goods\nid,price\n,1\n", "shop.csv:3"}),
    [](const auto& _info) { return std::string(_info.param.name); });

// A table the game reads, with one cell it would refuse; the tool runs the game's own reader.
struct BadGameTable {
    const char* name;
    const char* file;  // the table's file name
    const char* text;
    const char* where;  // the table and the line the tool must name
};

class DataToolReadsLikeTheGame : public ::testing::TestWithParam<BadGameTable> {};

TEST_P(DataToolReadsLikeTheGame, StopsAtTheCellAndSealsNothing) {
    ExpectDataToolStops(GetParam().file, GetParam().text, GetParam().where);
}

INSTANTIATE_TEST_SUITE_P(
    CellsOfTheWrongKind, DataToolReadsLikeTheGame,
    ::testing::Values(
        BadGameTable{"TextForANumber", "building",
                     "buildings\nid,type,name_id,build_time\n1,house,50001,10\n2,house,50002,ten\n",
                     "building:4"},
        BadGameTable{"DecimalForANumber", "theme",
                     "themes\nid,type,name_id,goal\n1,card,1511,0\n2,card,1512,2.5\n", "theme:4"},
        BadGameTable{"NumberPastItsRange", "building",
                     "buildings\nid,type,build_gold\n1,house,200\n2,house,99999999999\n", "building:4"},
        BadGameTable{"NoSuchMemberName", "building", "buildings\nid,type\n1,house\n2,castle\n", "building:4"},
        BadGameTable{"BadItemString", "daily_bonus", "gifts\nday,reward\n1,gold:300\n2,gold:many\n",
                     "daily_bonus:4"}),
    [](const auto& _info) { return std::string(_info.param.name); });

// The damaged deal alone in its folder: the others are reported missing at once, so no deal is solved.
class DealTool : public ::testing::TestWithParam<BadTable> {};

// "check" is the build's reading of the deals, "verify" adds the proofs.
TEST_P(DealTool, CheckAndVerifyNameTheDamagedDeal) {
    testing_support::TempDir dir;
    const fs::path levels = dir / "Level";
    fs::create_directories(levels);
    WriteFile(levels / "1.txt", GetParam().text);
    for (const char* command : {"check", "verify"}) {
        const auto run =
            reliability::Run({(BIN / "dealtool").string(), command, levels.string()}, dir / "log");
        EXPECT_EQ(run.exit.code, 1) << command << ": " << run.output;
        std::istringstream lines(run.output);
        std::string line;
        std::string named;
        while (std::getline(lines, line)) {
            if (line.find((levels / "1.txt").string()) != std::string::npos) named = line;
        }
        EXPECT_FALSE(named.empty()) << command << ": " << run.output;
        EXPECT_EQ(named.find("missing"), std::string::npos) << command << ": " << named;
    }
}

TEST(DealTool, CheckPassesThePackagedDeals) {
    testing_support::TempDir dir;
    const auto run = reliability::Run(
        {(BIN / "dealtool").string(), "check", (SOURCE / "assets/copy/Level").string()}, dir / "log");
    EXPECT_EQ(run.exit.code, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    MalformedDeals, DealTool,
    ::testing::Values(BadTable{"NotJson", "{\"foundation\": [", ""}, BadTable{"Empty", "", ""},
                      BadTable{"ListNotText", "{\"stock\": [1, 2]}", ""},
                      BadTable{"CodeNoCard", "{\"stock\": \"{\\\"items\\\":[1199]}\"}", ""},
                      BadTable{"MissingCards", "{\"stock\": \"{\\\"items\\\":[101,102]}\"}", ""}),
    [](const auto& _info) { return std::string(_info.param.name); });

// The game from a folder of its own: the binary copied, the assets linked, one file replaced.
class DamagedAssets : public ::testing::Test {
protected:
    void Mirror(const std::string& _damaged, const std::string& _text) {
        const fs::path bin = mDir / "bin";
        fs::create_directories(bin / "assets");
        fs::copy_file(BIN / "cardhaven", bin / "cardhaven");
        const fs::path damaged = fs::path(_damaged);
        for (const auto& folder : fs::directory_iterator(BIN / "assets")) {
            const fs::path name = folder.path().filename();
            if (name != *damaged.begin()) {
                fs::create_directory_symlink(folder.path(), bin / "assets" / name);
                continue;
            }
            fs::create_directories(bin / "assets" / name);
            for (const auto& file : fs::directory_iterator(folder.path())) {
                fs::create_symlink(file.path(), bin / "assets" / name / file.path().filename());
            }
        }
        if (!_damaged.empty()) {
            fs::remove(bin / "assets" / damaged);
            WriteFile(bin / "assets" / damaged, _text);
        }
    }
    reliability::Finished Start() {
        return reliability::Run({(mDir / "bin/cardhaven").string(), "--headless", "--frames", "5",
                                 "--data-dir", (mDir / "data").string()},
                                mDir / "log");
    }
    testing_support::TempDir mDir;
};

TEST_F(DamagedAssets, AnIntactMirrorStarts) {
    Mirror("", "");
    const auto run = Start();
    EXPECT_EQ(run.exit.code, 0) << run.output;
}

TEST_F(DamagedAssets, BrokenSettingsStopTheStartNamingTheFile) {
    Mirror("Config/settings.json", "{\"app\": ");
    const auto run = Start();
    EXPECT_EQ(run.exit.code, 1) << run.output;
    EXPECT_NE(run.output.find("Config/settings"), std::string::npos) << run.output;
}

TEST_F(DamagedAssets, ABrokenFontListStopsTheStartNamingTheFile) {
    Mirror("Font/FontData.json", "[1,");
    const auto run = Start();
    EXPECT_EQ(run.exit.code, 1) << run.output;
    EXPECT_NE(run.output.find("Font/FontData"), std::string::npos) << run.output;
}

// A packaged table edited by hand no longer opens under its seal.
TEST_F(DamagedAssets, AHandEditedTableStopsTheStartNamingTheFile) {
    const std::string digest = Util::Md5Sum("localize");
    Mirror("Data/" + digest, "id,en\n1,hello\n");
    const auto run = Start();
    EXPECT_EQ(run.exit.code, 1) << run.output;
    EXPECT_NE(run.output.find(digest), std::string::npos) << run.output;
}

}  // namespace
