/*
 * Keeps a series' timings and builds the window's view from them, with each timing measured at its
 * own instant. Outliers among the geometric heights are found, and the other heights, together
 * with any outliers included again, are averaged. The latest timing, or the series' expectation,
 * supplies the remaining texts. Log appends the unlogged entries and then marks them all as
 * logged. SeriesStore keeps at most one series.
 */
#include "app/MeasurementSeries.h"

#include "app/ReportTexts.h"

#include "app/SeriesOutliers.h"
#include "data/MeasurementLog.h"

#include <utility>

namespace App {

namespace {

constexpr const char* None = "- - -";

// Joins 1-based numbers as German prose: {2, 5, 7} gives "2, 5 und 7", a single number stands
// alone, and an empty list gives an empty text.
std::string Numbers(const std::vector<std::size_t>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += i + 1 == numbers.size() ? " und " : ", ";
        text += std::to_string(numbers[i]);
    }
    return text;
}

} // namespace

// Only these fields decide. The doubles compare exactly, so a place whose coordinates moved
// slightly starts a new series.
bool SameSeries(const SeriesKey& a, const SeriesKey& b)
{
    const Rechn::ObservationContext& x = a.Context;
    const Rechn::ObservationContext& y = b.Context;
    return a.Formation == b.Formation && x.PlaceName == y.PlaceName && x.Latitude == y.Latitude
        && x.Longitude == y.Longitude && x.Day == y.Day && x.Month == y.Month && x.Year == y.Year
        && x.Hour == y.Hour && x.Minute == y.Minute;
}

MeasurementSeries::MeasurementSeries(SeriesKey key, FormationHeightTexts formation)
    : key_(std::move(key))
    , formation_(std::move(formation))
    // A transit time of 0 is no measurement, but the geometry of the
    // instant gives the Sun's altitude and the expected time all the same.
    , expectation_(MeasureHeight(key_.Context, 0.0, formation_))
{
}

bool MeasurementSeries::HasUnlogged() const
{
    for (const SeriesEntry& e : entries_)
        if (!e.Logged)
            return true;
    return false;
}

// Each entry is measured at its own instant rather than at the key's, so a stopwatch timing gets
// the geometry of its start.
void MeasurementSeries::Add(double seconds, const Rechn::ObservationContext& instant, bool timed)
{
    SeriesEntry entry;
    entry.Seconds = seconds;
    entry.Instant = instant;
    entry.Timed = timed;
    entry.Measurement = MeasureHeight(instant, seconds, formation_);
    entries_.push_back(std::move(entry));
}

void MeasurementSeries::AddTyped(double seconds) { Add(seconds, key_.Context, false); }

void MeasurementSeries::AddTimed(double seconds, const Rechn::ClockReading& started)
{
    Rechn::ObservationContext instant = key_.Context;
    Rechn::InitialiseObservationTime(instant, started);
    Add(seconds, instant, true);
}

void MeasurementSeries::Remove(std::size_t index)
{
    if (index < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void MeasurementSeries::SetIncludedAgain(std::size_t index, bool included)
{
    if (index < entries_.size())
        entries_[index].IncludedAgain = included;
}

// The outlier flags come from a View taken before writing and are indexed like entries_. With
// nothing unlogged, nothing is written and a zero Count is returned. Otherwise every entry is
// marked as logged after AppendMeasurements.
MeasurementSeries::Logged MeasurementSeries::Log(const std::filesystem::path& folder)
{
    std::vector<DataFiles::MeasurementLogEntry> lines;
    const SeriesView view = View();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const SeriesEntry& e = entries_[i];
        if (e.Logged)
            continue;
        lines.push_back(MakeLogEntry(e.Instant, key_.Formation, formation_, {e.Seconds, e.Measurement}));
        // Only an outlier still left out of the mean gets this note, added after any note that
        // MakeLogEntry set.
        if (view.Outlier[i] && !e.IncludedAgain) {
            std::string& note = lines.back().Note;
            note += std::string(note.empty() ? "" : " ") + "Ausreißer, nicht im Mittel der Messreihe.";
        }
    }
    if (lines.empty())
        return {};
    Logged logged{static_cast<int>(lines.size()), DataFiles::AppendMeasurements(folder, lines)};
    for (SeriesEntry& e : entries_)
        e.Logged = true;
    return logged;
}

SeriesView MeasurementSeries::View() const
{
    SeriesView v;
    v.Outlier.assign(entries_.size(), false);
    std::vector<double> heights;
    std::vector<std::size_t> withHeight;
    // withHeight maps each position in heights back to its entry, since entries without a
    // geometric height are not passed to FindOutliers. Example: entries 0 and 2 have heights and
    // entry 1 has none, so withHeight is {0, 2}; an outlier at k = 1 marks entry 2 and is reported
    // as Nr. 3.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Measurement.Geometric) {
            heights.push_back(entries_[i].Measurement.Geometric->Height);
            withHeight.push_back(i);
        }
    const std::vector<bool> far = FindOutliers(heights);
    std::vector<double> counted;
    std::vector<std::size_t> leftOut, includedAgain;
    for (std::size_t k = 0; k < heights.size(); ++k) {
        const std::size_t i = withHeight[k];
        v.Outlier[i] = far[k];
        if (!far[k] || entries_[i].IncludedAgain)
            counted.push_back(heights[k]);
        if (far[k])
            (entries_[i].IncludedAgain ? includedAgain : leftOut).push_back(i + 1);
    }
    v.Summary = SummariseSeries(counted);
    v.MeanHeight = counted.empty() ? None : MetresText(v.Summary.Mean) + " ± " + MetresText(v.Summary.StandardError);
    v.OutlierNote = OutlierNote(leftOut, includedAgain);

    // The Sun's altitude and the expected time fall back to the expectation when the latest timing
    // has no geometric height. The warning does not fall back, and in that case shows that
    // timing's error instead.
    const HeightMeasurement* latest = entries_.empty() ? nullptr : &entries_.back().Measurement;
    const HeightMeasurement& sky = latest && latest->Geometric ? *latest : expectation_;
    v.SunAltitude = sky.Geometric ? DegreesText(sky.Geometric->SunAltitude) : None;
    v.ExpectedTransitTime = sky.Geometric && sky.Geometric->ExpectedTransitTime
                                ? SecondsText(*sky.Geometric->ExpectedTransitTime)
                                : None;
    const HeightMeasurement& warned = latest ? *latest : expectation_;
    v.Warning = warned.Geometric ? warned.Warning : warned.GeometricError;
    return v;
}

SeriesStore::Opening SeriesStore::OpeningFor(const SeriesKey& key) const
{
    // Continue is checked first, so the same series continues even when it holds unlogged timings.
    // A different series only asks first when the kept one holds something unlogged.
    if (current_ && SameSeries(current_->Key(), key))
        return Opening::Continue;
    if (current_ && current_->HasUnlogged())
        return Opening::AskFirst;
    return Opening::Start;
}

MeasurementSeries& SeriesStore::Start(SeriesKey key, FormationHeightTexts formation)
{
    // Replaces any kept series, including its unlogged timings.
    current_.emplace(std::move(key), std::move(formation));
    return *current_;
}

// Example: leftOut {3} and includedAgain {5, 6} give "Nr. 3 weicht ... zählt nicht zum Mittel.
// Ausreißer Nr. 5 und 6 zählen auf Wunsch mit."; when both are empty the note is empty.
std::string OutlierNote(const std::vector<std::size_t>& leftOut, const std::vector<std::size_t>& includedAgain)
{
    std::string note;
    if (leftOut.size() == 1)
        note = "Nr. " + Numbers(leftOut)
             + " weicht um mehr als drei robuste Standardabweichungen vom Median ab und zählt nicht zum Mittel.";
    else if (leftOut.size() > 1)
        note = "Nr. " + Numbers(leftOut)
             + " weichen um mehr als drei robuste Standardabweichungen vom Median ab und zählen nicht zum Mittel.";
    if (!includedAgain.empty())
        note += std::string(note.empty() ? "" : " ") + "Ausreißer Nr. " + Numbers(includedAgain)
              + (includedAgain.size() == 1 ? " zählt" : " zählen") + " auf Wunsch mit.";
    return note;
}

std::string InstantText(const Rechn::ObservationContext& instant) { return ClockText(instant); }

} // namespace App
