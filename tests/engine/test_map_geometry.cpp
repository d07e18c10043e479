// MapToSelenographic and its inverse.
#include "engine/MapGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Rechn;

// The map's origin must land on latitude 7.35, longitude 6.3333 exactly, and round with
// std::nearbyint to the whole degrees 7 and 6.
TEST(MapToSelenographic, DiscCentreIsTheMapsReferencePoint)
{
    const SelenographicPoint p = MapToSelenographic(0, 0);
    EXPECT_DOUBLE_EQ(p.Latitude, 7.35);
    EXPECT_DOUBLE_EQ(p.Longitude, 6.33333333333333);
    EXPECT_EQ(std::nearbyint(p.Latitude), 7);
    EXPECT_EQ(std::nearbyint(p.Longitude), 6);
}

TEST(MapToSelenographic, AxesAndSigns)
{
    struct Case {
        double x, y, latitude, longitude;
    };
    // An offset of 96.5 map units from the origin moves the point 30 degrees from the reference. A
    // positive y raises the latitude (north up) and a positive x raises the longitude (east
    // right).
    const Case cases[] = {
        {0, 96.5, 30 + 7.35, 6.33333333333333},    // north is up
        {0, -96.5, -30 + 7.35, 6.33333333333333},
        {96.5, 0, 7.35, 30 + 6.33333333333333},    // east is to the right
        {-96.5, 0, 7.35, -30 + 6.33333333333333},
    };
    for (const Case& c : cases) {
        const SelenographicPoint p = MapToSelenographic(c.x, c.y);
        EXPECT_NEAR(p.Latitude, c.latitude, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(p.Longitude, c.longitude, 1e-12) << c.x << "," << c.y;
    }
}

TEST(SelenographicToMap, InvertsTheMapInsideTheDisc)
{
    // The grid runs from -190 to 190 in steps of 7 on both axes. Each point must come back within
    // 1e-9 after MapToSelenographic and then SelenographicToMap.
    for (int y = -190; y <= 190; y += 7)
        for (int x = -190; x <= 190; x += 7) {
            // Points on or outside a radius of 192 map units are skipped, so only the disc's
            // inside is checked.
            if (x * x + y * y >= 192 * 192)
                continue;
            const SelenographicPoint p = MapToSelenographic(x, y);
            const MapOffset back = SelenographicToMap(p.Latitude, p.Longitude);
            ASSERT_NEAR(back.X, x, 1e-9) << x << "," << y;
            ASSERT_NEAR(back.Y, y, 1e-9) << x << "," << y;
        }
}
