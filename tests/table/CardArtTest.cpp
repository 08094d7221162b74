// The drawn card art: every theme's five sprites in the order the card view indexes them, and 13 rank marks,
// in the table's one sheet and in a sheet of their own; the four-colour deck's sheet in the same order, its
// suits in their four colours.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Texture.h"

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

void ExpectTheTablesSheet(const std::string& _index) {
    SCOPED_TRACE(_index);
    const auto index = ReadIndex(_index);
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

TEST(CardArt, OneSheetHoldsEachThemesBackAndFrontsInOrderThenTheRankMarks) {
    ExpectTheTablesSheet("cards.json");
    // The four-colour deck swaps its sheet for this one: the same sprites in the same order.
    ExpectTheTablesSheet("cards_four.json");
}

// Each theme's four-colour fronts: clubs green, diamonds blue, hearts red; spades keep the theme's black
// (white on the dark faces). The two-colour deck's diamonds stay red and its clubs as its spades.
TEST(CardArt, TheFourColourFrontsShowTheirSuitsInFourColours) {
    struct Rgb {
        int r, g, b;
    };
    const auto pipColours = [](const std::string& _index) {
        const auto index = ReadIndex(_index);
        const auto& sheet = index["sheets"][0];
        const auto image = engine::Image::LoadPng(CARD_DIR + sheet["file"].get<std::string>());
        EXPECT_TRUE(image.has_value());
        const double ppu = index["pixels_per_unit"].get<double>();
        std::vector<std::array<Rgb, 4>> themes(6);
        for (size_t t = 0; t < 6 && image; ++t) {
            for (size_t suit = 0; suit < 4; ++suit) {
                const auto& sprite = sheet["sprites"][t * 5 + 1 + suit];
                // The centre of the big suit mark, 48 units across and 94 down the card.
                const int x = sprite["x"].get<int>() + static_cast<int>(48 * ppu);
                const int y = sprite["y"].get<int>() + static_cast<int>(94 * ppu);
                const uint32_t p = image->At(x, y);
                themes[t][suit] = {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                                   static_cast<int>((p >> 16) & 0xFF)};
            }
        }
        return themes;
    };
    const auto green = [](const Rgb& _c) { return _c.g > _c.r + 40 && _c.g > _c.b + 20; };
    const auto blue = [](const Rgb& _c) { return _c.b > _c.r + 40 && _c.b > _c.g; };
    const auto red = [](const Rgb& _c) { return _c.r > _c.g + 50 && _c.r > _c.b + 20; };
    const auto grey = [](const Rgb& _c) {
        return std::max({_c.r, _c.g, _c.b}) - std::min({_c.r, _c.g, _c.b}) < 40;
    };
    const auto four = pipColours("cards_four.json");
    const auto two = pipColours("cards.json");
    for (size_t t = 0; t < 6; ++t) {
        SCOPED_TRACE("theme " + std::to_string(t + 1));
        EXPECT_TRUE(grey(four[t][0])) << "spades";
        EXPECT_TRUE(blue(four[t][1])) << "diamonds";
        EXPECT_TRUE(red(four[t][2])) << "hearts";
        EXPECT_TRUE(green(four[t][3])) << "clubs";
        EXPECT_FALSE(blue(two[t][1])) << "the two-colour diamonds";
        EXPECT_FALSE(green(two[t][3])) << "the two-colour clubs";
    }
}

TEST(CardArt, ThirteenRankMarksFromAceToKing) {
    const auto index = ReadIndex("ranks.json");
    ASSERT_TRUE(index.is_object());
    const auto& sprites = index["sheets"][0]["sprites"];
    ASSERT_EQ(sprites.size(), 13u);
    for (size_t n = 0; n < sprites.size(); ++n) EXPECT_EQ(sprites[n]["name"], "num_" + std::to_string(n + 1));
    ExpectRegionsInside(index["sheets"][0]);
}
