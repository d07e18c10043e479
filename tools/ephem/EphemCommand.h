// vorla-ephem: the Moon's ephemerides, the reports' texts and the shadow
// height on the command line, in German, for scripts and checks.
//
//   vorla-ephem --date D.M.YYYY --time H:MM --lat TEXT --lon TEXT
//               [--place NAME] [--json]
//               [--shadow SECONDS (--formation-lat TEXT --formation-lon TEXT
//                                  [--height TEXT] | --formation NAME | --at X,Y)]
//   vorla-ephem --list
//   vorla-ephem (--formation NAME | --at X,Y) [--json]
//
// Date and time are MEZ; coordinate texts use the decimal comma; a value
// that starts with "-" is a value, not an option. --list, --formation and
// --at read objects.dat in the given folder (the working directory).
// Exit status: 0 done; 1 no formation found, a file error or no height;
// 2 bad arguments (a German usage message on stderr, nothing on stdout).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

int RunEphem(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
             std::ostream& err);
