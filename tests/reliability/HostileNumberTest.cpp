// Numbers in player data that would take minutes or gigabytes to build are refused at once.

#include <gtest/gtest.h>

#include "save/UtilBigNumber.h"

namespace {

TEST(HostileNumbers, AnExponentPastTheLimitIsRefusedAtOnce) {
    EXPECT_THROW(Util::BigIntegerParse("11123E8611+43574"), std::invalid_argument);
    EXPECT_THROW(Util::BigIntegerParse("1E+10001"), std::invalid_argument);
    EXPECT_THROW(Util::BigIntegerParse("-1.5E+2147483647"), std::invalid_argument);
    EXPECT_EQ(Util::BigIntegerParse("5E+10000").get_str().size(), 10001u);
}

}  // namespace
