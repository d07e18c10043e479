// vorla-ephem's commands, one function each, as RunEphem (EphemCommand.cpp)
// dispatches them. Each checks its own options (UsageError, status 2),
// computes, and writes text or JSON; it returns the exit status.
//
//   RunRiseSet        --rise-set: the Moon's rise, transit and set on the date
//   RunTonight        --tonight: every formation measurable in the coming night
//   RunPlan           --plan --formation NAME [--days N]: the formation's
//                     observing windows in the next nights
//   RunList           --list: the catalogue's names in file order
//   RunSearch         --search TEXT: the IAU names
//   RunFormationInfo  --formation NAME | --at X,Y alone: the info box
//   RunReports        the three reports of a date, time and place, with
//                     --shadow the shadow height (one timing or a series)
#pragma once

#include "tools/ephem/EphemCatalogue.h"
#include "tools/ephem/EphemOptions.h"

#include <ostream>

namespace EphemTool {

using CommandFunction = int (*)(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);

int RunRiseSet(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);
int RunTonight(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);
int RunPlan(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);
int RunList(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);
int RunSearch(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);
int RunFormationInfo(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);
int RunReports(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);

} // namespace EphemTool
