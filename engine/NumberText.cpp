#include "engine/NumberText.h"

#include "engine/RuntimeError.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace Rechn {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TrimmedMantissa(std::string digits)
{
    // digits is "d.ddd..." from printf; drop trailing zeros and a trailing point.
    const auto point = digits.find('.');
    if (point != std::string::npos) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (!digits.empty() && digits.back() == '.')
            digits.pop_back();
    }
    for (char& c : digits)
        if (c == '.')
            c = ',';
    return digits;
}

// The power of ten of the leading digit of a C-form number, plus one:
// positive for numbers of 1 and more, so an out-of-range one overflowed.
long DecimalMagnitude(const std::string& c_form)
{
    const auto e = c_form.find('e');
    const std::string mantissa = c_form.substr(0, e);
    long exponent = 0;
    if (e != std::string::npos) {
        const std::string digits = c_form.substr(e + 1);
        exponent = digits.size() > 12 ? (digits[0] == '-' ? -1000000000L : 1000000000L) : std::stol(digits);
    }
    const auto point = mantissa.find('.');
    const std::string whole = mantissa.substr(0, point);
    const auto firstNonZero = whole.find_first_not_of("+-0");
    if (firstNonZero != std::string::npos)
        return static_cast<long>(whole.size() - firstNonZero) + exponent;
    const std::string fraction = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
    const auto leadingZeros = fraction.find_first_not_of('0');
    return exponent - static_cast<long>(leadingZeros == std::string::npos ? fraction.size() : leadingZeros);
}

} // namespace

std::string FixedText(double v, int decimals)
{
    // DBL_MAX has 309 digits before the point; 17 decimals, sign and point fit.
    char buffer[340];
    const int digits = decimals < 0 ? 0 : decimals > 17 ? 17 : decimals;
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, digits);
    std::string text(buffer, error == std::errc() ? end : buffer);
    for (char& c : text)
        if (c == '.')
            c = ',';
    if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("-0,") == std::string::npos)
        text.erase(0, 1); // a zero has no sign
    return text;
}

std::string FloatToText(double v)
{
    if (v == 0.0 || std::isnan(v))
        return std::isnan(v) ? "NAN" : "0";
    if (std::isinf(v))
        return v > 0 ? "INF" : "-INF";

    // The decimal exponent after rounding to 15 significant digits. The
    // conversions are those of <charconv>: independent of the C locale,
    // which a Qt program sets from the environment.
    char buf[400];
    auto sciEnd = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
    const std::string sci(buf, sciEnd);
    const auto epos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + epos + 1);
    const std::string mantissa = sci.substr(0, epos);

    if (exponent >= -5 && exponent < 15) {
        // Fixed notation with 15 significant digits in all.
        const int decimals = 14 - exponent;
        auto fixedEnd = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr;
        return TrimmedMantissa(std::string(buf, fixedEnd));
    }
    std::string text = TrimmedMantissa(mantissa);
    text += 'E';
    text += std::to_string(exponent);
    return text;
}

double TextToFloat(std::string_view text)
{
    const auto fail = [&] { return FloatConversionError(std::string(text)); };
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == ' ')
        ++i;
    while (end > i && text[end - 1] == ' ')
        --end;

    std::string c_form; // the same number in the C locale's form, for strtod
    if (i < end && (text[i] == '+' || text[i] == '-'))
        c_form += text[i++];
    int digits = 0;
    bool comma = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            c_form += c;
        } else if (c == ',' && !comma) {
            comma = true;
            c_form += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        throw fail();
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        c_form += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            c_form += text[i++];
        int exponent_digits = 0;
        for (; i < end && IsDigit(text[i]); ++i, ++exponent_digits)
            c_form += text[i];
        if (exponent_digits == 0)
            throw fail();
    }
    if (i != end)
        throw fail();

    // from_chars reads the C form whatever the process locale says.
    const char* first = c_form.c_str();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double value = 0;
    const auto [ptr, ec] = std::from_chars(first, c_form.c_str() + c_form.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Underflow gives zero (nothing measurable is that small); overflow is an error.
        if (DecimalMagnitude(c_form) > 0)
            throw fail();
        return c_form[0] == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || ptr != c_form.c_str() + c_form.size())
        throw fail();
    return value;
}

std::int32_t TextToInteger(std::string_view text)
{
    const auto fail = [&] { return IntegerConversionError(std::string(text)); };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i == text.size())
        throw fail();
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            throw fail();
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT32_MAX) + 1)
            throw fail();
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        throw fail();
    return static_cast<std::int32_t>(value);
}

bool IsWholeNumberText(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

} // namespace Rechn
