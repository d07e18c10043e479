/*
 * Converts a formation's latitude and longitude texts into a SelenographicPoint and refuses values
 * outside the Moon's coordinate ranges.
 */
#include "app/HeightCoordinates.h"

#include "engine/NumberText.h"
#include "engine/RuntimeError.h"

namespace App {

Rechn::SelenographicPoint HeightCoordinates(std::string_view latitudeText, std::string_view longitudeText)
{
    Rechn::SelenographicPoint point;
    point.Latitude = Rechn::TextToFloat(latitudeText);
    point.Longitude = Rechn::TextToFloat(longitudeText);
    // Both texts are converted before either range check, so a bad longitude text throws before an
    // out-of-range latitude is reported.
    if (point.Latitude < -90.0 || point.Latitude > 90.0)
        throw Rechn::RuntimeError("Für die Höhenberechnung muss die selenographische Breite des Objekts zwischen -90° "
                           "und +90° liegen");
    if (point.Longitude < -180.0 || point.Longitude > 180.0)
        throw Rechn::RuntimeError("Für die Höhenberechnung muss die selenographische Länge des Objekts zwischen -180° "
                           "und +180° liegen");
    return point;
}

} // namespace App
