// Short display text of big numbers, their parsing, and the letter units.
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "data/CSVReader.h"
#include "save/UtilBigNumber.h"

namespace {

constexpr int LETTER_COUNT = 26;
// The first unit index of each letter count: two letters from "aa" (10^15) on, and so on.
constexpr int64_t FIRST_UNIT_OF_LETTERS[] = {4, 680, 18256, 475232, 12356608};
constexpr int SIGNIFICANT_DIGITS = 3;
// Far beyond any count of the game: a record or cloud bundle with 1E+800000000 would take minutes to read.
constexpr int32_t MAX_EXPONENT = 10000;

struct Tier {
    int exponentBelow;  // the row applies while |n| < 10^exponentBelow
    int unitExponent;
    int fracDigits;  // 2, 1 or 0 digits after the point
    const char* unit;
};

constexpr Tier TIERS[] = {
    {4, 3, 2, "K"},  {5, 3, 1, "K"},  {6, 3, 0, "K"},  {7, 6, 2, "M"},   {8, 6, 1, "M"},   {9, 6, 0, "M"},
    {10, 9, 2, "T"}, {11, 9, 1, "T"}, {12, 9, 0, "T"}, {13, 12, 2, "P"}, {14, 12, 1, "P"}, {15, 12, 0, "P"},
};

mpz_class Pow10(unsigned long _e) {
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), 10, _e);
    return out;
}

mpz_class TruncDiv(const mpz_class& _a, const mpz_class& _b) {
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), _a.get_mpz_t(), _b.get_mpz_t());
    return q;
}

// Decimal digits of a positive number, minus one.
int64_t DigitsMinusOne(const mpz_class& _a) {
    int64_t digits = static_cast<int64_t>(mpz_sizeinbase(_a.get_mpz_t(), 10));
    // sizeinbase may be one too many for base 10.
    if (digits > 1 && _a < Pow10(static_cast<unsigned long>(digits - 1))) --digits;
    return digits - 1;
}

bool IsDigits(std::string_view _text) {
    if (_text.empty()) return false;
    for (const char c : _text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

mpz_class ParseDecimal(std::string_view _text) {
    const auto trimmed = CSVReader::TrimBlanks(_text);
    std::string_view digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (!IsDigits(digits)) throw std::invalid_argument("\"" + std::string(_text) + "\" is not a number");
    mpz_class value(std::string(digits), 10);
    return negative ? mpz_class(-value) : value;
}

}  // namespace

const std::array<std::string, 26> Util::ARR_NUM_TEXT = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                        "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                        "s", "t", "u", "v", "w", "x", "y", "z"};

std::string Util::LetterUnit(int64_t _u) {
    int letters = 2;
    int64_t first = FIRST_UNIT_OF_LETTERS[0];
    for (int i = 1; i < 5 && _u >= FIRST_UNIT_OF_LETTERS[i]; ++i) {
        letters = i + 2;
        first = FIRST_UNIT_OF_LETTERS[i];
    }
    int64_t v = _u < first ? 0 : _u - first;
    std::string out(static_cast<size_t>(letters), 'a');
    for (int i = letters - 1; i >= 0; --i) {
        // The first of six letters takes what is left; past "zzzzzz" it stays at z.
        const int64_t digit = i == 0 ? std::min<int64_t>(v, LETTER_COUNT - 1) : v % LETTER_COUNT;
        out[static_cast<size_t>(i)] = ARR_NUM_TEXT[static_cast<size_t>(digit)][0];
        v /= LETTER_COUNT;
    }
    return out;
}

std::string Util::BigIntegerToString(const mpz_class& _n, int _limit) {
    const mpz_class a = abs(_n);
    if (a < _limit || a < 1000) return _n.get_str();

    for (const Tier& tier : TIERS) {
        if (a >= Pow10(static_cast<unsigned long>(tier.exponentBelow))) continue;
        const mpz_class whole = TruncDiv(_n, Pow10(static_cast<unsigned long>(tier.unitExponent)));
        if (tier.fracDigits == 0) return whole.get_str() + tier.unit;
        // Three significant digits are shown; the rest are cut.
        const int dropped = tier.exponentBelow - SIGNIFICANT_DIGITS;
        const mpz_class frac =
            TruncDiv(a, Pow10(static_cast<unsigned long>(dropped))) % (tier.fracDigits == 2 ? 100 : 10);
        const std::string fracText =
            tier.fracDigits == 2 ? fmt::format("{:02}", frac.get_si()) : frac.get_str();
        return whole.get_str() + "." + fracText + tier.unit;
    }

    const int64_t d = DigitsMinusOne(a);
    const std::string lead =
        TruncDiv(a, Pow10(static_cast<unsigned long>(d - (SIGNIFICANT_DIGITS - 1)))).get_str();
    std::string out = _n < 0 ? "-" : "";
    switch (d % 3) {
        case 0:
            out += lead.substr(0, 1) + "." + lead.substr(1);
            break;
        case 1:
            out += lead.substr(0, 2) + "." + lead.substr(2);
            break;
        default:
            out += lead;
            break;
    }
    return out + LetterUnit(d / 3 - 1);
}

mpz_class Util::BigIntegerParse(std::string_view _text) {
    if (_text.empty()) return 0;
    size_t e = _text.find('e');
    if (e == std::string_view::npos) e = _text.find('E');
    if (e == std::string_view::npos) return ParseDecimal(_text);

    const auto fail = [&]() -> mpz_class {
        throw std::invalid_argument("\"" + std::string(_text) + "\" is not a number in scientific notation");
    };
    const bool negative = _text.front() == '-';
    std::string mantissa;
    for (const char c : _text.substr(0, e)) {
        if (c == '.' || (negative && c == '-')) continue;
        mantissa += c;
    }
    mantissa = std::string(CSVReader::TrimBlanks(mantissa));
    std::string exponentText;
    for (const char c : _text.substr(e + 1)) {
        if (c != '+') exponentText += c;
    }
    const auto exponent = CSVReader::ParseInteger<int32_t>(CSVReader::TrimBlanks(exponentText));
    if (!exponent || *exponent < 0 || *exponent > MAX_EXPONENT || !IsDigits(mantissa)) return fail();

    const int64_t c = *exponent;
    const int64_t length = static_cast<int64_t>(mantissa.size());
    mpz_class value;
    if (length - 1 < c) {
        const auto m = CSVReader::ParseInteger<int32_t>(mantissa);
        if (!m) return fail();
        value = mpz_class(static_cast<long>(*m)) * Pow10(static_cast<unsigned long>(c - length + 1));
    } else {
        value = mpz_class(mantissa.substr(0, static_cast<size_t>(c + 1)), 10);
    }
    return negative ? mpz_class(-value) : value;
}
