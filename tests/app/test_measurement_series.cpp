// A measurement series below the window "Messreihe": the stopwatch on a
// clock of the test's own, the outliers by the median absolute deviation,
// each timing's height for its own instant, and the store that keeps a
// series until it is logged or discarded.
//
// Reference timing: the crater Albategnius (-11,24; 4,01; 3200 m) on 28 March
// 2004 at the Sonneberg observatory; at 21:05 MEZ 1,4 s give 3062,0 m, the
// Sun stands 5,59 degrees over the crater and 3200 m would take 1,47 s
// (tests/app/test_height_measurement.cpp).
#include "app/MeasurementSeries.h"
#include "app/SeriesOutliers.h"
#include "app/Stopwatch.h"
#include "tests/common/FileBytes.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace App;

namespace {

const FormationHeightTexts Albategnius{"-11,24", "4,01", "3200"};

SeriesKey AlbategniusAt(int hour, int minute)
{
    return {"Albategnius", TestContexts::Sonneberg(28, 3, 2004, hour, minute)};
}

// The computer's clock in German civil time: 28 March 2004 was the day of
// the change to summer time, so a reading after 3:00 is an hour ahead of MEZ.
Rechn::ClockReading CivilClock(int hour, int minute) { return {2004, 3, 28, hour, minute}; }

} // namespace

TEST(Stopwatch, TimesTheIntervalOfTheTestClock)
{
    double now = 100.0;
    Stopwatch watch([&now] { return now; });
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(watch.Toggle(), Stopwatch::Press::Started);
    now += 0.8;
    EXPECT_TRUE(watch.Running());
    EXPECT_NEAR(watch.Elapsed(), 0.8, 1e-9);
    now += 0.62;
    EXPECT_EQ(watch.Toggle(), Stopwatch::Press::Stopped);
    EXPECT_NEAR(watch.Interval(), 1.42, 0.02);
    EXPECT_NEAR(watch.StartedAt(), 100.0, 1e-12);
    EXPECT_FALSE(watch.Running());
    now += 5;
    EXPECT_NEAR(watch.Elapsed(), 1.42, 1e-9); // the last timing stays on show
}

TEST(Stopwatch, IgnoresABounceWithinAFraction)
{
    // Presses at these instants: which are taken.
    const struct {
        const char* Name;
        double Second; // after the start
        Stopwatch::Press Expected;
    } presses[] = {
        {"start", 0.0, Stopwatch::Press::Started},
        {"bounce of the start", 0.05, Stopwatch::Press::Ignored},
        {"last bounce", 0.149, Stopwatch::Press::Ignored},
        {"the stop", 0.15, Stopwatch::Press::Stopped},
        {"bounce of the stop", 0.2, Stopwatch::Press::Ignored},
        {"next start", 2.0, Stopwatch::Press::Started},
    };
    double now = 0.0;
    Stopwatch watch([&now] { return now; });
    for (const auto& p : presses) {
        now = p.Second;
        EXPECT_EQ(watch.Toggle(), p.Expected) << p.Name;
    }
    now = 3.25;
    EXPECT_EQ(watch.Toggle(), Stopwatch::Press::Stopped);
    EXPECT_NEAR(watch.Interval(), 1.25, 1e-9);
    watch.Reset();
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(watch.Elapsed(), 0.0);
}

TEST(SeriesOutliers, MedianSpreadAndOutliers)
{
    // Median and 1.4826 x median absolute deviation worked by hand.
    EXPECT_EQ(Median({}), 0.0);
    EXPECT_EQ(Median({3, 1, 2}), 2.0);
    EXPECT_EQ(Median({4, 1, 3, 2}), 2.5);
    // deviations from 2: 1, 0, 1, 8 -> median 1
    EXPECT_NEAR(RobustSpread({1, 2, 3, 10}), 1.4826, 1e-12);

    const struct {
        const char* Name;
        std::vector<double> Heights;
        std::vector<bool> Outliers;
    } cases[] = {
        {"one wild value", {2940, 2950, 2945, 2960, 3400}, {false, false, false, false, true}},
        {"both tails", {2000, 2940, 2950, 2945, 2960, 2955, 3900}, {true, false, false, false, false, false, true}},
        // median 2950, MAD 10: the limit is 3 x 14.826 = 44.5 m
        {"just inside", {2940, 2950, 2950, 2960, 2994}, {false, false, false, false, false}},
        {"just outside", {2940, 2950, 2950, 2960, 2995}, {false, false, false, false, true}},
        {"two cannot tell", {2900, 4000}, {false, false}},
        // MAD 0: the spread is 0.5 % of the median, 14.75 m, the limit 44.25 m
        {"mostly equal", {2950, 2950, 2950, 2994}, {false, false, false, false}},
        {"mostly equal, far", {2950, 2950, 2950, 2995}, {false, false, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindOutliers(c.Heights), c.Outliers) << c.Name;
}

TEST(MeasurementSeries, ExpectedValuesBeforeTheFirstTiming)
{
    const MeasurementSeries series(AlbategniusAt(21, 5), Albategnius);
    const SeriesView v = series.View();
    EXPECT_EQ(v.SunAltitude, "5,6°");
    EXPECT_EQ(v.ExpectedTransitTime, "1,47 s");
    EXPECT_EQ(v.MeanHeight, "- - -");
    EXPECT_EQ(v.Warning, "");

    // In the dark the reason stands there at once.
    const MeasurementSeries dark({"Grimaldi", TestContexts::Sonneberg(28, 3, 2004, 21, 5)}, {"-5,52", "-68,33", "2700"});
    EXPECT_EQ(dark.View().Warning, "Die Formation liegt im Dunkeln.");
    EXPECT_EQ(dark.View().SunAltitude, "- - -");
}

TEST(MeasurementSeries, EachTimingIsComputedForItsOwnInstant)
{
    MeasurementSeries series(AlbategniusAt(21, 5), Albategnius);
    series.AddTyped(1.4);
    // Stopwatch timings started at 22:05 and 22:35 civil time (summer time),
    // that is 21:05 and 21:35 MEZ.
    series.AddTimed(1.4, CivilClock(22, 5));
    series.AddTimed(1.4, CivilClock(22, 35));
    const std::vector<SeriesEntry>& e = series.Entries();
    ASSERT_EQ(e.size(), 3U);
    EXPECT_EQ(InstantText(e[0].Instant), "21:05");
    EXPECT_EQ(InstantText(e[1].Instant), "21:05");
    EXPECT_EQ(InstantText(e[2].Instant), "21:35");
    EXPECT_FALSE(e[0].Timed);
    EXPECT_TRUE(e[2].Timed);
    ASSERT_TRUE(e[0].Measurement.Geometric && e[2].Measurement.Geometric);
    EXPECT_NEAR(e[0].Measurement.Geometric->Height, 3062.01, 0.05);
    EXPECT_EQ(e[1].Measurement.Geometric->Height, e[0].Measurement.Geometric->Height);
    const HeightMeasurement later = MeasureHeight(TestContexts::Sonneberg(28, 3, 2004, 21, 35), 1.4, Albategnius);
    EXPECT_EQ(e[2].Measurement.Geometric->Height, later.Geometric->Height);

    // Half an hour later the Sun stands higher over the crater: the
    // terminator moves 360 degrees in a synodic month, 0.254 degrees in
    // 30 minutes, and near the terminator the Sun's altitude follows it.
    const double sunRise = e[2].Measurement.Geometric->SunAltitude - e[0].Measurement.Geometric->SunAltitude;
    EXPECT_NEAR(sunRise, 360.0 / 29.530589 / 48.0, 0.03);
    const double change = e[2].Measurement.Geometric->Height / e[0].Measurement.Geometric->Height - 1.0;
    std::printf("Albategnius, 1,4 s at 21:05 and 21:35 MEZ: Sun %+.3f deg, height %+.1f %%\n", sunRise,
                100.0 * change);
    EXPECT_GT(std::fabs(change), 0.01);
}

TEST(MeasurementSeries, OutliersAreLeftOutUntilIncludedAgain)
{
    MeasurementSeries series(AlbategniusAt(21, 5), Albategnius);
    for (const double t : {1.40, 1.41, 1.39, 1.40, 2.6})
        series.AddTyped(t);
    SeriesView v = series.View();
    EXPECT_EQ(v.Outlier, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(v.Summary.Count, 4);
    double sum = 0;
    for (std::size_t i = 0; i < 4; ++i)
        sum += series.Entries()[i].Measurement.Geometric->Height;
    EXPECT_NEAR(v.Summary.Mean, sum / 4, 1e-9);
    EXPECT_EQ(v.OutlierNote,
              "Nr. 5 weicht um mehr als drei robuste Standardabweichungen vom Median ab und zählt nicht zum Mittel.");

    series.SetIncludedAgain(4, true);
    v = series.View();
    EXPECT_TRUE(v.Outlier[4]);
    EXPECT_EQ(v.Summary.Count, 5);
    EXPECT_EQ(v.OutlierNote, "Ausreißer Nr. 5 zählt auf Wunsch mit.");

    series.AddTyped(0.5);
    series.SetIncludedAgain(4, false);
    EXPECT_EQ(series.View().OutlierNote, "Nr. 5 und 6 weichen um mehr als drei robuste Standardabweichungen vom Median "
                                         "ab und zählen nicht zum Mittel.");
    EXPECT_EQ(OutlierNote({2, 3, 7}, {}).substr(0, 20), "Nr. 2, 3 und 7 weich");
}

TEST(SeriesStore, KeepsTheSeriesUntilLoggedOrDiscarded)
{
    SeriesStore store;
    EXPECT_EQ(store.OpeningFor(AlbategniusAt(21, 5)), SeriesStore::Opening::Start);
    store.Start(AlbategniusAt(21, 5), Albategnius).AddTyped(1.4);
    EXPECT_EQ(store.OpeningFor(AlbategniusAt(21, 5)), SeriesStore::Opening::Continue);
    // Another instant or formation while the timing is not in the log.
    EXPECT_EQ(store.OpeningFor(AlbategniusAt(21, 6)), SeriesStore::Opening::AskFirst);
    SeriesKey other = AlbategniusAt(21, 5);
    other.Formation = "Kopernikus";
    EXPECT_EQ(store.OpeningFor(other), SeriesStore::Opening::AskFirst);
    other = AlbategniusAt(21, 5);
    other.Context.PlaceName = "Aachen";
    EXPECT_EQ(store.OpeningFor(other), SeriesStore::Opening::AskFirst);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorla-series-store";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EQ(store.Current()->Log(folder).Count, 1);
    EXPECT_EQ(store.Current()->Log(folder).Count, 0);
    EXPECT_FALSE(store.Current()->HasUnlogged());
    // Logged: a new series needs no question.
    EXPECT_EQ(store.OpeningFor(AlbategniusAt(21, 6)), SeriesStore::Opening::Start);
    std::filesystem::remove_all(folder);
}

TEST(MeasurementSeries, LogsEachTimingWithItsOwnMinute)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vorla-series-log";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    MeasurementSeries series(AlbategniusAt(21, 5), Albategnius);
    series.AddTyped(1.4);
    series.AddTimed(1.4, CivilClock(22, 35));
    EXPECT_EQ(series.Log(folder).Count, 2);
    const std::string log = TestFiles::ReadFileBytes(folder / "messungen.csv");
    EXPECT_NE(log.find("\r\n28.03.2004;21:05;Sternwarte Sonneberg;"), std::string::npos) << log;
    EXPECT_NE(log.find("\r\n28.03.2004;21:35;Sternwarte Sonneberg;"), std::string::npos) << log;

    // The last column "Hinweis": why a timing is doubtful, and an outlier
    // left out of the mean.
    MeasurementSeries dark({"Grimaldi", TestContexts::Sonneberg(28, 3, 2004, 21, 5)}, {"-5,52", "-68,33", "2700"});
    dark.AddTyped(1.0);
    MeasurementSeries wild(AlbategniusAt(21, 5), Albategnius);
    for (const double t : {1.40, 1.41, 1.39, 2.6})
        wild.AddTyped(t);
    EXPECT_EQ(dark.Log(folder).Count + wild.Log(folder).Count, 5);
    const std::string all = TestFiles::ReadFileBytes(folder / "messungen.csv");
    const std::size_t grimaldi = all.find(";Grimaldi;-5,52;-68,33;1;");
    ASSERT_NE(grimaldi, std::string::npos) << all;
    EXPECT_EQ(all.find(";;Objekt liegt im Dunkeln: Messung nicht möglich\r\n", grimaldi),
              all.find("\r\n", grimaldi) - std::string(";;Objekt liegt im Dunkeln: Messung nicht möglich").size())
        << all;
    EXPECT_NE(all.find(";2,6;"), std::string::npos);
    EXPECT_NE(all.find(";Ausreißer, nicht im Mittel der Messreihe.\r\n"), std::string::npos) << all;
    EXPECT_NE(all.find(";1,4;3004,4;3062,0;5,59;\r\n"), std::string::npos) << all;
    std::filesystem::remove_all(folder);
}

TEST(GeometricLineText, TheHeightAndItsDeviationSigned)
{
    const struct {
        const char* Name;
        std::optional<double> Height; // metres, none: no geometric height
        const char* Catalogue;
        const char* Expected;
    } cases[] = {
        {"as catalogued", 3600.84, "3600", "geometrisch: 3600,8 m (+0 %)"},
        {"higher", 5343.6, "3600", "geometrisch: 5343,6 m (+48 %)"},
        {"lower", 3420.0, "3600", "geometrisch: 3420,0 m (-5 %)"},
        {"half a per cent rounds to even", 3618.0, "3600", "geometrisch: 3618,0 m (+0 %)"},
        {"no catalogued height", 3600.84, "", "geometrisch: 3600,8 m"},
        {"no geometric height", std::nullopt, "3600", ""},
    };
    for (const auto& c : cases) {
        HeightMeasurement m;
        if (c.Height) {
            m.Geometric = Rechn::GeometricShadowHeightResult{};
            m.Geometric->Height = *c.Height;
        }
        EXPECT_EQ(GeometricLineText(m, c.Catalogue), c.Expected) << c.Name;
    }
}
