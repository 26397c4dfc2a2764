/*
 * Pins the strict reading of a 32-bit decimal number from text. parseInteger reports unusable text
 * as an empty optional, while toInteger throws a kit::Failure that carries the message built by
 * notAnIntegerText.
 */
#include "startup/int_text.h"

#include "kit/failure.h"

#include <gtest/gtest.h>

namespace {

struct GoodCase {
    const char* text;
    std::int32_t value;
};

class ParseIntegerAccepts : public testing::TestWithParam<GoodCase> {};

TEST_P(ParseIntegerAccepts, Value)
{
    EXPECT_EQ(qlby::parseInteger(GetParam().text), GetParam().value);
}

// Leading blanks, one sign and leading zeros are accepted, and length alone is no overflow. The
// smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntegerAccepts,
    testing::Values(GoodCase{"0", 0}, GoodCase{"3", 3}, GoodCase{"225", 225}, GoodCase{"-17", -17},
                    GoodCase{"+5", 5}, GoodCase{"   42", 42}, GoodCase{" -0", 0}, GoodCase{"007", 7},
                    GoodCase{"2147483647", 2147483647}, GoodCase{"-2147483648", -2147483647 - 1},
                    GoodCase{"00000000000000000000000000012", 12}));

class ParseIntegerRejects : public testing::TestWithParam<const char*> {};

TEST_P(ParseIntegerRejects, Text)
{
    EXPECT_EQ(qlby::parseInteger(GetParam()), std::nullopt);
}

// Blanks may only lead, so "1 " and "- 1" fail, and a tab is no blank. Values one past either
// limit are rejected, not wrapped.
INSTANTIATE_TEST_SUITE_P(Cases, ParseIntegerRejects,
                         testing::Values("", " ", "-", "+", "--1", "+-1", "1 ", "12a", "a12", "1.5", "0x10",
                                         "$10", "\t1", "1\r", "- 1", "2147483648", "-2147483649",
                                         "99999999999999999999", "\xB2"));

TEST(ToInteger, ThrowsTheTextOfAnInvalidIntegerValue)
{
    EXPECT_EQ(qlby::toInteger(" -12"), -12);
    try {
        qlby::toInteger("12 px");
        // Reached only if nothing was thrown; without it a missing exception would pass unnoticed.
        FAIL() << "no failure";
    } catch (const kit::Failure& failure) {
        EXPECT_STREQ(failure.what(), "'12 px' is not a valid integer value");
    }
    EXPECT_EQ(qlby::notAnIntegerText(""), "'' is not a valid integer value");
}

} // namespace
