// GermanClock: the clock reading the observation time starts from.
//
// The observation time is German winter time (MEZ), and the start-up rule
// that turns a clock reading into it expects German civil time (summer time
// from the last Sunday of March to the last Sunday of October). The reading
// is therefore the civil time of the zone Europe/Berlin from the system's
// time-zone database, whatever zone the computer or the process is set to
// (a server on UTC, an observer abroad). Without that zone in the database
// the computer's local time is read.
#pragma once

#include "engine/ObservationTime.h"

class QDateTime;

// The reading for the instant now.
Rechn::ClockReading GermanClockReading();

// The reading for a given instant (seconds dropped).
Rechn::ClockReading GermanClockReading(const QDateTime& instant);
