// Observation contexts shared by the tests and benchmarks.
#pragma once

#include "engine/ObservationContext.h"

#include <cstdint>
#include <string>
#include <utility>

namespace TestContexts {

// An observer at the named place (degrees, north and east positive) at the
// given MEZ date and time.
inline Rechn::ObservationContext At(std::string placeName, double latitude, double longitude, int day, int month,
                                    int year, int hour, int minute)
{
    Rechn::ObservationContext c;
    c.PlaceName = std::move(placeName);
    c.Latitude = latitude;
    c.Longitude = longitude;
    c.Day = static_cast<std::uint16_t>(day);
    c.Month = static_cast<std::uint16_t>(month);
    c.Year = static_cast<std::uint16_t>(year);
    c.Hour = static_cast<std::uint16_t>(hour);
    c.Minute = static_cast<std::uint16_t>(minute);
    return c;
}

// The observer in Aachen, 50.7741 N, 6.0833 E, at the given MEZ date and time.
inline Rechn::ObservationContext Aachen(int day, int month, int year, int hour, int minute)
{
    return At("Aachen", 50.7741, 6.0833, day, month, year, hour, minute);
}

// The observer at the Sonneberg observatory, 50.3774 N, 11.1898 E, at the
// given MEZ date and time.
inline Rechn::ObservationContext Sonneberg(int day, int month, int year, int hour, int minute)
{
    return At("Sternwarte Sonneberg", 50.3774, 11.1898, day, month, year, hour, minute);
}

// The observer in München, 48.14 N, 11.58 E, at the given MEZ date and time.
inline Rechn::ObservationContext Munich(int day, int month, int year, int hour, int minute)
{
    return At("München", 48.14, 11.58, day, month, year, hour, minute);
}

} // namespace TestContexts
