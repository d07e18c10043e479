// vorla-ephem --goto against a real indiserver with the telescope simulator
// (skipped without it), and its refusals before any network step.
#include "app/TelescopeAim.h"
#include "engine/ObservationContext.h"
#include "tests/telescope/IndiTestServer.h"
#include "tools/ephem/EphemCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

namespace {

// Status and both output streams of one in-process run of the command, kept so each case can check
// all three.
struct Result {
    int Status;
    std::string Out, Err;
};

// Appends the delivered assets as --data, so each case lists only its own options; the working
// folder passed is the system temp folder.
Result Ephem(std::vector<std::string> args)
{
    args.insert(args.end(), {"--data", VORLA_ASSETS_DIR});
    std::ostringstream out, err;
    const int status = RunEphem(args, std::filesystem::temp_directory_path(), out, err);
    return {status, out.str(), err.str()};
}

// The number after "key": in the JSON text, within the object opened by
// "section": when given.
double JsonNumber(const std::string& json, const std::string& section, const std::string& key)
{
    // A missing section makes find return npos, and the search then starts at the top of the text.
    // The match is the first key after the section's name, so it belongs to that section only if
    // the key comes before any later object.
    const std::size_t from = section.empty() ? 0 : json.find("\"" + section + "\"");
    std::smatch m;
    const std::string rest = json.substr(from == std::string::npos ? 0 : from);
    // The pattern needs exactly one space after the colon. Other spacing, or a missing key, gives
    // NaN, which fails every EXPECT_NEAR and EXPECT_LT that uses it.
    if (!std::regex_search(rest, m, std::regex("\"" + key + "\": (-?[0-9.eE+-]+)")))
        return NAN;
    return std::stod(m[1]);
}

// Latitude and longitude are written with decimal commas. The slew test recomputes the same moment
// as 50.78°, 6.08° at 22.5 h UT on 16 December 2026.
const std::vector<std::string> AachenEvening = {"--lat", "50,78", "--lon", "6,08", "--date", "16.12.2026",
                                                "--time", "23:30"};

// a is taken by value, so braced lists can be passed and extended without copying at the call
// site.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(GotoCommand, RefusesBadAddressesNamesAndPlacesBeforeConnecting)
{
    // A port bound and released at once, so nothing listens there; the last case expects the
    // connection to it to fail with the address in the message.
    const int nobody = IndiTest::FreePort();
    struct Case {
        const char* Name;
        std::vector<std::string> Args;
        int Status;
        std::string Message;
    };
    // Every case fails before any slew. Argument errors give status 2, while an unknown formation,
    // a Moon below the horizon or a refused connection give status 1. Each message fragment must
    // appear verbatim in standard error.
    const Case cases[] = {
        {"port 0", With({"--goto", "Copernicus", "--telescope", "localhost:0"}, AachenEvening), 2, "--telescope"},
        {"port not a number", With({"--goto", "Copernicus", "--telescope", "h:x"}, AachenEvening), 2, "Port"},
        {"unknown formation", With({"--goto", "Kopernikuss", "--telescope", "h:1"}, AachenEvening), 1,
         "Kein Objekt gefunden."},
        {"no longitude", {"--goto", "Copernicus", "--lat", "50"}, 2, "--lon fehlt"},
        {"Moon below the horizon",
         {"--goto", "Copernicus", "--telescope", "h:1", "--lat", "50,78", "--lon", "6,08", "--date", "21.3.2026",
          "--time", "1:00"},
         1, "Der Mond steht unter dem Horizont"},
        {"nobody at the port",
         With({"--goto", "Copernicus", "--telescope", "127.0.0.1:" + std::to_string(nobody)}, AachenEvening), 1,
         "Keine Verbindung zum INDI-Server 127.0.0.1:" + std::to_string(nobody)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Result r = Ephem(c.Args);
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        // A refusal writes nothing to standard output.
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST(GotoCommand, SlewsTheSimulatorToTheFormationAndReportsItsAnswer)
{
    // The focuser simulator gives the server a device without sky coordinates, used by the
    // --device case at the end.
    IndiTest::IndiTestServer server({"indi_simulator_telescope", "indi_simulator_focus"});
    if (!server.Available())
        GTEST_SKIP() << server.Why();
    const std::string address = "127.0.0.1:" + std::to_string(server.Port());

    const Result r = Ephem(With({"--goto", "Copernicus", "--telescope", address, "--json"}, AachenEvening));
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The place sent is the formation's at 22:30 UT (23:30 MEZ).
    const App::TelescopeAim aim = App::AimAt(50.78, 6.08, Rechn::ModifiedJulianDate(16, 12, 2026, 22.5),
                                             Planner::PlannedFormation{"Copernicus", 9.62, -20.08, std::nullopt});
    const double sentRa = JsonNumber(r.Out, "Sent", "RightAscensionHours");
    const double sentDec = JsonNumber(r.Out, "Sent", "DeclinationDegrees");
    // 0.2/54000 h is 0.2 seconds of arc in hours of right ascension (1 h = 54000"), matching the
    // 0.2/3600° allowed in declination.
    EXPECT_NEAR(sentRa, aim.RightAscensionHours, 0.2 / 54000.0); // catalogue rounding of the formation
    EXPECT_NEAR(sentDec, aim.DeclinationDegrees, 0.2 / 3600.0);
    // The mount's own report within 1" of what was sent.
    const double mountRa = JsonNumber(r.Out, "Mount", "RightAscensionHours");
    const double mountDec = JsonNumber(r.Out, "Mount", "DeclinationDegrees");
    // The RA difference in hours becomes arcseconds through ×15×3600, scaled by cos(dec) to make
    // it an angle on the sky. For example, 0.0001 h at −20° is 0.0001 × 54000 × 0.94 ≈ 5.1".
    const double dRa = (mountRa - sentRa) * 15 * 3600 * std::cos(sentDec * M_PI / 180);
    const double dDec = (mountDec - sentDec) * 3600;
    EXPECT_LT(std::hypot(dRa, dDec), 1.0);
    EXPECT_NE(r.Out.find("\"Device\": \"Telescope Simulator\""), std::string::npos);

    // The same run without --json must print text whose first line names the formation, the device
    // and the address.
    const Result text = Ephem(With({"--goto", "Copernicus", "--telescope", address}, AachenEvening));
    ASSERT_EQ(text.Status, 0) << text.Err;
    EXPECT_EQ(text.Out.rfind("Copernicus: gesendet an Telescope Simulator (127.0.0.1:", 0), 0u) << text.Out;
    EXPECT_NE(text.Out.find("Die Montierung meldet RA "), std::string::npos);

    // Choosing the focuser by name ends with status 1, because it offers no sky coordinates.
    const Result focuser =
        Ephem(With({"--goto", "Copernicus", "--telescope", address, "--device", "Focuser Simulator"}, AachenEvening));
    EXPECT_EQ(focuser.Status, 1);
    EXPECT_NE(focuser.Err.find("liefert keine Himmelskoordinaten"), std::string::npos) << focuser.Err;
}
