// Reading plain records: whole-number members take only JSON integers that fit their type.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "data/JsonHelper.h"

namespace {

enum class eKIND : int32_t { none, one, max };

struct Numbers {
    int32_t small = 1;
    int64_t wide = 2;
    uint8_t byte = 3;
    eKIND kind = eKIND::one;
    std::vector<int32_t> list{4};
    bool flag = true;
    JSON_RECORD(Numbers, small, wide, byte, kind, list, flag)
};

struct Nested {
    std::vector<Numbers> items;
    JSON_RECORD(Nested, items)
};

Numbers Read(const std::string& _json) {
    return nlohmann::ordered_json::parse(_json).get<Numbers>();
}

TEST(JsonRecord, WholeNumbersAtTheEdgesOfTheirTypesRead) {
    const Numbers n = Read(R"({"small":-2147483648,"wide":9223372036854775807,"byte":255,"kind":2,
                               "list":[2147483647,0,-1],"flag":false})");
    EXPECT_EQ(n.small, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(n.wide, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(n.byte, 255);
    EXPECT_EQ(n.kind, eKIND::max);
    EXPECT_EQ(n.list, (std::vector<int32_t>{std::numeric_limits<int32_t>::max(), 0, -1}));
    EXPECT_FALSE(n.flag);
    EXPECT_EQ(Read(R"({"wide":-9223372036854775808})").wide, std::numeric_limits<int64_t>::min());
    const Numbers defaults = Read("{}");
    EXPECT_EQ(defaults.small, 1) << "a member the JSON lacks keeps its default";
    EXPECT_EQ(defaults.list, std::vector<int32_t>{4});
}

TEST(JsonRecord, AnythingButAFittingIntegerInAWholeNumberIsRefused) {
    const char* const cases[] = {
        R"({"small":1.5})",
        R"({"small":1.0})",
        R"({"small":1e30})",
        R"({"small":-1e30})",
        R"({"small":99999999999})",
        R"({"small":2147483648})",
        R"({"small":-2147483649})",
        R"({"small":true})",
        R"({"small":null})",
        R"({"wide":1e30})",
        R"({"wide":9223372036854775808})",
        R"({"wide":18446744073709551615})",
        R"({"wide":-9223372036854775809})",
        R"({"wide":1.7976931348623157e308})",
        R"({"byte":256})",
        R"({"byte":-1})",
        R"({"kind":2.5})",
        R"({"kind":4294967296})",
        R"({"list":[1,2.5]})",
        R"({"list":[1,99999999999]})",
        R"({"list":7})",
        R"({"flag":1})",
    };
    for (const char* json : cases) {
        EXPECT_THROW(Read(json), nlohmann::json::exception) << json;
        const std::string nested = std::string(R"({"items":[{}, )") + json + "]}";
        EXPECT_THROW(nlohmann::ordered_json::parse(nested).get<Nested>(), nlohmann::json::exception)
            << nested;
    }
}

TEST(JsonRecord, ARecordMustBeAnObject) {
    for (const char* json : {"[]", "null", "3", R"("x")"}) {
        EXPECT_THROW(Read(json), nlohmann::json::exception) << json;
        EXPECT_THROW(JsonHelper::FromJson<Numbers>(json), nlohmann::json::exception) << json;
    }
    EXPECT_THROW(JsonHelper::FromJson<Numbers>(R"({"items":[3]})"), nlohmann::json::exception);
}

}  // namespace
