// Numbers as scripts print and read them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "player/scriptnumber.h"

namespace kino::player {
namespace {

// The cases show where notation switches: a 15-digit integer stays plain while 1e15 takes an
// exponent, and 0.00001 stays plain while 0.000001 does not.
TEST(ScriptNumber, FormatsTheShortestDigits) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-42, "-42"},
        {0.5, "0.5"},
        {1.0 / 3, "0.3333333333333333"},
        {123456789012345, "123456789012345"},
        {1e15, "1e+15"},
        {1.5e300, "1.5e+300"},
        {0.00001, "0.00001"},
        {0.000001, "1e-6"},
        {-2.5e-10, "-2.5e-10"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value), text) << value;
    EXPECT_EQ(FormatRadix(255, 16), "ff");
    // The value is cut toward zero first, so -5.9 becomes -5, which is "-101" in binary.
    EXPECT_EQ(FormatRadix(-5.9, 2), "-101");
    // A radix of 1 cannot be used, so the decimal "7" comes back.
    EXPECT_EQ(FormatRadix(7, 1), "7");
}

TEST(ScriptNumber, ReadsNumbersByTheRulesOfEachVersion) {
    struct Case {
        const char* text;
        double swf5;  // NaN stands for NaN
        // Version 4 reads the leading number and gives 0 when there is none, so "12abc" is 12 and
        // "0x1A" stops after its "0".
        double swf4;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"12", 12, 12},
        {"  -3.5  ", -3.5, -3.5},
        {"+7", 7, 7},
        {"1e3", 1000, 1000},
        {".5", 0.5, 0.5},
        {"0x1A", 26, 0},
        {"", nan, 0},
        {"   ", nan, 0},
        {"12abc", nan, 12},
        {"abc", nan, 0},
        {"inf", nan, 0},
        {"nan", nan, 0},
        {"1e999", std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
        {"1e-999", 0, 0},
    };
    for (const Case& c : cases) {
        const double five = ParseNumber(c.text, 5);
        const double four = ParseNumber(c.text, 4);
        // NaN never equals NaN, so EXPECT_EQ would fail here and isnan is used instead.
        if (std::isnan(c.swf5)) {
            EXPECT_TRUE(std::isnan(five)) << c.text;
        } else {
            EXPECT_EQ(five, c.swf5) << c.text;
        }
        EXPECT_EQ(four, c.swf4) << c.text;
    }
    EXPECT_EQ(ParseIntPrefix(" 42px", 0), 42);
    // Radix 0 picks hex from the "0x" prefix, so "10" reads as 16.
    EXPECT_EQ(ParseIntPrefix("0x10", 0), 16);
    EXPECT_EQ(ParseIntPrefix("z", 36), 35);
    EXPECT_TRUE(std::isnan(ParseIntPrefix("px", 0)));
    EXPECT_EQ(ParseFloatPrefix("-2.5e1x"), -25);
}

TEST(ScriptNumber, Int32WrapsModulo32Bits) {
    // 4294967297 is 2^32 + 1, which wraps to 1, and 2^31 wraps to the lowest int32.
    EXPECT_EQ(ToInt32(4294967297.0), 1);
    EXPECT_EQ(ToInt32(2147483648.0), -2147483648);
    EXPECT_EQ(ToInt32(-1.9), -1);
    EXPECT_EQ(ToInt32(std::nan("")), 0);
    EXPECT_EQ(ToInt32(std::numeric_limits<double>::infinity()), 0);
}

}  // namespace
}  // namespace kino::player
