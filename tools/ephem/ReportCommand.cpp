// The reports of a date, time and place, and with --shadow the height of a
// formation from its shadow's transit time.
#include "tools/ephem/Commands.h"

#include "app/TransitTime.h"
#include "data/Cp1252.h"
#include "tools/ephem/EphemShadow.h"
#include "tools/ephem/EphemWriters.h"

using namespace Rechn;

namespace EphemTool {

namespace {

// The timings and the formation's coordinates and height texts of --shadow,
// from the catalogue record (--formation, --at) or from --formation-lat,
// --formation-lon and --height; nothing without --shadow.
std::optional<ShadowRequest> ShadowRequestFrom(const Options& o,
                                               const std::optional<DataFiles::FormationRecord>& formation)
{
    // Without --shadow, any of the formation options is refused with a usage error rather than
    // ignored, so a stray --height never passes silently.
    if (!o.Has("--shadow")) {
        if (o.Has("--formation-lat") || o.Has("--formation-lon") || o.Has("--height"))
            throw UsageError{"--formation-lat, --formation-lon und --height gehören zu --shadow."};
        return std::nullopt;
    }
    ShadowRequest r;
    // Each --shadow value becomes one entry of r.times, in the given order. A single value that
    // fails the range check aborts the whole request.
    for (const std::string& text : o.shadowTimes) {
        const double seconds = Number(text, "--shadow");
        if (!App::IsTransitTimeInRange(seconds))
            throw UsageError{"Die Durchgangszeit muss im Intervall 0 < t ≤ 5 Sekunden liegen."};
        r.times.push_back(seconds);
    }
    // Catalogue coordinates and hand-given coordinates exclude each other, so mixing --formation
    // or --at with --formation-lat, --formation-lon or --height is a usage error.
    if (o.Has("--formation") || o.Has("--at")) {
        if (o.Has("--formation-lat") || o.Has("--formation-lon") || o.Has("--height"))
            throw UsageError{"Mit --formation oder --at kommen Koordinaten und Höhe aus dem Katalog."};
        // When no record was found, the three texts stay empty.
        if (formation) { // else nothing found: the caller says so
            r.latitudeText = DataFiles::Cp1252ToUtf8(formation->SelenographicLatitude);
            r.longitudeText = DataFiles::Cp1252ToUtf8(formation->SelenographicLongitude);
            r.heightText = DataFiles::Cp1252ToUtf8(formation->HeightText);
        }
    } else {
        // Without a catalogue record, both coordinates are required. The height is optional and
        // its text stays empty when --height is absent.
        if (!o.Has("--formation-lat") || !o.Has("--formation-lon"))
            throw UsageError{"Zu --shadow gehören --formation-lat und --formation-lon (oder --formation/--at)."};
        r.latitudeText = CommaNumberText(o.Get("--formation-lat"));
        r.longitudeText = CommaNumberText(o.Get("--formation-lon"));
        if (o.Has("--height"))
            r.heightText = o.Get("--height");
    }
    return r;
}

} // namespace

int RunReports(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    const SelectedFormation selected = SelectFormation(o, catalogue);
    if (!selected.note.empty())
        err << selected.note << "\n";
    const std::optional<DataFiles::FormationRecord>& formation = selected.record;

    const ObservationContext c = ContextFrom(o);
    // The shadow request is built, and its usage errors thrown, before a not-found formation is
    // reported. An invalid option combination therefore wins over a missing name.
    const std::optional<ShadowRequest> shadow = ShadowRequestFrom(o, formation);
    if (!selected.notFound.empty()) {
        err << selected.notFound << "\n";
        return 1;
    }
    // The outcome exists only when --shadow was given. Every later step that uses shadow->times is
    // guarded by outcome.
    std::optional<ShadowOutcome> outcome;
    if (shadow)
        outcome = ComputeShadow(c, *shadow);

    if (o.Has("--json")) {
        JsonWriter j;
        j.BeginObject();
        WriteReportsJson(j, c);
        if (formation)
            WriteFormationJson(j, *formation);
        if (outcome)
            WriteShadowJson(j, *outcome, shadow->times.size());
        // The units block receives null when no shadow was computed.
        WriteUnitsJson(j, true, formation.has_value(), outcome ? &*outcome : nullptr);
        out << j.EndObject().Text() << "\n";
    } else {
        WriteReportsText(out, c);
        if (formation) {
            out << "\n";
            WriteFormationText(out, *formation);
        }
        if (outcome)
            WriteShadowText(out, *outcome, shadow->times.size());
    }
    // Exit status 1 means a shadow was computed but its result is empty. Runs without --shadow
    // return 0 here. A not-found formation has already returned 1.
    return outcome && !outcome->result ? 1 : 0;
}

} // namespace EphemTool
