// Big numbers as text: the short form the game shows and the decimal or scientific form records keep.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace Util {

// "999", "1.23K", "15.0aa": at most three significant digits, cut and never rounded.
std::string BigIntegerToString(const mpz_class& _n, int _limit = 1000);
// Decimal text, or normalized scientific notation ("1.5E+20"); the empty text is 0.
// Throws std::invalid_argument on anything else.
mpz_class BigIntegerParse(std::string_view _text);
// The letters of unit index _u (4 = "aa", 5 = "ab", 680 = "aaa"); the letter units of
// BigIntegerToString.
std::string LetterUnit(int64_t _u);
extern const std::array<std::string, 26> ARR_NUM_TEXT;

}  // namespace Util
