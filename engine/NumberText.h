// NumberText: numbers as the German user interface and the data files write them.
//
// FloatToText(v)
//   The general format: v rounded to 15 significant digits, trailing zeros
//   and a trailing separator dropped, decimal comma, no group separators.
//   Fixed notation while 1e-5 <= |v| < 1e15 (and for 0); otherwise scientific
//   notation "d,dddE-7" / "1E20" (exponent without "+" and without padding).
//   -0 is written "0".
//
// TextToFloat(text)
//   The strict German float: optional blanks (U+0020) before and after,
//   optional sign, digits with at most one decimal comma (",5" and "5," are
//   accepted; at least one digit), optional exponent "e"/"E" with optional
//   sign and at least one digit. A point, a group separator or any other
//   character is an error: RuntimeError "'text' ist kein gültiger Gleitkommawert".
//   Results beyond the double range are errors too.
//
// TextToInteger(text)
//   Optional leading blanks, optional sign, decimal digits, nothing after;
//   the value must fit 32 bits. Otherwise RuntimeError
//   "'text' ist kein gültiger Integerwert".
//
// IsWholeNumberText(text)
//   True when the whole text is an optional sign followed by decimal digits
//   (the test for a catalogued height).
//
// Texts are UTF-8.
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
