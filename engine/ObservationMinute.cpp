/*
 * Maps MEZ contexts to whole-minute counts and back, and minute counts to and from Modified Julian
 * Dates in UT. The MEZ offset appears only in the 60 minutes that the MJD conversions subtract or
 * add.
 */
#include "engine/ObservationMinute.h"

#include "engine/FloorDiv.h"

namespace Rechn {

long long MinuteOfContext(const ObservationContext& c)
{
    // The MJD of 0:00 UT of a date is a whole number, so the cast loses nothing.
    const long long day = static_cast<long long>(ModifiedJulianDate(c.Day, c.Month, c.Year, 0.0));
    return day * MinutesPerDay + 60LL * c.Hour + c.Minute;
}

ObservationContext ContextAtMinute(const ObservationContext& place, long long minute)
{
    // Civil date from a day count (H. Hinnant's days-to-civil, days since
    // 1 March 0000 in 400-year eras).
    const long long mjd = FloorDiv(minute, MinutesPerDay);
    const long long ofDay = minute - mjd * MinutesPerDay;
    const long long z = mjd + 678881; // days since 1 March 0000
    const long long era = FloorDiv(z, 146097);
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);

    ObservationContext c = place;
    c.Day = static_cast<std::uint16_t>(d);
    c.Month = static_cast<std::uint16_t>(m);
    c.Year = static_cast<std::uint16_t>(y);
    c.Hour = static_cast<std::uint16_t>(ofDay / 60);
    c.Minute = static_cast<std::uint16_t>(ofDay % 60);
    return c;
}

double ModifiedJulianDateOfMinute(long long minute)
{
    return static_cast<double>(minute - 60) / static_cast<double>(MinutesPerDay);
}

double MinuteOfModifiedJulianDate(double mjd) { return mjd * static_cast<double>(MinutesPerDay) + 60.0; }

} // namespace Rechn
