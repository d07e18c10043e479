// The shadow's transit time that a height may be computed from: more than 0
// and at most 5 seconds. Longer transits belong to formations near the
// terminator, where the Sun's altitude changes so much during the transit
// that a single height says little; the height panel, "Messreihe" and
// vorla-ephem take the same range.
#pragma once

namespace App {

constexpr double LongestTransitSeconds = 5.0;

constexpr bool IsTransitTimeInRange(double seconds)
{
    return seconds > 0.0 && seconds <= LongestTransitSeconds;
}

// "Die Durchgangszeit muss größer als 0 und höchstens 5 Sekunden sein."
const char* TransitTimeRangeMessage();

} // namespace App
