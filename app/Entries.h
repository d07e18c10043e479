// Entries: the checks and compositions of what the user types into the
// time dialog and the angle entry.
//
// CheckDateEntry: day, month, year, hour and minute texts of the time
//   dialog. Valid when the month is 1-12, the day lies within its month
//   (Gregorian leap rule for every year), the year is 1-9999, the hour 0-23
//   and the minute 0-59. The texts are converted in the order month, day
//   (only for a valid month; in February after the year), year, hour,
//   minute; a minute text "0x" is read as "x". Returns nothing for an
//   invalid date or time; throws Rechn::RuntimeError "'%s' ist kein gültiger
//   Integerwert" for the first text that is not a whole number.
//
// ComposeAngle: the angle entry's degrees, minutes and seconds texts as one
//   text: the degrees exactly as typed; with minutes degrees ± minutes/60,
//   with seconds ± seconds/3600, each step written back as German float
//   text. Minutes and seconds count in the direction of the degrees; degrees
//   typed with a leading "-" count as negative even when their value is 0.
//   Empty when all three are empty. Throws Rechn::RuntimeError with the
//   conversion error for a bad number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace App {

struct DateEntry {
    std::uint16_t Day, Month, Year, Hour, Minute;
};

std::optional<DateEntry> CheckDateEntry(const std::string& day, const std::string& month, const std::string& year,
                                        const std::string& hour, const std::string& minute);

std::string ComposeAngle(const std::string& degrees, const std::string& minutes, const std::string& seconds);

} // namespace App
