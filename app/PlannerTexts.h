// PlannerTexts: the observation planner's texts, German, decimal comma.
//
// MinuteText(m)      "D.M.YYYY H:MM" (MEZ) of a minute number
// DateText(m)        "D.M.YYYY"
// ClockText(m)       "H:MM"
// DegreesText(v)     one decimal: "5,7°", "-12,0°"
// TransitText(t)     "2,4 s"; "–" without a value
// TerminatorText(m)  "Morgen" (the Sun rises over the formation) or "Abend"
// RiseSetText(r)     "Aufgang 18:03 · Kulmination 23:40 · Untergang 5:12";
//                    a missing event as "kein Aufgang" etc.; a day without
//                    rise and set: "geht nicht unter" / "geht nicht auf"
// PhaseText(c)       "zunehmend, 43 % beleuchtet" (the lit fraction of the
//                    disc from the Moon's elongation from the Sun)
// FormationsFromCatalogue(records)
//                    the catalogue records with both coordinates, as the
//                    planner takes them (names UTF-8; height where the
//                    height text is a whole number)
#pragma once

#include "data/Formations.h"
#include "engine/MoonRiseSet.h"
#include "engine/ObservationContext.h"
#include "app/ObservationPlanner.h"

#include <optional>
#include <string>
#include <vector>

namespace Planner {

std::string MinuteText(long long minute);
std::string DateText(long long minute);
std::string ClockText(long long minute);
std::string DegreesText(double degrees);
std::string TransitText(const std::optional<double>& seconds);
std::string TerminatorText(bool morning);
std::string RiseSetText(const Rechn::MoonRiseSetResult& r);
std::string PhaseText(const Rechn::ObservationContext& context);

std::optional<PlannedFormation> FormationFromRecord(const DataFiles::FormationRecord& record);
std::vector<PlannedFormation> FormationsFromCatalogue(const std::vector<DataFiles::FormationRecord>& records);

// The planner window's header, three texts:
// HeaderFormationLine(name, c)
//                    "Objekt: Albategnius   ·   Ort: München (48,14° N,
//                    11,58° O)"; an empty name: "kein Objekt gewählt";
//                    the coordinates to two decimals, S and W for negative
// HeaderMoonLines(c) the Moon of the night that holds the instant (from
//                    noon to noon): "Mond am D.M.YYYY: " and RiseSetText
//                    for the evening's date, a line break, the same for
//                    the morning's date
// HeaderPhaseLine(c) "Phase um H:MM: " and PhaseText
std::string HeaderFormationLine(const std::string& formationName, const Rechn::ObservationContext& context);
std::string HeaderMoonLines(const Rechn::ObservationContext& context);
std::string HeaderPhaseLine(const Rechn::ObservationContext& context);

} // namespace Planner
