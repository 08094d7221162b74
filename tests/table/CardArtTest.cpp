// The drawn card art: every theme's five sprites in the order the card view indexes them, and 13 rank marks,
// in the table's one sheet and in a sheet of their own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

const std::string CARD_DIR = std::string(CARDHAVEN_ASSET_DIR) + "/Card/";

nlohmann::json ReadIndex(const std::string& _name) {
    std::ifstream in(CARD_DIR + _name);
    return nlohmann::json::parse(in, nullptr, false);
}

// Width and height from a PNG's header chunk.
std::array<uint32_t, 2> PngSize(const std::string& _file) {
    std::ifstream in(CARD_DIR + _file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const auto word = [&](int _at) {
        return (uint32_t{header[_at]} << 24) | (uint32_t{header[_at + 1]} << 16) |
               (uint32_t{header[_at + 2]} << 8) | header[_at + 3];
    };
    return {word(16), word(20)};
}

void ExpectRegionsInside(const nlohmann::json& _sheet) {
    const auto size = PngSize(_sheet["file"].get<std::string>());
    ASSERT_GT(size[0], 0u) << _sheet["file"];
    for (const auto& sprite : _sheet["sprites"]) {
        EXPECT_LE(sprite["x"].get<uint32_t>() + sprite["w"].get<uint32_t>(), size[0]) << sprite["name"];
        EXPECT_LE(sprite["y"].get<uint32_t>() + sprite["h"].get<uint32_t>(), size[1]) << sprite["name"];
    }
}

}  // namespace

TEST(CardArt, OneSheetHoldsEachThemesBackAndFrontsInOrderThenTheRankMarks) {
    const auto index = ReadIndex("cards.json");
    ASSERT_TRUE(index.is_object());
    // One sheet, so that the table's cards batch into one draw whatever their faces and theme.
    const auto& sheets = index["sheets"];
    ASSERT_EQ(sheets.size(), 1u);
    const auto& sprites = sheets[0]["sprites"];
    ASSERT_EQ(sprites.size(), 6u * 5 + 13);
    const char* const parts[] = {"back_{}", "front_{}_spade", "front_{}_diamond", "front_{}_heart",
                                 "front_{}_club"};
    for (size_t t = 0; t < 6; ++t) {
        for (size_t i = 0; i < 5; ++i) {
            std::string expected = parts[i];
            expected.replace(expected.find("{}"), 2, std::to_string(t + 1));
            EXPECT_EQ(sprites[t * 5 + i]["name"], expected);
        }
    }
    for (size_t n = 0; n < 13; ++n) EXPECT_EQ(sprites[30 + n]["name"], "num_" + std::to_string(n + 1));
    ExpectRegionsInside(sheets[0]);
    const auto size = PngSize(sheets[0]["file"].get<std::string>());
    EXPECT_LE(size[0], 2048u) << "a sheet every phone's GPU takes";
    EXPECT_LE(size[1], 2048u);
    // Sharp on a 1080-pixel-wide screen: at least 2.5 pixels per table unit.
    EXPECT_GE(index["pixels_per_unit"].get<double>(), 2.5);
}

TEST(CardArt, ThirteenRankMarksFromAceToKing) {
    const auto index = ReadIndex("ranks.json");
    ASSERT_TRUE(index.is_object());
    const auto& sprites = index["sheets"][0]["sprites"];
    ASSERT_EQ(sprites.size(), 13u);
    for (size_t n = 0; n < sprites.size(); ++n) EXPECT_EQ(sprites[n]["name"], "num_" + std::to_string(n + 1));
    ExpectRegionsInside(index["sheets"][0]);
}
