// FloatToText, FixedText, TextToFloat, TextToInteger, IsWholeNumberText:
// numbers as the German user interface and the data files write them.
//
// FloatToText(v)
//   Returned:  the general format: v rounded to 15 significant digits,
//              trailing zeros and a trailing separator dropped, decimal
//              comma, no group separators. Fixed notation while
//              1e-5 <= |v| < 1e15 (and for 0); otherwise scientific notation
//              "d,dddE-7" / "1E20" (exponent without "+" and without
//              padding). -0 is written "0".
//
// FixedText(v, decimals)
//   Given:     v         any double
//              decimals  digits after the comma, 0 to 17
//   Returned:  v rounded to that many decimals (the exact binary value
//              rounded, ties to even as printf does), decimal comma, no
//              group separators: FixedText(5.43, 1) "5,4", FixedText(-3, 2)
//              "-3,00", FixedText(1.5, 0) "2". A result that is zero has no
//              sign ("-0,04" to 1 decimal is "0,0"). Infinity and NaN give
//              "inf", "-inf" and "nan".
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
std::string FixedText(double v, int decimals);
double TextToFloat(std::string_view text);
std::int32_t TextToInteger(std::string_view text);
bool IsWholeNumberText(std::string_view text);

} // namespace Rechn
