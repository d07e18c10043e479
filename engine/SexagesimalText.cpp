#include "engine/SexagesimalText.h"

#include <cmath>
#include <cstdio>

namespace Rechn {

std::string SexagesimalParts::WholeText() const
{
    // "%.0f" writes a whole double exactly, all of its digits (glibc).
    const int length = std::snprintf(nullptr, 0, "%.0f", Whole);
    std::string digits(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(digits.data(), digits.size() + 1, "%.0f", Whole);
    return (Negative ? "-" : "") + digits;
}

SexagesimalParts SplitSexagesimal(double v, SexagesimalForm form)
{
    SexagesimalParts parts;
    parts.Negative = std::signbit(v) && v != 0;
    if (!std::isfinite(v)) {
        parts.Whole = std::fabs(v);
        return parts;
    }
    const long double value = v;
    const long double whole = std::trunc(value);
    const long double f = value - whole;   // keeps the sign of v
    const long double f60 = f * 60.0L;
    // From 2^52 on a double has no fraction; below, the whole part plus a
    // carry of one is still a whole double.
    parts.Whole = static_cast<double>(std::fabs(whole));
    parts.Minutes = static_cast<int>(std::fabs(std::trunc(f60)));
    const long double seconds = (f60 - std::trunc(f60)) * 60.0L;
    if (form == SexagesimalForm::Truncating) {
        parts.Seconds = static_cast<int>(std::fabs(std::trunc(seconds)));
    } else {
        parts.Seconds = static_cast<int>(std::fabs(std::nearbyint(seconds)));
        if (parts.Seconds == 60) {
            parts.Seconds = 0;
            parts.Minutes += 1;
        }
        if (parts.Minutes == 60) {
            parts.Minutes = 0;
            parts.Whole += 1;
        }
    }
    return parts;
}

std::string SexagesimalText(double v, std::string_view unit, SexagesimalForm form)
{
    const SexagesimalParts parts = SplitSexagesimal(v, form);
    std::string text = parts.WholeText();
    text += unit;
    text += std::to_string(parts.Minutes);
    text += "' ";
    text += std::to_string(parts.Seconds);
    text += '"';
    return text;
}

} // namespace Rechn
