// The sealed-text envelope: digest, cipher, and every way a stored text can fail to open.
#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "data/SaveConfig.h"
#include "data/UtilCrypto.h"
#include "save/SaveFixture.h"

namespace {

const std::string ITEM_KEY = "447B7147E84BE512208DCC0995D67EBC";  // MD5 of "item"
const std::string PAYLOAD = R"({"cnts":["0","12"],"note":"한글 ✓"})";
// Sealed once with the openssl command-line tool (see scripts/check-record-openssl): every later
// build must keep opening it, and sealing the payload must keep giving it.
const std::string GOLDEN =
    "jcKGAV/J8c/i1tQ0tAQZYDv1G15St53rbIRCJXKlQSNzO7RZldlSqIbnry0dP0o/ABzbn1mBRu+PUxLHPyLGPSEx9D5wnPOsG7Jwub"
    "WXoj597ONztPSgxqU51vBS9HzpCH1h9z/ln0vcieb5Rnk6gsuffi/XypS1iF4Wb/9vpkT/Y3TOZq6kdZmAxymwWbEWpTrDW+7cUscm"
    "0tXr057rFK6XFGzMOXpgrt8QepEy5GxwEzzXec0WYHfvk7DoLh1f";

std::string Salt(const std::string& _key) {
    return SaveConfig::AppIdentifier() + "." + _key;
}

// An envelope written by hand and enciphered with the right key: only the seal can reject it.
std::string SealEnvelope(const std::string& _hash, const std::string& _src) {
    return Util::AESEncrypt256(JsonHelper::ToJson(DataMgr::Data{_hash, _src}), Salt(ITEM_KEY), ITEM_KEY);
}

class Seal : public SaveFixture {};

}  // namespace

TEST(Md5Sum, IsUpperCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(Util::Md5Sum(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(Util::Md5Sum("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Util::Md5Sum("item"), ITEM_KEY);
    EXPECT_EQ(Util::Md5Sum("한"), "F7AD7DEA32E2E9F801A2E8472E4089A5") << "UTF-8 bytes ED 95 9C";
}

TEST_F(Seal, MatchesTheTextSealedByAnotherTool) {
    EXPECT_EQ(DataMgr::Decrypt(ITEM_KEY, GOLDEN), PAYLOAD);
    EXPECT_EQ(DataMgr::Encrypt(ITEM_KEY, PAYLOAD), GOLDEN);
}

TEST_F(Seal, SamePayloadSealsToTheSameText) {
    EXPECT_EQ(DataMgr::Encrypt(ITEM_KEY, "{\"a\":1}"), DataMgr::Encrypt(ITEM_KEY, "{\"a\":1}"));
    EXPECT_NE(DataMgr::Encrypt(ITEM_KEY, "{\"a\":1}"), DataMgr::Encrypt(ITEM_KEY, "{\"a\":2}"));
}

TEST_F(Seal, RoundTripsAnyText) {
    for (const std::string& text : std::vector<std::string>{"x", "{}", "한국어 日本語 中文 😀",
                                                            std::string(5000, 'q'), std::string("a\0b", 3)}) {
        EXPECT_EQ(DataMgr::Decrypt(ITEM_KEY, DataMgr::Encrypt(ITEM_KEY, text)), text);
    }
}

TEST_F(Seal, OneChangedCharacterBreaksTheSeal) {
    const std::string hash = Util::Md5Sum(PAYLOAD);
    ASSERT_EQ(DataMgr::Decrypt(ITEM_KEY, SealEnvelope(hash, PAYLOAD)), PAYLOAD);
    std::string changed = PAYLOAD;
    changed[10] = '1';
    EXPECT_EQ(DataMgr::Decrypt(ITEM_KEY, SealEnvelope(hash, changed)), "");
}

TEST_F(Seal, LowerCaseDigestFails) {
    std::string lower = Util::Md5Sum(PAYLOAD);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(DataMgr::Decrypt(ITEM_KEY, SealEnvelope(lower, PAYLOAD)), "");
}

TEST_F(Seal, OpensOnlyUnderItsOwnKeyAndIdentifier) {
    const std::string other = Util::Md5Sum("user");
    EXPECT_EQ(DataMgr::Decrypt(other, GOLDEN), "");
    const std::string foreign =
        Util::AESEncrypt256(JsonHelper::ToJson(DataMgr::Data{Util::Md5Sum(PAYLOAD), PAYLOAD}),
                            "com.example.other." + ITEM_KEY, ITEM_KEY);
    EXPECT_EQ(DataMgr::Decrypt(ITEM_KEY, foreign), "");
}

TEST_F(Seal, TextsThatCannotBeDecipheredOpenEmpty) {
    const std::string wholeBlocksButNotOurs =
        Util::AESEncrypt256("not json at all", Salt(ITEM_KEY), ITEM_KEY);
    const std::string jsonButNoEnvelope = Util::AESEncrypt256("[1,2,3]", Salt(ITEM_KEY), ITEM_KEY);
    const std::string envelopeOfNumbers =
        Util::AESEncrypt256(R"({"hash":1,"src":2})", Salt(ITEM_KEY), ITEM_KEY);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not base64", "@@@@not-base64!!"},
        {"base64 with blanks", GOLDEN.substr(0, 20) + " " + GOLDEN.substr(21)},
        {"not whole blocks", GOLDEN.substr(0, GOLDEN.size() - 4)},
        {"padding of the wrong key", DataMgr::Encrypt(Util::Md5Sum("quest"), PAYLOAD)},
        {"one block only", "AAAAAAAAAAAAAAAAAAAAAA=="},
        {"no JSON inside", wholeBlocksButNotOurs},
        {"JSON but no envelope", jsonButNoEnvelope},
        {"envelope of numbers", envelopeOfNumbers},
        {"empty", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DataMgr::Decrypt(ITEM_KEY, c.text), "") << c.what;
}
