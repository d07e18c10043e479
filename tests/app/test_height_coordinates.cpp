// HeightCoordinates: the formation's coordinate texts for the height, refused
// beyond the Moon's ±90° latitude and ±180° longitude.
#include "app/HeightCoordinates.h"

#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

#include <string>

using namespace App;
using Rechn::RuntimeError;
using Rechn::SelenographicPoint;

namespace {

// Returns the message of the RuntimeError that HeightCoordinates throws, or an empty string when
// the texts are accepted. Any other exception type escapes and fails the test.
std::string ErrorOf(std::string_view latitude, std::string_view longitude)
{
    try {
        HeightCoordinates(latitude, longitude);
    } catch (const RuntimeError& error) {
        return error.what();
    }
    return "";
}

// These are compared as whole strings, so any change in wording breaks the tests.
const std::string LatitudeRange =
    "Für die Höhenberechnung muss die selenographische Breite des Objekts zwischen -90° und +90° liegen";
const std::string LongitudeRange =
    "Für die Höhenberechnung muss die selenographische Länge des Objekts zwischen -180° und +180° liegen";

} // namespace

TEST(HeightCoordinates, ConvertsTheTextsUpToTheEdgesOfTheMoon)
{
    const struct {
        const char* Latitude;
        const char* Longitude;
        double LatitudeDegrees, LongitudeDegrees;
    } cases[] = {
        {"9,62", "-20,08", 9.62, -20.08}, {"90", "180", 90, 180},    {"-90", "-180", -90, -180},
        {"-0", "0", 0, 0},                {"1e1", "-1,5e2", 10, -150},
    };
    // The bounds ±90 and ±180 are inclusive. Exponent notation with a decimal comma is accepted,
    // for example "-1,5e2" as -150.
    for (const auto& c : cases) {
        const SelenographicPoint point = HeightCoordinates(c.Latitude, c.Longitude);
        EXPECT_EQ(point.Latitude, c.LatitudeDegrees) << c.Latitude;
        EXPECT_EQ(point.Longitude, c.LongitudeDegrees) << c.Longitude;
    }
}

TEST(HeightCoordinates, RefusesPointsOffTheMoonAndTextsThatAreNoNumbers)
{
    const struct {
        const char* Latitude;
        const char* Longitude;
        std::string Error;
    } cases[] = {
        {"1e300", "0", LatitudeRange},
        {"-1e300", "0", LatitudeRange},
        {"90,000001", "0", LatitudeRange},
        {"-90,5", "0", LatitudeRange},
        {"0", "180,01", LongitudeRange},
        {"0", "-1e300", LongitudeRange},
        {"1e300", "1e300", LatitudeRange}, // the latitude is named first
        {"9.62", "1e300", "'9.62' ist kein gültiger Gleitkommawert"},
        {"1e300", "", "'' ist kein gültiger Gleitkommawert"},
    };
    // The last two cases show that both texts are parsed before either range is checked. A
    // latitude of 1e300 loses to an empty longitude, and an out-of-range longitude loses to
    // "9.62", which has a point instead of a comma. When both values are out of range, the
    // latitude is reported.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.Latitude, c.Longitude), c.Error) << c.Latitude << " " << c.Longitude;
}
