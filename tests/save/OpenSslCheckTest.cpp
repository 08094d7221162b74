// A record read straight out of the SQLite file opens with the openssl command-line tool alone.
#include <gtest/gtest.h>

#include <cstdio>

#include "data/DataMgr.h"
#include "data/SaveConfig.h"
#include "data/UtilCrypto.h"
#include "save/ModuleFixture.h"

namespace {

struct Run {
    int status;
    std::string output;
};

Run CheckRecord(const std::filesystem::path& _db, const std::string& _name) {
    const std::string command = std::string(CARDHAVEN_SOURCE_DIR) + "/scripts/check-record-openssl '" +
                                _db.string() + "' " + _name + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe != nullptr && fgets(buffer, sizeof(buffer), pipe) != nullptr) output += buffer;
    return {pipe == nullptr ? -1 : pclose(pipe), output};
}

class OpenSslCheck : public ModuleFixture {
protected:
    std::filesystem::path Db() const { return mDir.Path() / engine::PreferenceStore::FILE_NAME; }
};

}  // namespace

TEST_F(OpenSslCheck, ToolOpensTheStoredRecords) {
    Item::AddCount(eITEM_TYPE::gold, INT(mpz_class("123456789012345678901234567890")), false);
    Item::Save();
    User::SetLanguage(SystemLanguage::Korean);
    User::Save();
    Store().Flush();
    for (const char* name : {"item", "user"}) {
        const std::string key = Util::Md5Sum(name);
        const auto run = CheckRecord(Db(), name);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output, DataMgr::Decrypt(key, Store().GetString(key)) + "\n");
    }
    EXPECT_NE(CheckRecord(Db(), "item").output.find("\"123456789012345678901234567890\""), std::string::npos);
}

TEST_F(OpenSslCheck, ToolRejectsABrokenSeal) {
    const std::string key = Item::SAVE_KEY();
    const std::string forged =
        Util::AESEncrypt256(JsonHelper::ToJson(DataMgr::Data{Util::Md5Sum("{}"), R"({"cnts":["0","999"]})"}),
                            SaveConfig::AppIdentifier() + "." + key, key);
    Store().SetString(key, forged);
    Store().Flush();
    const auto run = CheckRecord(Db(), "item");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("the seal does not hold"), std::string::npos) << run.output;
}
