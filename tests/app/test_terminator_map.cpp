// TerminatorMap and PlannerTexts.
//
// The night mask and the terminator line are two independent ways onto the
// map (MapToSelenographic per pixel, SelenographicToMap per line point):
// every line point must lie on the mask's day/night boundary.
#include "app/PlannerTexts.h"
#include "app/TerminatorMap.h"

#include "engine/MoonRiseSet.h"
#include "engine/ObservationMinute.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Planner;

namespace {

int NightPixels(const std::vector<std::uint8_t>& mask)
{
    int n = 0;
    for (std::uint8_t b : mask)
        n += b;
    return n;
}

} // namespace

TEST(TerminatorMap, MaskFollowsTheSun)
{
    const int disc = 117000; // about pi 193^2 pixels
    // Full Moon (Sun over the map's centre): no night but a sliver at the
    // top, where the map reaches beyond the pole (latitude + 7.35 > 90).
    EXPECT_LT(NightPixels(NightMask({7.35, 6.33})), 300);
    // New Moon: all night but that sliver.
    EXPECT_NEAR(NightPixels(NightMask({0.0, 180.0})), disc, 600);
    // Sun over 90 E (first quarter): the western part is dark (the map's
    // centre lies at 6.3 E, so a little less than half).
    const std::vector<std::uint8_t> quarter = NightMask({0.0, 90.0});
    EXPECT_NEAR(NightPixels(quarter), 52000, 1500);
    EXPECT_EQ(quarter[200 * MapSize + 20], 1);  // west limb (left)
    EXPECT_EQ(quarter[200 * MapSize + 380], 0); // east limb (right)
}

TEST(TerminatorMap, LineLiesOnTheMaskBoundary)
{
    for (const SubsolarPoint s : {SubsolarPoint{1.2, 75.0}, SubsolarPoint{-1.5, -40.0}, SubsolarPoint{0.5, 130.0}}) {
        const std::vector<std::uint8_t> mask = NightMask(s);
        const std::vector<std::vector<MapPixel>> lines = TerminatorLine(s);
        ASSERT_FALSE(lines.empty());
        int points = 0;
        for (const auto& line : lines)
            for (const MapPixel& p : line) {
                const int c = static_cast<int>(std::lround(p.Column)), r = static_cast<int>(std::lround(p.Row));
                if (std::hypot(c - 200, r - 200) > 188)
                    continue; // at the limb the neighbours leave the disc
                bool day = false, night = false;
                for (int dr = -2; dr <= 2; ++dr)
                    for (int dc = -2; dc <= 2; ++dc)
                        (mask[static_cast<std::size_t>(r + dr) * MapSize + (c + dc)] ? night : day) = true;
                EXPECT_TRUE(day && night) << s.Longitude << ": " << p.Column << " " << p.Row;
                ++points;
            }
        EXPECT_GT(points, 20);
    }
}

TEST(PlannerTexts, GermanTexts)
{
    Rechn::ObservationContext c;
    c.Day = 6, c.Month = 1, c.Year = 2025, c.Hour = 19, c.Minute = 5;
    const long long m = Rechn::MinuteOfContext(c);
    EXPECT_EQ(MinuteText(m), "6.1.2025 19:05");
    EXPECT_EQ(DegreesText(5.68), "5,7°");
    EXPECT_EQ(DegreesText(-0.04), "0,0°");
    EXPECT_EQ(TransitText(2.345), "2,3 s");
    EXPECT_EQ(TransitText(std::nullopt), "–");
    Rechn::MoonRiseSetResult r;
    r.Rise = m;
    EXPECT_EQ(RiseSetText(r), "Aufgang 19:05 · keine Kulmination · kein Untergang");
    r = {};
    r.AlwaysBelow = true;
    EXPECT_EQ(RiseSetText(r), "Der Mond geht an diesem Tag nicht auf.");
    // 6 January 2025: two days before first quarter, about 40 % lit.
    c.Latitude = 48.14, c.Longitude = 11.58;
    EXPECT_EQ(PhaseText(c).substr(0, 10), "zunehmend,");
    const int percent = std::stoi(PhaseText(c).substr(11));
    EXPECT_NEAR(percent, 40, 8);
}

// A window after midnight carries the next day's date; a night names both.
TEST(PlannerTexts, WindowAndNightDates)
{
    const auto minute = [](int day, int month, int year, int hour, int min) {
        Rechn::ObservationContext c;
        c.Day = static_cast<std::uint16_t>(day), c.Month = static_cast<std::uint16_t>(month);
        c.Year = static_cast<std::uint16_t>(year), c.Hour = static_cast<std::uint16_t>(hour);
        c.Minute = static_cast<std::uint16_t>(min);
        return Rechn::MinuteOfContext(c);
    };
    ObservingWindow evening, morning;
    evening.From = minute(29, 12, 2026, 21, 10);
    morning.From = minute(30, 12, 2026, 3, 30);
    EXPECT_EQ(NightStart(evening.From), NightStart(morning.From));
    EXPECT_EQ(WindowDateText(evening), "29.12.2026");
    EXPECT_EQ(WindowDateText(morning), "30.12.2026");
    const struct {
        long long night;
        const char* text;
    } nights[] = {{minute(29, 12, 2026, 12, 0), "29./30.12.2026"},
                  {minute(31, 1, 2026, 12, 0), "31.1./1.2.2026"},
                  {minute(31, 12, 2026, 12, 0), "31.12.2026/1.1.2027"}};
    for (const auto& n : nights)
        EXPECT_EQ(NightText(n.night), n.text);
}
