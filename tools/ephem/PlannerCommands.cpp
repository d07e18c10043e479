// --rise-set, --tonight and --plan: the observation planner's answers.
#include "tools/ephem/Commands.h"

#include "app/ObservationPlanner.h"
#include "app/PlannerTexts.h"
#include "engine/MoonRiseSet.h"
#include "engine/ObservationMinute.h"
#include "tools/ephem/EphemWriters.h"

using namespace Rechn;

namespace EphemTool {

// Computes moonrise, transit and moonset for the context. The text writer also gets the context's
// minute, while the JSON writer takes only the result.
int RunRiseSet(const Options& o, const Catalogue&, std::ostream& out, std::ostream&)
{
    const ObservationContext c = ContextFrom(o);
    const MoonRiseSetResult r = MoonRiseTransitSet(c);
    if (o.Has("--json"))
        WriteRiseSetJson(out, r);
    else
        WriteRiseSetText(out, MinuteOfContext(c), r);
    return 0;
}

// Reads every formation through FromCatalogue with ReadAllFormations and turns them into planner
// formations. It plans tonight's windows from the context's minute. The JSON gets a null formation
// name because the plan covers all formations.
int RunTonight(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream&)
{
    const ObservationContext c = ContextFrom(o);
    const std::vector<Planner::PlannedFormation> all = Planner::FormationsFromCatalogue(
        FromCatalogue(catalogue, [](const auto& folder) { return DataFiles::ReadAllFormations(folder); }));
    const std::vector<Planner::ObservingWindow> windows = Planner::PlanTonight(c, all, MinuteOfContext(c));
    if (o.Has("--json"))
        WritePlanJson(out, c, nullptr, windows);
    else
        WritePlanText(out, windows, true);
    return 0;
}

int RunPlan(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    const ObservationContext c = ContextFrom(o);
    const SelectedFormation selected = SelectFormation(o, catalogue);
    // The note goes to err before the not-found check, so it is shown even when selection fails
    // with status 1.
    if (!selected.note.empty())
        err << selected.note << "\n";
    if (!selected.notFound.empty()) {
        err << selected.notFound << "\n";
        return 1;
    }
    // Without a --formation there is no record, which is a usage error.
    if (!selected.record)
        throw UsageError{"Zu --plan gehört --formation NAME."};
    const std::optional<Planner::PlannedFormation> f = Planner::FormationFromRecord(*selected.record);
    if (!f)
        throw UsageError{"Die Formation hat keine Koordinaten."};
    // The plan covers 30 nights unless --days is given, and NightCount bounds that value by
    // Planner::MaxNights.
    const int days = o.Has("--days") ? NightCount(o.Get("--days"), Planner::MaxNights) : 30;
    const std::vector<Planner::ObservingWindow> windows = Planner::PlanFormation(c, *f, MinuteOfContext(c), days);
    if (o.Has("--json"))
        WritePlanJson(out, c, &f->Name, windows);
    else
        WritePlanText(out, windows, false);
    return 0;
}

} // namespace EphemTool
