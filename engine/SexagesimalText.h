// SexagesimalText, SplitSexagesimal: an angle or hour value as whole part,
// unit, minutes and seconds.
//
// SexagesimalText(v, unit, form)
//   Given:     v     the value, degrees or hours
//              unit  DegreeUnit ("° ", UTF-8) or HourUnit ("h ")
//              form  Truncating: seconds cut toward zero, no carry;
//                    Rounding: seconds rounded half to even, 60 s carry into
//                    the minutes, 60 min into the whole part (360° and 24h
//                    are not wrapped)
//   Returned:        W + unit + M + "'" + " " + S + '"', minutes and seconds
//                    without leading zeros
//
// SplitSexagesimal(v, form)
//   Returned:  the three numbers of the text (Whole with its sign flag),
//              for the angle entry's pre-filled fields
//
// Notes:
//  1. A value between -1 and 0 keeps its sign: -0.5 gives -0° 30' 0".
//  2. Products are formed in extended precision, so that the truncating
//     form of 0.35 gives 0° 20' 59" (the stored value lies just below
//     0.35).
//  3. Every finite value gives its exact text: the fraction of a double
//     times 60 and again times 60 needs at most 61 bits, which the 64-bit
//     mantissa of long double holds, and the whole part is written digit
//     for digit however large it is (1e300 has 301 digits; no integer type
//     is involved, so nothing can overflow). A value that is not finite
//     gives "nan" or "inf" as its whole part with 0' 0".
#pragma once

#include <string>
#include <string_view>

namespace Rechn {

enum class SexagesimalForm { Truncating, Rounding };

struct SexagesimalParts {
    bool Negative = false; // the value is below zero
    double Whole = 0;      // magnitude of the whole part, a whole number
    int Minutes = 0;
    int Seconds = 0;
    // The whole part as shown, sign included: "-12", "0", "-0", "51".
    std::string WholeText() const;
};

SexagesimalParts SplitSexagesimal(double v, SexagesimalForm form);
std::string SexagesimalText(double v, std::string_view unit, SexagesimalForm form);

inline constexpr std::string_view DegreeUnit = "\u00B0 ";
inline constexpr std::string_view HourUnit = "h ";

} // namespace Rechn
