// Observation contexts shared by the tests and benchmarks.
#pragma once

#include "ObservationContext.h"

#include <cstdint>

namespace TestContexts {

// The observer in Aachen, 50.7741 N, 6.0833 E, at the given MEZ date and time.
inline Rechn::ObservationContext Aachen(int day, int month, int year, int hour, int minute)
{
    Rechn::ObservationContext c;
    c.PlaceName = "Aachen";
    c.Latitude = 50.7741;
    c.Longitude = 6.0833;
    c.Day = static_cast<std::uint16_t>(day);
    c.Month = static_cast<std::uint16_t>(month);
    c.Year = static_cast<std::uint16_t>(year);
    c.Hour = static_cast<std::uint16_t>(hour);
    c.Minute = static_cast<std::uint16_t>(minute);
    return c;
}

} // namespace TestContexts
