// MeasurementSeries: the timings of one formation measured at one
// observation instant, as the window "Messreihe" shows them, and the store
// that keeps the series while the window is closed.
//
// A typed timing belongs to the series' instant (the observation time when
// the window opened). A stopwatch timing belongs to the minute (MEZ) of its
// own start: over a series of half an hour the Moon moves on and the
// terminator with it, and the same transit time then means another height.
// Each timing's heights are computed for its own instant.
//
// The geometric heights go into the mean, except outliers (SeriesOutliers)
// that the user has not included again. The Sun's altitude over the
// formation and the transit time the catalogued height would give are
// known before the first timing: for the series' instant until a timing
// exists, then for the latest timing.
//
// SeriesStore keeps one series until it is logged or discarded: opening the
// window again for the same formation and instant continues it; opening it
// for another one while timings are not in the log asks first
// (OpeningFor gives AskFirst).
#pragma once

#include "app/HeightMeasurement.h"
#include "engine/ObservationContext.h"
#include "engine/ObservationTime.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct SeriesKey {
    std::string Formation; // UTF-8
    Rechn::ObservationContext Context;
};
bool SameSeries(const SeriesKey& a, const SeriesKey& b);

struct SeriesEntry {
    double Seconds = 0.0;
    Rechn::ObservationContext Instant; // the place and the minute (MEZ) of the timing
    bool Timed = false;                // from the stopwatch
    HeightMeasurement Measurement;
    bool Logged = false;
    bool IncludedAgain = false; // an outlier that the user counts after all
};

struct SeriesView {
    std::vector<bool> Outlier; // per entry: far off the median (counted only when IncludedAgain)
    std::string MeanHeight;    // "2943,1 m ± 12,0 m" or "- - -"
    std::string SunAltitude;   // "5,4°" or "- - -"
    std::string ExpectedTransitTime;
    std::string Warning;     // the trust warning, or why there is no height
    std::string OutlierNote; // empty without outliers
    SeriesSummary Summary;   // of the counted geometric heights
};

class MeasurementSeries {
public:
    MeasurementSeries(SeriesKey key, FormationHeightTexts formation);

    const SeriesKey& Key() const { return key_; }
    const FormationHeightTexts& Formation() const { return formation_; }
    const std::vector<SeriesEntry>& Entries() const { return entries_; }
    bool HasUnlogged() const;

    void AddTyped(double seconds);
    // started: the computer's clock (German civil time) at the start.
    void AddTimed(double seconds, const Rechn::ClockReading& started);
    void Remove(std::size_t index);
    void SetIncludedAgain(std::size_t index, bool included);

    // What Log wrote: how many timings, and where they went (messungen.csv,
    // or a new log beside a file another program rewrote, with the notice
    // that says so).
    struct Logged {
        int Count = 0;
        DataFiles::MeasurementLogResult Where;
    };
    // Appends the timings not yet in the log.
    Logged Log(const std::filesystem::path& folder);

    SeriesView View() const;

private:
    void Add(double seconds, const Rechn::ObservationContext& instant, bool timed);

    SeriesKey key_;
    FormationHeightTexts formation_;
    HeightMeasurement expectation_; // at the series' instant, without a timing
    std::vector<SeriesEntry> entries_;
};

class SeriesStore {
public:
    enum class Opening {
        Continue, // the kept series is this one
        Start,    // nothing unlogged is kept: a new series
        AskFirst, // another series holds timings not in the log
    };
    Opening OpeningFor(const SeriesKey& key) const;
    MeasurementSeries& Start(SeriesKey key, FormationHeightTexts formation);
    MeasurementSeries* Current() { return current_ ? &*current_ : nullptr; }
    const MeasurementSeries* Current() const { return current_ ? &*current_ : nullptr; }

private:
    std::optional<MeasurementSeries> current_;
};

// "Nr. 3 weicht ..." for the outliers left out of the mean (1-based numbers).
std::string OutlierNote(const std::vector<std::size_t>& leftOut, const std::vector<std::size_t>& includedAgain);

// "21:05": the minute of a timing's instant.
std::string InstantText(const Rechn::ObservationContext& instant);

} // namespace App
