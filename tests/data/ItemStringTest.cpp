// Item strings: the grammar, and the errors that stop a parse.
#include <gtest/gtest.h>

#include "data/DataMgr.h"
#include "engine/Errors.h"

using Dic = std::map<eITEM_TYPE, int32_t>;

// Bare bars make empty pieces, which are skipped, so "|||" yields nothing. Blanks around name and
// number are trimmed, fields after the second are ignored, and a name may be the member's number,
// as in "3:-4".
TEST(StringToItem, ReadsEntries) {
    const struct {
        const char* text;
        Dic expected;
    } cases[] = {
        {"gold:100|hint:2", {{eITEM_TYPE::gold, 100}, {eITEM_TYPE::hint, 2}}},
        {"", {}},
        {"|||", {}},
        {"|ruby:3|", {{eITEM_TYPE::ruby, 3}}},
        {" gold : 5 ", {{eITEM_TYPE::gold, 5}}},
        {"undo:1:ignored:too", {{eITEM_TYPE::undo, 1}}},
        {"3:-4", {{eITEM_TYPE::ticket, -4}}},
    };
    for (const auto& c : cases) {
        // A fresh map for each case, since StringToItem adds to the map it is given and entries
        // would otherwise carry over.
        Dic dic;
        DataMgr::StringToItem(c.text, dic);
        EXPECT_EQ(dic, c.expected) << c.text;
    }
}

TEST(StringToItem, AddsToWhatIsThere) {
    Dic dic{{eITEM_TYPE::ruby, 1}};
    DataMgr::StringToItem("gold:2", dic);
    EXPECT_EQ(dic, (Dic{{eITEM_TYPE::gold, 2}, {eITEM_TYPE::ruby, 1}}));
}

TEST(StringToItem, MaskedFormStoresCountsXorTheKey) {
    Dic dic;
    DataMgr::StringToItem("gold:100|hint:2", 0x5A5A5A5A, dic);
    // The stored count is 100 ^ 0x5A5A5A5A = 0x5A5A5A3E, and the same XOR brings 100 back. A
    // missing entry would read as 0 and give the key, so the check fails then too.
    EXPECT_EQ(dic[eITEM_TYPE::gold] ^ 0x5A5A5A5A, 100);
    EXPECT_EQ(dic[eITEM_TYPE::hint] ^ 0x5A5A5A5A, 2);
}

TEST(StringToItem, MalformedStringsFailAndKeepWhatCameBefore) {
    const struct {
        const char* text;
        size_t keptBefore;
    } cases[] = {
        {"gold:1|Gold:2", 1},           // another case than the member's
        {"gold:1|diamond:2", 1},        // no such kind
        {"gold:1|   |hint:2", 1},       // blanks only
        {"gold:1|hint", 1},             // no colon
        {"gold:1|hint:two", 1},         // not a number
        {"gold:1|hint:9999999999", 1},  // not 32 bits
        {"gold:1|gold:2", 1},           // named twice
        {"max:1", 0},                   // counts no goods
        {":5", 0},                      // no name
    };
    for (const auto& c : cases) {
        Dic dic;
        EXPECT_THROW(DataMgr::StringToItem(c.text, dic), engine::PackagedDataError) << c.text;
        // Entries are stored as they are read and nothing is rolled back: "gold:1" stays, while a
        // "hint:2" behind the bad piece is never reached.
        EXPECT_EQ(dic.size(), c.keptBefore) << c.text;
    }
}
