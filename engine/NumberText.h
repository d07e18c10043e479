// FloatToText, TextToFloat, TextToInteger, IsWholeNumberText: numbers as
// the German user interface and the data files write them.
//
// FloatToText(v)
//   Returned:  the general format: v rounded to 15 significant digits,
//              trailing zeros and a trailing separator dropped, decimal
//              comma, no group separators. Fixed notation while
//              1e-5 <= |v| < 1e15 (and for 0); otherwise scientific notation
//              "d,dddE-7" / "1E20" (exponent without "+" and without
//              padding). -0 is written "0".
//
// TextToFloat(text)
//   Given:     text  the strict German float: optional blanks (U+0020)
//                    before and after, optional sign, digits with at most
//                    one decimal comma (",5" and "5," are accepted; at least
//                    one digit), optional exponent "e"/"E" with optional
//                    sign and at least one digit
//   Returned:        the nearest double; an underflow gives 0
//   A point, a group separator or any other character is an error, and so
//   is a result beyond the double range: RuntimeError
//   "'text' ist kein gültiger Gleitkommawert".
//
// TextToInteger(text)
//   Given:     text  optional leading blanks, optional sign, decimal
//                    digits, nothing after
//   Returned:        the value; it must fit 32 bits, otherwise RuntimeError
//                    "'text' ist kein gültiger Integerwert"
//
// IsWholeNumberText(text)
//   Returned:  true when the whole text is an optional sign followed by
//              decimal digits (the test for a catalogued height)
//
// Notes:
//  1. Texts are UTF-8. The conversions are independent of the process
//     locale, which a Qt program sets from the environment.
//  2. A number of at most 15 significant digits survives TextToFloat and
//     FloatToText unchanged in value (15 is the decimal precision a double
//     always holds); the text may lose a leading "+", zeros or a trailing
//     comma.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Rechn {

std::string FloatToText(double v);
double TextToFloat(std::string_view text);
std::int32_t TextToInteger(std::string_view text);
bool IsWholeNumberText(std::string_view text);

} // namespace Rechn
