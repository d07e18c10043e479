// vorla-ephem's output: the texts and the JSON of every command. Nothing
// here computes; each writer shows what the commands (Commands.h) computed.
//
// Formation    the info box's lines, or the record with its info box texts
// Reports      the lines of "Mondposition", "Physische Ephemeriden" and
//              "Sichtbarkeit", or their values (17 digits) and label texts
// Units        the "units" object: the unit of every number written, in the
//              output's own nesting
// Shadow       the height panel's texts, the geometric height and a series
// Plan         observing windows, one line or object each
// RiseSet      the Moon's rise, transit and set
#pragma once

#include "app/ObservationPlanner.h"
#include "data/Formations.h"
#include "engine/MoonRiseSet.h"
#include "engine/ObservationContext.h"
#include "tools/ephem/EphemShadow.h"
#include "tools/ephem/Json.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace EphemTool {

void WriteFormationText(std::ostream& out, const DataFiles::FormationRecord& r);
void WriteFormationJson(JsonWriter& j, const DataFiles::FormationRecord& r);

void WriteReportsText(std::ostream& out, const Rechn::ObservationContext& c);
void WriteReportsJson(JsonWriter& j, const Rechn::ObservationContext& c);

void WriteUnitsJson(JsonWriter& j, bool reports, bool formation, const ShadowOutcome* shadow);

// timeCount: the number of timings given (a series from two on).
void WriteShadowText(std::ostream& out, const ShadowOutcome& shadow, std::size_t timeCount);
void WriteShadowJson(JsonWriter& j, const ShadowOutcome& shadow, std::size_t timeCount);

void WritePlanText(std::ostream& out, const std::vector<Planner::ObservingWindow>& windows, bool withName);
void WritePlanJson(std::ostream& out, const Rechn::ObservationContext& c, const std::string* formation,
                   const std::vector<Planner::ObservingWindow>& windows);

void WriteRiseSetText(std::ostream& out, long long minute, const Rechn::MoonRiseSetResult& r);
void WriteRiseSetJson(std::ostream& out, const Rechn::MoonRiseSetResult& r);

} // namespace EphemTool
