// Big integers: the masked INT, the short display text and the parser.
#include <gtest/gtest.h>

#include "save/INT.h"
#include "save/SaveFixture.h"
#include "save/UtilBigNumber.h"

namespace {

mpz_class Pow10(unsigned long _e) {
    mpz_class out;
    mpz_ui_pow_ui(out.get_mpz_t(), 10, _e);
    return out;
}

class BigNumber : public SaveFixture {};

}  // namespace

TEST(BigIntegerToString, ShowsThreeDigitsCutNotRounded) {
    const struct {
        mpz_class n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.00K"},
        {1234, "1.23K"},
        {1999, "1.99K"},
        {9999, "9.99K"},
        {10000, "10.0K"},
        {99999, "99.9K"},
        {100000, "100K"},
        {999999, "999K"},
        {1000000, "1.00M"},
        {1050000, "1.05M"},
        {Pow10(9), "1.00T"},
        {Pow10(12), "1.00P"},
        {Pow10(15) - 1, "999P"},
        {Pow10(15), "1.00aa"},
        {15 * Pow10(15), "15.0aa"},
        {25 * Pow10(16), "250aa"},
        {Pow10(18), "1.00ab"},
        {Pow10(90), "1.00az"},
        {Pow10(93), "1.00ba"},
        {mpz_class("1999999999999999999"), "1.99ab"},
        {-1234, "-1.23K"},
        {-999, "-999"},
        {-15 * Pow10(15), "-15.0aa"},
        {-Pow10(93), "-1.00ba"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::BigIntegerToString(c.n), c.text) << c.n.get_str();
}

TEST(BigIntegerToString, LimitKeepsSmallerNumbersInFull) {
    EXPECT_EQ(Util::BigIntegerToString(12345, 100000), "12345");
    EXPECT_EQ(Util::BigIntegerToString(123456, 100000), "123K");
    EXPECT_EQ(Util::BigIntegerToString(-12345, 100000), "-12345");
    EXPECT_EQ(Util::BigIntegerToString(1500, 10), "1.50K") << "a limit below 1000 changes nothing";
}

TEST(BigIntegerToString, LetterUnitsRunToSixLetters) {
    const struct {
        int64_t u;
        const char* letters;
    } cases[] = {
        {4, "aa"},
        {5, "ab"},
        {29, "az"},
        {30, "ba"},
        {679, "zz"},
        {680, "aaa"},
        {681, "aab"},
        {18255, "zzz"},
        {18256, "aaaa"},
        {475231, "zzzz"},
        {475232, "aaaaa"},
        {12356607, "zzzzz"},
        {12356608, "aaaaaa"},
        {12356609, "aaaaab"},
        {12356608 + 308915775, "zzzzzz"},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::LetterUnit(c.u), c.letters) << c.u;
    // The same units through the display: 10^(3(u+1)) is 1.00 of unit u.
    EXPECT_EQ(Util::BigIntegerToString(Pow10(3 * 681)), "1.00aaa");
    EXPECT_EQ(Util::BigIntegerToString(Pow10(3 * 18257 + 1)), "10.0aaaa");
}

TEST(BigIntegerParse, ReadsDecimalAndScientificText) {
    const struct {
        const char* text;
        mpz_class value;
    } cases[] = {
        {"", 0},
        {"123", 123},
        {" -42 ", -42},
        {"+7", 7},
        {"1.5E+3", 1500},
        {"1.5e3", 1500},
        {"-2E+2", -200},
        {"1.2345E+2", 123},
        {"1.5E+20", 15 * Pow10(19)},
        {"9E0", 9},
        {"123456789012345678901234567890", mpz_class("123456789012345678901234567890")},
    };
    for (const auto& c : cases) EXPECT_EQ(Util::BigIntegerParse(c.text), c.value) << c.text;
}

TEST(BigIntegerParse, RefusesWhatIsNotANumber) {
    for (const char* text :
         {"abc", "12x", "1 2", "-", "1.5E-3", "1.5E", "E5", "12345678901E+20", "0x10", "1.5"}) {
        EXPECT_THROW(Util::BigIntegerParse(text), std::invalid_argument) << text;
    }
}

TEST_F(BigNumber, IntNeverHoldsThePlainValue) {
    const INT a(123456);
    EXPECT_EQ(a.MaskKey(), engine::Clock::Main().LocalTicks());
    EXPECT_NE(a.MaskedNum(), 123456);
    EXPECT_EQ(a.ToString(), "123456");
    const INT zero;
    EXPECT_EQ(zero, 0);
}

TEST_F(BigNumber, SameValueMadeLaterComparesEqual) {
    const INT a(99);
    engine::Clock::Main().AdvanceLocal(1.5);
    const INT b(99);
    EXPECT_NE(a.MaskKey(), b.MaskKey());
    EXPECT_NE(a.MaskedNum(), b.MaskedNum());
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
}

TEST_F(BigNumber, OperatorsWorkOnThePlainValues) {
    const INT a(7);
    const mpz_class big("100000000000000000000");
    EXPECT_EQ(a + 1, 8);
    EXPECT_EQ(1 + a, 8);
    EXPECT_EQ(a + int64_t{5000000000}, 5000000007);
    EXPECT_EQ(a + a, 14);
    EXPECT_EQ((a + big).ToString(), "100000000000000000007");
    EXPECT_EQ((big + a).ToString(), "100000000000000000007");
    EXPECT_EQ(a - 10, -3);
    EXPECT_EQ(a - int64_t{7}, 0);
    EXPECT_EQ(a - a, 0);
    EXPECT_EQ((a - big).ToString(), "-99999999999999999993");
    EXPECT_EQ(a * a, 49);
    EXPECT_EQ(a * 3, 21);
    EXPECT_EQ(3 * a, 21);
    EXPECT_EQ((a * big).ToString(), "700000000000000000000");
    EXPECT_EQ((big * a).ToString(), "700000000000000000000");
    EXPECT_EQ((big / a).ToString(), "14285714285714285714");
    EXPECT_EQ(INT(-7) / INT(2), -3) << "truncated toward zero";
    EXPECT_EQ(INT(big) / big, 1);
    EXPECT_THROW(a / INT(0), std::domain_error);
    EXPECT_TRUE(a < 8 && a > 6 && a <= 7 && a >= 7);
    EXPECT_TRUE(a < int64_t{8} && a < INT(8) && a < big && !(a > big));
    INT b = a;
    ++b;
    EXPECT_EQ(b, 8);
    b--;
    EXPECT_EQ(b, 7);
    EXPECT_EQ(-a, -7);
}

TEST_F(BigNumber, NarrowingToIntFailsOutsideItsRange) {
    EXPECT_EQ(static_cast<int32_t>(INT(INT32_MAX)), INT32_MAX);
    EXPECT_EQ(static_cast<int32_t>(INT(INT32_MIN)), INT32_MIN);
    EXPECT_THROW(static_cast<void>(static_cast<int32_t>(INT(int64_t{INT32_MAX} + 1))), std::overflow_error);
    EXPECT_THROW(static_cast<void>(static_cast<int32_t>(INT(mpz_class("-99999999999")))),
                 std::overflow_error);
    const mpz_class asBig = INT(mpz_class("123456789012345678901"));
    EXPECT_EQ(asBig.get_str(), "123456789012345678901");
}

TEST_F(BigNumber, NegativeValuesSurviveTheMask) {
    for (const char* text : {"-1", "-9223372036854775808", "-123456789012345678901234567890"}) {
        EXPECT_EQ(INT::Parse(text).ToString(), text);
    }
    EXPECT_EQ(INT::Parse(INT(mpz_class("-5") * mpz_class("1000000000000000000000")).ToString()).ToString(),
              "-5000000000000000000000");
}
