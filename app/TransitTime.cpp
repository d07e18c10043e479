/*
 * Gives the German text for transit times outside IsTransitTimeInRange.
 */
#include "app/TransitTime.h"

namespace App {

const char* TransitTimeRangeMessage()
{
    return "Die Durchgangszeit muss größer als 0 und höchstens 5 Sekunden sein.";
}

} // namespace App
