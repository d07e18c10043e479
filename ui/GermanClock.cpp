/*
 * Turns an instant into a date and minute on German civil time, for the observation time to start
 * from.
 */
#include "ui/GermanClock.h"

#include <QDateTime>
#include <QTimeZone>

Rechn::ClockReading GermanClockReading(const QDateTime& instant)
{
    const QTimeZone germany(QByteArrayLiteral("Europe/Berlin"));
    const QDateTime civil = germany.isValid() ? instant.toTimeZone(germany) : instant.toLocalTime();
    const QDate date = civil.date();
    const QTime time = civil.time();
    return Rechn::ClockReading{date.year(), date.month(), date.day(), time.hour(), time.minute()};
}

Rechn::ClockReading GermanClockReading()
{
    // Starts from UTC, so the result rests only on the zone conversion, not on the process's zone.
    return GermanClockReading(QDateTime::currentDateTimeUtc());
}
