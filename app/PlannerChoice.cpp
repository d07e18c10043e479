/*
 * Applies a planner window to the observation: its best minute becomes a full context, and the
 * formation found by name is selected at that time; without a match only the time is set.
 */
#include "app/PlannerChoice.h"

#include "data/Cp1252.h"
#include "data/Formations.h"
#include "engine/ObservationMinute.h"

namespace Planner {

void TakeWindow(App::Observation& observation, const std::filesystem::path& folder, const ObservingWindow& window)
{
    const Rechn::ObservationContext at = Rechn::ContextAtMinute(observation.Context(), window.Best);
    if (const std::optional<DataFiles::FormationRecord> record =
            DataFiles::FindFormationByName(folder, DataFiles::Utf8ToCp1252(window.Formation)))
        observation.SelectAt(*record, at.Day, at.Month, at.Year, at.Hour, at.Minute);
    else
        observation.SetTime(at.Day, at.Month, at.Year, at.Hour, at.Minute);
}

} // namespace Planner
