/*
 * Checks the five texts of the time dialog and builds a DateEntry from them, and joins degree,
 * minute and second texts into one angle text. CheckDateEntry converts each text with
 * Rechn::TextToInteger in a fixed order, so that order decides which conversion error is thrown
 * first. ComposeAngle passes its running result through AddPart once per given part, so each step
 * goes from text to float and back to text.
 */
#include "app/Entries.h"

#include "engine/NumberText.h"
#include "engine/ObservationTime.h"

namespace App {

namespace {

// Only blanks are skipped before the sign, so "  -0" counts as negative. The sign sets the
// direction of the minutes and seconds even when the degrees' value is zero.
bool StartsWithMinus(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string::npos && text[first] == '-';
}

// value ± part/divisor, written back as German float text.
std::string AddPart(const std::string& value, const std::string& part, int divisor, bool negative)
{
    const long double base = Rechn::TextToFloat(value);
    // Example: value "10", part "30", divisor 60 gives 10.5; with negative set (degrees "-10") it
    // gives -10 - 0.5 = -10.5.
    const long double amount = static_cast<long double>(Rechn::TextToInteger(part)) / divisor;
    return Rechn::FloatToText(static_cast<double>(negative ? base - amount : base + amount));
}

} // namespace

std::optional<DateEntry> CheckDateEntry(const std::string& dayText, const std::string& monthText,
                                        const std::string& yearText, const std::string& hourText,
                                        const std::string& minuteText)
{
    const int month = Rechn::TextToInteger(monthText);
    bool valid = month >= 1 && month <= 12;
    int day = 0;
    // The day is converted only for a month in range, so with an invalid month a bad day text
    // never throws. Example: month 2, year 2024 gives 29 days, so day 30 is refused.
    if (valid) {
        // The year counts for February only and is read only then: a bad
        // year text is reported before a bad day text in February alone.
        const int length = Rechn::DaysInMonth(month == 2 ? Rechn::TextToInteger(yearText) : 1, month);
        day = Rechn::TextToInteger(dayText);
        valid = day >= 1 && day <= length;
    }
    const int year = Rechn::TextToInteger(yearText);
    valid = valid && year >= 1 && year <= 9999;
    const int hour = Rechn::TextToInteger(hourText);
    valid = valid && hour >= 0 && hour <= 23;
    // "07" is read as "7".
    const bool leadingZero = minuteText.size() > 1 && minuteText.front() == '0';
    const int minute = Rechn::TextToInteger(leadingZero ? minuteText.substr(1, 1) : minuteText);
    valid = valid && minute >= 0 && minute <= 59;
    if (!valid)
        return std::nullopt;
    // The casts keep every digit: each field has been checked above to lie within 0..9999.
    return DateEntry{static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month),
                     static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(hour),
                     static_cast<std::uint16_t>(minute)};
}

std::string ComposeAngle(const std::string& degrees, const std::string& minutes, const std::string& seconds)
{
    const bool negative = StartsWithMinus(degrees);
    std::string result = degrees;
    if (!minutes.empty())
        result = AddPart(result, minutes, 60, negative);
    if (!seconds.empty())
        result = AddPart(result, seconds, 3600, negative);
    return result;
}

} // namespace App
