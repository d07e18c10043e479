/*
 * Parses fixed-layout picture timestamps into PictureTime. Digits reads and range-checks one
 * fixed-width decimal field. Parse checks the date in the first ten characters, then the time at
 * positions 11 to 18, an optional fraction of a second and an optional trailing Z. The ISO form
 * uses '-' and 'T' and may stop after the date; the EXIF form uses ':' and a blank and needs a
 * time.
 */
#include "data/PictureTime.h"

#include "engine/ObservationTime.h"

namespace DataFiles {

namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count, int lowest, int highest, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    // The range is checked only after every digit is read, so month "13" reads as 13 and then
    // fails against 12.
    return value >= lowest && value <= highest;
}

// "YYYY?MM?DD?hh:mm:ss[.fff]" with the given separators; the time may be
// missing when allowed.
std::optional<PictureTime> Parse(std::string_view text, char dateSeparator, char between, bool dateAlone)
{
    PictureTime t;
    // DaysInMonth rejects a day the month lacks, such as 2023-02-29.
    if (!Digits(text, 0, 4, 1, 9999, t.Year) || text.size() < 10 || text[4] != dateSeparator ||
        text[7] != dateSeparator || !Digits(text, 5, 2, 1, 12, t.Month) || !Digits(text, 8, 2, 1, 31, t.Day) ||
        t.Day > Rechn::DaysInMonth(t.Year, t.Month))
        return std::nullopt;
    if (text.size() == 10)
        return dateAlone ? std::optional<PictureTime>(t) : std::nullopt;
    int second = 0;
    if (text[10] != between || text.size() < 19 || text[13] != ':' || text[16] != ':' ||
        !Digits(text, 11, 2, 0, 23, t.Hour) || !Digits(text, 14, 2, 0, 59, t.Minute) ||
        !Digits(text, 17, 2, 0, 60, second))
        return std::nullopt;
    t.Second = second;
    std::size_t at = 19;
    if (at < text.size() && text[at] == '.') {
        // Each fraction digit counts a tenth of the place before it: ".25" adds 0.2 and 0.05, so
        // 07.25 gives 7.25 seconds.
        double scale = 0.1;
        ++at;
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            return std::nullopt;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
            t.Second += (text[at] - '0') * scale;
    }
    if (at < text.size() && text[at] == 'Z')
        ++at;
    if (at != text.size())
        return std::nullopt;
    return t;
}

} // namespace

std::optional<PictureTime> ParseIsoTime(std::string_view text) { return Parse(text, '-', 'T', true); }

std::optional<PictureTime> ParseExifTime(std::string_view text) { return Parse(text, ':', ' ', false); }

} // namespace DataFiles
