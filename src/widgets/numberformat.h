#pragma once

#include <string>

namespace kino::widgets {

// How the numeric edit writes its value: with decimals -1 as printf's "%g"; otherwise with
// that many decimals in fixed form ("%.2f"), or in exponent form ("%.2e") when the "%g"
// form of the value is in exponent notation. Trimming removes trailing zeros of the
// fraction and then a trailing decimal point ("5.00" -> "5", "1.50e+20" -> "1.5e+20");
// a number without a decimal point keeps its zeros.
std::string FormatNumber(double value, int decimals, bool trimZeros);

}  // namespace kino::widgets
