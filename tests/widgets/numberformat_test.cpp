// The numeric edit's text: "%g", fixed decimals, exponent form, and trailing-zero trimming.

#include <gtest/gtest.h>

#include <cmath>

#include "widgets/numberformat.h"

namespace kino::widgets {
namespace {

struct FormatCase {
    double value;
    int decimals;
    bool trim;
    const char* text;
};

TEST(NumberFormatTest, FormsTheTextOfAValue) {
    const FormatCase cases[] = {
        {5, 2, false, "5.00"},
        {5, 2, true, "5"},
        {5.5, 2, true, "5.5"},
        {5.25, 1, false, "5.2"},  // printf's rounding of a value between two decimals
        {0.5, -1, false, "0.5"},
        {0.1, -1, true, "0.1"},
        {123456789, -1, false, "1.23457e+08"},
        {123456789, 2, false, "1.23e+08"},  // the "%g" form is in exponent notation
        {1.5e20, 3, true, "1.5e+20"},       // trimming leaves the exponent alone
        {100, 0, true, "100"},              // no decimal point: no zero is trailing
        {100, 2, true, "100"},
        {-0.25, 3, true, "-0.25"},
        {0, 2, true, "0"},
        {1e-5, 2, false, "1.00e-05"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.trim), c.text)
            << c.value << " decimals " << c.decimals << " trim " << c.trim;
}

TEST(NumberFormatTest, OddValuesStayBounded) {
    EXPECT_EQ(FormatNumber(1e300, 1000, false).size(), FormatNumber(1e300, 30, false).size());
    EXPECT_EQ(FormatNumber(std::nan(""), 2, true), "nan");
    EXPECT_EQ(FormatNumber(-INFINITY, 2, true), "-inf");
}

}  // namespace
}  // namespace kino::widgets
