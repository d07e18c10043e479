// vorla-ephem: the Moon's ephemerides, the reports' texts and the shadow
// height on the command line, in German, for scripts and checks.
//
//   vorla-ephem --date DATE --time H:MM --lat NUMBER --lon NUMBER
//               [--place NAME] [--json]
//               [--shadow SECONDS (--formation-lat NUMBER --formation-lon NUMBER
//                                  [--height TEXT] | --formation NAME | --at X,Y)]
//   vorla-ephem --list
//   vorla-ephem (--formation NAME | --at X,Y) [--json]
//   vorla-ephem -h | --help | --version
//
// Options are parsed by getopt_long from one table (EphemOptions.cpp, and
// the rows a command brings along in the table of commands, EphemCommand.cpp):
// "--option value" and "--option=value", unambiguous abbreviations; a value
// that starts with "-" is a value, not an option. Date and time are MEZ, the
// date as 5.3.2004 or 2004-03-05; numbers take the decimal comma or the
// decimal point. --list, --formation and --at read objects.dat in the folder
// given by --data (relative to folder), else in folder (the working folder);
// a file error names the file ("objects.dat: Datei nicht gefunden"). A
// formation name is found regardless of case; an unknown one gets the nearest
// names as suggestions. The JSON has a top-level "units" object naming the
// unit of every number, in the output's nesting.
// --shadow may be given several times (a series of timings): the height
// ("ShadowHeight", its texts and "geometric") is then computed for the mean
// of the times, and "ShadowHeight.series" holds the geometric height of each
// time with their mean, standard deviation and standard error. The
// geometric height is {height, SunAltitude, ShadowLength (km),
// ExpectedTransitTime (only with a catalogued height)} or {error}.
// Exit status: 0 done (also --help and --version, on stdout); 1 no formation
// found, a file error or no height; 2 bad arguments (a German message and the
// usage on stderr, nothing on stdout).
#pragma once

#include "tools/ephem/EphemOptions.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

int RunEphem(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
             std::ostream& err);

// Every option RunEphem accepts, in the help's order.
std::vector<EphemTool::OptionRow> EphemOptionRows();
