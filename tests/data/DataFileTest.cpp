// Packaged data files and the data tool that seals them at build time.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/DataMgr.h"
#include "data/UtilCrypto.h"
#include "engine/Errors.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "harness/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& _path) {
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& _path, const std::string& _text) {
    fs::create_directories(_path.parent_path());
    std::ofstream(_path, std::ios::binary) << _text;
}

struct ToolRun {
    int status;
    std::string output;
};

ToolRun RunDatatool(const std::string& _arguments) {
    const std::string command = std::string(CARDHAVEN_BIN_DIR) + "/datatool --assets " +
                                CARDHAVEN_SOURCE_DIR + "/assets/copy " + _arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe != nullptr && fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    const int status = pipe == nullptr ? -1 : pclose(pipe);
    return {status, output};
}

class DataFile : public ::testing::Test {
protected:
    void SetUp() override {
        mResources = std::make_unique<engine::ResourceStore>(CARDHAVEN_ASSET_DIR);
        engine::ResourceStore::SetMain(mResources.get());
        engine::Settings::Reload();
    }
    void TearDown() override { engine::ResourceStore::SetMain(nullptr); }

    testing_support::TempDir mDir;
    std::unique_ptr<engine::ResourceStore> mResources;
};

}  // namespace

TEST_F(DataFile, PackagedTableOpensToItsSource) {
    std::string source = ReadFile(fs::path(CARDHAVEN_SOURCE_DIR) / "assets/tables/item.csv");
    while (!source.empty() && (source.back() == '\n' || source.back() == '\r')) source.pop_back();
    EXPECT_TRUE(fs::exists(fs::path(CARDHAVEN_ASSET_DIR) / "Data" / Util::Md5Sum("item")));
    EXPECT_EQ(DataMgr::AssetPath("item"), "Data/" + Util::Md5Sum("item"));
    EXPECT_EQ(DataMgr::LoadFile("item"), source) << "sealed without the break after the last row";
}

TEST_F(DataFile, LocalizationPartsAreSealedAsOneTable) {
    const std::string table = DataMgr::LoadFile("localize");
    ASSERT_FALSE(table.empty());
    const std::string headings = "id,English,한국어,日本語,简体中文,繁體中文\nid,en,ko,ja,zh-Hans,zh-Hant\n";
    EXPECT_EQ(table.rfind(headings, 0), 0u);
    EXPECT_EQ(table.find(headings, 1), std::string::npos) << "the later parts' headings are dropped";
    EXPECT_NE(table.find("\n1,\"OK\""), std::string::npos);
    EXPECT_NE(table.find("\n223,"), std::string::npos);
    EXPECT_EQ(table.find('\r'), std::string::npos);
}

TEST_F(DataFile, AMissingFileReadsEmptyAndADamagedOneStopsNamingIt) {
    EXPECT_EQ(DataMgr::LoadFile("no_such_table"), "");
    const fs::path data = mDir.Path() / "Data";
    WriteFile(data / Util::Md5Sum("item"), "garbage");
    WriteFile(data / Util::Md5Sum("shop"), "");
    // A good file of another table under this table's name does not open either.
    WriteFile(data / Util::Md5Sum("quest"),
              ReadFile(fs::path(CARDHAVEN_ASSET_DIR) / "Data" / Util::Md5Sum("localize")));
    fs::create_directories(mDir.Path() / "Config");
    fs::copy_file(fs::path(CARDHAVEN_ASSET_DIR) / "Config/settings.json",
                  mDir.Path() / "Config/settings.json");
    engine::ResourceStore damaged(mDir.Path());
    engine::ResourceStore::SetMain(&damaged);
    for (const char* name : {"item", "quest", "shop"}) {
        try {
            DataMgr::LoadFile(name);
            ADD_FAILURE() << name << " opened";
        } catch (const engine::PackagedDataError& e) {
            EXPECT_NE(std::string(e.what()).find("Data/" + Util::Md5Sum(name)), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(DataMgr::LoadFile("no_such_table"), "");
    engine::ResourceStore::SetMain(mResources.get());
}

TEST_F(DataFile, ToolSealsGoodSources) {
    WriteFile(mDir / "src/fruit.csv", "fruit\r\nid,price\r\napple,1\r\n\"pear, ripe\",2\r\n");
    const auto run =
        RunDatatool("--out " + (mDir / "out").string() + " --table " + (mDir / "src/fruit.csv").string());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string sealed = ReadFile(mDir / "out" / Util::Md5Sum("fruit"));
    EXPECT_EQ(DataMgr::Decrypt(Util::Md5Sum("fruit"), sealed),
              "fruit\r\nid,price\r\napple,1\r\n\"pear, ripe\",2");
}

TEST_F(DataFile, ToolRejectsMalformedTablesNamingFileLineAndColumn) {
    const struct {
        const char* text;
        const char* where;
        const char* what;
    } cases[] = {
        {"only a description", "bad.csv:2: error:", "no header"},
        {"d\n", "bad.csv:2: error:", "no header"},
        {"d\nid,a\nx,\"open", "bad.csv:3:3: error:", "not closed"},
        {"d\nid,a\nx,1,2", "bad.csv:3:5: error:", "3 cells, the header has 2"},
        {"d\nid,a\nx", "bad.csv:3:2: error:", "1 cells"},
        {"d\nid,a\nx,1\n\ny,2", "bad.csv:4: error:", "empty line"},
        {"d\nid,a\nx,1\ny,2\nx,3", "bad.csv:5:1: error:", "id \"x\" is also on line 3"},
        {"d\nid,a\n\"\",1", "bad.csv:3:1: error:", "the id is empty"},
        {"d\nid,a, a", "bad.csv:2:6: error:", "blanks around it"},
        {"d\nid,a,a", "bad.csv:2:6: error:", "named twice"},
    };
    for (const auto& c : cases) {
        const fs::path file = mDir / "bad.csv";
        WriteFile(file, c.text);
        const auto run = RunDatatool("--out " + (mDir / "out").string() + " --table " + file.string());
        EXPECT_NE(run.status, 0) << c.text;
        EXPECT_NE(run.output.find(c.where), std::string::npos) << c.text << " -> " << run.output;
        EXPECT_NE(run.output.find(c.what), std::string::npos) << c.text << " -> " << run.output;
    }
}

TEST_F(DataFile, ToolChecksLocalizationPartsTogether) {
    const std::string head = "id,English,Other\nid,en,xx\n";
    WriteFile(mDir / "loc/10_a.csv", head + "1,\"One\",\"Un\"\n2,Two,Deux\n");
    WriteFile(mDir / "loc/20_b.csv", head + "3,Three,Trois\n");
    const std::string out = " --out " + (mDir / "out").string();
    // Given out of order on purpose: the parts are joined by file name.
    auto run = RunDatatool(out + " --localize words " + (mDir / "loc/20_b.csv").string() + " " +
                           (mDir / "loc/10_a.csv").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(DataMgr::Decrypt(Util::Md5Sum("words"), ReadFile(mDir / "out" / Util::Md5Sum("words"))),
              head + "1,\"One\",\"Un\"\n2,Two,Deux\n3,Three,Trois");

    WriteFile(mDir / "loc/30_c.csv", head + "4,Four,Quatre\n2,Deux,Zwei\n");
    run = RunDatatool(out + " --localize words " + (mDir / "loc/10_a.csv").string() + " " +
                      (mDir / "loc/30_c.csv").string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("30_c.csv:4:1: error: id 2 is also on line 4 of"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("10_a.csv"), std::string::npos) << run.output;

    WriteFile(mDir / "loc/40_d.csv", "id,English,Autre\nid,en,xx\n5,Five,Cinq\n");
    run = RunDatatool(out + " --localize words " + (mDir / "loc/10_a.csv").string() + " " +
                      (mDir / "loc/40_d.csv").string());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("40_d.csv:1: error: heading line differs"), std::string::npos) << run.output;
}
