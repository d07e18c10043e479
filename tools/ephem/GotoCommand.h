// --goto NAME --telescope HOST:PORT [--device NAME]: points a GoTo mount at
// a formation through an INDI server (platform/IndiMount, no Qt).
//
// The place is --lat and --lon; the instant is --date and --time (MEZ) or,
// without both, the computer's clock now. The mount is --device or the
// server's first mount; it slews and then follows the sky. Text: the place
// sent and the mount's answer; --json: {"Formation", "Telescope", "Device",
// "TimeUT", "Sent": {"RightAscensionHours", "DeclinationDegrees"},
// "Mount": {...}, "SeparationArcsec"}. Exit status 1 with the German
// message when the server, the mount or the place fails.
#pragma once

#include "tools/ephem/Commands.h"

#include <span>

namespace EphemTool {

std::span<const OptionRow> GotoOptions();
int RunGoto(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);

// "HOST:PORT", "HOST" (port 7624) or ":PORT" (localhost); UsageError else.
struct TelescopeAddress {
    std::string Host = "localhost";
    int Port = 7624;
};
TelescopeAddress ParseTelescope(const std::string& text);

} // namespace EphemTool
