#include "engine/ObservationContext.h"

#include "engine/Constants.h"

#include <cmath>

namespace Rechn {

double ModifiedJulianDate(int day, int month, int year, double hourUT)
{
    const long long A = 10000LL * year + 100LL * month + day;
    int M = month;
    int Y = year;
    if (M <= 2) {
        M += 12;
        Y -= 1;
    }
    // Integer division truncates toward zero, as trunc of the quotient does;
    // 306001 (M + 1) / 10000 is trunc(30.6001 (M + 1)) without rounding.
    long long B;
    if (A <= 15821004.1L) // up to 4 October 1582: Julian calendar
        B = (Y + 4716) / 4 - 1181;
    else
        B = Y / 400 - Y / 100 + Y / 4;
    const long long days = (365LL * Y - 679004) + B + 306001LL * (M + 1) / 10000 + day;
    return static_cast<double>(days + hourUT / 24.0L);
}

double UniversalHours(const ObservationContext& c)
{
    return static_cast<double>((c.Hour + c.Minute / 60.0L) - 1.0L);
}

double JulianDate(const ObservationContext& c)
{
    return static_cast<double>(ModifiedJulianDate(c.Day, c.Month, c.Year, UniversalHours(c)) + 2400000.5L);
}

double JulianCenturies(const ObservationContext& c)
{
    return static_cast<double>((ModifiedJulianDate(c.Day, c.Month, c.Year, UniversalHours(c)) - 51544.5L)
                               / 36525.0L);
}

double MoonAge(const ObservationContext& c)
{
    const long double P = SynodicMonth;
    const long double a = (JulianDate(c) + 0.5L) / P;
    const long double b = (a - static_cast<long long>(a)) - 0.33L; // a > 0: the cast cuts toward zero
    long double age = b * P - 1.0L;
    if (age < 0)
        age += P;
    double result = static_cast<double>(age);
    if (result >= SynodicMonth) // rounding may not reach a whole month
        result = std::nextafter(SynodicMonth, 0.0);
    return result;
}

} // namespace Rechn
