// The height routine below the windows: MeasureHeight for a real timing, its
// errors, the series summary, the warning line, the window texts and the
// log entries.
//
// Reference timing: the crater Albategnius (-11,24; 4,01; 3200 m) on 28 March
// 2004, 21:05 MEZ, at the Sonneberg observatory, 1,4 s. The classic height
// (3004,4 m, -6 %) and the geometric one (2943,1 m, Sun 5,43 degrees over
// the crater, 1,54 s expected for 3200 m) are the engine's, whose accuracy
// tests/engine/test_height_physics.cpp measures; here they check that the
// routine hands on the right values with the right texts.
#include "tests/common/FileBytes.h"
#include "app/HeightMeasurement.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace Rechn;
using namespace App;

namespace {

// The Sonneberg observatory on 28 March 2004 at hour:05 MEZ.
ObservationContext Sonneberg(int hour = 21) { return TestContexts::Sonneberg(28, 3, 2004, hour, 5); }

const FormationHeightTexts Albategnius{"-11,24", "4,01", "3200"};

} // namespace

TEST(MeasureHeight, ClassicAndGeometricHeightOfOneTiming)
{
    const HeightMeasurement m = MeasureHeight(Sonneberg(), 1.4, Albategnius);
    EXPECT_EQ(m.Note.MeasurementText, "(Messung am 28. 3. 2004 um 21:05 Uhr");
    EXPECT_EQ(m.Note.PlaceText, " MEZ  in Sternwarte Sonneberg)");
    ASSERT_TRUE(m.Classic.has_value()) << m.ClassicError;
    EXPECT_EQ(m.Classic->HeightText, "3004,4m");
    EXPECT_EQ(m.Classic->DeviationText, "-6%");
    ASSERT_TRUE(m.Geometric.has_value()) << m.GeometricError;
    EXPECT_NEAR(m.Geometric->Height, 2943.08, 0.05);
    EXPECT_NEAR(m.Geometric->SunAltitude, 5.428, 0.001);
    ASSERT_TRUE(m.Geometric->ExpectedTransitTime.has_value());
    EXPECT_NEAR(*m.Geometric->ExpectedTransitTime, 1.540, 0.001);
    EXPECT_NEAR(m.MoonAltitude, 51.3, 0.1);
    EXPECT_EQ(m.Warning, "");
}

TEST(MeasureHeight, NoHeightsAndTheirReasons)
{
    // A coordinate that is no number: neither height, the conversion's message.
    const HeightMeasurement bad = MeasureHeight(Sonneberg(), 1.4, {"-11.24", "4,01", "3200"});
    EXPECT_FALSE(bad.Classic || bad.Geometric);
    EXPECT_EQ(bad.ClassicError, "'-11.24' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(bad.GeometricError, bad.ClassicError);
    EXPECT_EQ(bad.Note.MeasurementText, "(Messung am 28. 3. 2004 um 21:05 Uhr");

    // Grimaldi, far west of the morning terminator: in the dark.
    const HeightMeasurement dark = MeasureHeight(Sonneberg(), 1.0, {"-5,52", "-68,33", "2700"});
    EXPECT_FALSE(dark.Geometric.has_value());
    EXPECT_EQ(dark.GeometricError, "Die Formation liegt im Dunkeln.");

    // No catalogued height: no time to expect, and "- - -" in the panel.
    const HeightMeasurement noHeight = MeasureHeight(Sonneberg(), 1.4, {"-11,24", "4,01", "3200 m"});
    ASSERT_TRUE(noHeight.Geometric && noHeight.Classic);
    EXPECT_FALSE(noHeight.Geometric->ExpectedTransitTime.has_value());
    EXPECT_EQ(noHeight.Classic->DeviationText, "- - -");
}

TEST(MeasureHeight, WarningWhenTheMoonIsLow)
{
    // 29 March 2004, 2:05 MEZ: the Moon stands 7 degrees above the western horizon.
    ObservationContext late = Sonneberg(2);
    late.Day = 29;
    const HeightMeasurement m = MeasureHeight(late, 1.4, Albategnius);
    EXPECT_NEAR(m.MoonAltitude, 7.3, 0.1);
    EXPECT_EQ(m.Warning, "Messung unsicher: der Mond steht tiefer als 10°.");
}

TEST(TrustWarning, OneLineWithEveryCause)
{
    struct Case {
        double moon;
        std::optional<double> sun;
        double limb;
        const char* want;
    };
    const Case cases[] = {
        {40, 5, 60, ""},
        {9.9, 5, 60, "Messung unsicher: der Mond steht tiefer als 10°."},
        {10, 20, 10, ""},
        {40, 20.1, 60, "Messung unsicher: die Sonne steht mehr als 20° über der Formation."},
        {40, std::nullopt, 9,
         "Messung unsicher: die Formation liegt weniger als 10° vom Mondrand."},
        {5, 25, 3,
         "Messung unsicher: der Mond steht tiefer als 10°; die Sonne steht mehr als 20° über der Formation; "
         "die Formation liegt weniger als 10° vom Mondrand."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrustWarning(c.moon, c.sun, c.limb), c.want) << c.moon << " " << c.limb;
}

TEST(SummariseSeries, MeanDeviationAndError)
{
    // 1, 2, 3, 4: mean 2,5; squares 5, sample variance 5/3.
    const SeriesSummary s = SummariseSeries({1, 2, 3, 4});
    EXPECT_EQ(s.Count, 4);
    EXPECT_DOUBLE_EQ(s.Mean, 2.5);
    EXPECT_NEAR(s.StandardDeviation, 1.2909944487358056, 1e-15);
    EXPECT_NEAR(s.StandardError, 0.6454972243679028, 1e-15);
    const SeriesSummary one = SummariseSeries({7});
    EXPECT_EQ(one.Count, 1);
    EXPECT_EQ(one.Mean, 7);
    EXPECT_EQ(one.StandardError, 0);
    EXPECT_EQ(SummariseSeries({}).Count, 0);
}

TEST(WindowTexts, DecimalCommaAndUnits)
{
    EXPECT_EQ(MetresText(2943.08), "2943,1 m");
    EXPECT_EQ(MetresText(-0.04), "0,0 m");
    EXPECT_EQ(DegreesText(5.428), "5,4°");
    EXPECT_EQ(SecondsText(1.5404), "1,54 s");
    EXPECT_EQ(SeriesNote(Sonneberg()), "Messung am 28. 3. 2004 um 21:05 Uhr MEZ in Sternwarte Sonneberg");

    std::vector<HeightMeasurement> series{MeasureHeight(Sonneberg(), 1.4, Albategnius),
                                          MeasureHeight(Sonneberg(), 1.5, Albategnius)};
    const SeriesTexts t = MakeSeriesTexts(series);
    EXPECT_EQ(t.Summary.Count, 2);
    const double a = series[0].Geometric->Height, b = series[1].Geometric->Height;
    EXPECT_EQ(t.MeanHeight, MetresText((a + b) / 2) + " ± " + MetresText(std::abs(a - b) / 2));
    EXPECT_EQ(t.SunAltitude, "5,4°");
    EXPECT_EQ(t.ExpectedTransitTime, "1,54 s");
    EXPECT_EQ(MakeSeriesTexts({}).MeanHeight, "- - -");
}

TEST(LogTimings, OneLinePerTimingInTheDataFolder)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorla-app-log-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const SeriesTiming timing{1.4, MeasureHeight(Sonneberg(), 1.4, Albategnius)};
    LogTimings(folder, Sonneberg(), "Albategnius", Albategnius, {timing, timing});
    const std::string log = TestFiles::ReadFileBytes(folder / "messungen.csv");
    const std::string line = "28.03.2004;21:05;Sternwarte Sonneberg;50,3774;11,1898;Albategnius;-11,24;4,01;1,4;"
                             "3004,4;2943,1;5,43;\r\n";
    EXPECT_EQ(log.substr(log.size() - 2 * line.size()), line + line);
    std::filesystem::remove_all(folder);
}
