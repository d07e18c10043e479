/*
 * Implements --goto. It parses the INDI address, fixes the place and instant, and resolves the
 * formation through the same selection as --formation. It computes the aim with App::AimAt, then
 * connects to the mount, picks a device, slews and reads back the reported position. Each INDI
 * step runs only while the status is still Ok, so one error message covers a failed connect,
 * device choice or slew. The result is written as German text with a decimal comma, or as a JSON
 * object with the sent and reported coordinates and their separation in arcseconds.
 */
#include "tools/ephem/GotoCommand.h"

#include "app/PlannerTexts.h"
#include "app/TelescopeAim.h"
#include "engine/ObservationContext.h"
#include "engine/SexagesimalText.h"
#include "platform/IndiMount.h"
#include "tools/ephem/Json.h"

#include <charconv>
#include <chrono>
#include <cmath>

namespace EphemTool {

namespace {

const OptionRow GotoTable[] = {
    {"goto", '\0', Takes::Value, "NAME", "das Teleskop zur Formation schwenken (INDI)"},
    {"telescope", '\0', Takes::Value, "RECHNER:PORT", "der INDI-Server (Vorgabe localhost:7624)"},
    {"device", '\0', Takes::Value, "NAME", "die Montierung (Vorgabe: die erste des Servers)"},
};

// One decimal with a decimal comma, independent of the locale.
std::string OneDecimal(double v)
{
    char buffer[32];
    // std::to_chars in fixed format always writes '.' whatever the locale, and the loop then swaps
    // it for a comma. For example, 3.06 becomes "3,1".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 1).ptr;
    std::string text(buffer, end);
    for (char& c : text)
        if (c == '.')
            c = ',';
    return text;
}

std::string PlaceText(double raHours, double decDegrees)
{
    using namespace Rechn;
    // Only zero and positive declinations get a '+' prefix here. Negative ones get nothing added.
    return "RA " + SexagesimalText(raHours, HourUnit, SexagesimalForm::Rounding) + ", Dekl. " +
           (decDegrees < 0 ? "" : "+") + SexagesimalText(decDegrees, DegreeUnit, SexagesimalForm::Rounding);
}

// The instant: the context's minute (MEZ = UT + 1 h) or the clock now.
double InstantMjdUT(const Options& o, double& latitude, double& longitude)
{
    // The clock path is taken only when both --date and --time are absent. Either one alone goes
    // through ContextFrom below.
    if (!o.Has("--date") && !o.Has("--time")) {
        // The clock path has no context to fall back on, so --lat and --lon must both be given.
        // They are checked against the bounds 90 and 180.
        for (const char* name : {"--lat", "--lon"})
            if (!o.Has(name))
                throw UsageError{std::string("Die Option ") + name + " fehlt."};
        latitude = Coordinate(o.Get("--lat"), "Die Breite", 90);
        longitude = Coordinate(o.Get("--lon"), "Die Länge", 180);
        return App::ModifiedJulianDateNowUT();
    }
    const Rechn::ObservationContext c = ContextFrom(o);
    latitude = c.Latitude;
    longitude = c.Longitude;
    // The Modified Julian Date is built from the context's calendar day and the universal hours
    // that Rechn::UniversalHours derives from it.
    return Rechn::ModifiedJulianDate(c.Day, c.Month, c.Year, Rechn::UniversalHours(c));
}

} // namespace

std::span<const OptionRow> GotoOptions()
{
    return GotoTable;
}

TelescopeAddress ParseTelescope(const std::string& text)
{
    TelescopeAddress a;
    // The split is at the last colon. ":7624" leaves the default host localhost, and text without
    // a colon is all host with the port left at 7624.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) {
        a.Host = text;
    } else {
        if (colon > 0)
            a.Host = text.substr(0, colon);
        a.Port = WholeNumber(text.substr(colon + 1), "Der Port");
    }
    // The check runs after both branches. It rejects an empty host and ports such as 0 or 70000.
    if (a.Host.empty() || a.Port < 1 || a.Port > 65535)
        throw UsageError{"--telescope: RECHNER:PORT angeben, der Port von 1 bis 65535."};
    return a;
}

int RunGoto(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    // Without --telescope, the default "localhost:7624" goes through the same parser.
    const TelescopeAddress address = ParseTelescope(o.Has("--telescope") ? o.Get("--telescope") : "localhost:7624");
    double latitude = 0, longitude = 0;
    const double mjd = InstantMjdUT(o, latitude, longitude);

    // The copy drops --at and sets --formation to the --goto name, so SelectFormation resolves by
    // that name alone.
    Options byName = o;
    byName.values.erase("--at");
    byName.values["--formation"] = o.Get("--goto");
    const SelectedFormation selected = SelectFormation(byName, catalogue);
    WriteNote(selected, err);
    // The note is written before the not-found check, so it appears even when the lookup fails.
    if (WriteNotFound(selected, err))
        return 1;
    const std::optional<Planner::PlannedFormation> formation = Planner::FormationFromRecord(*selected.record);
    if (!formation)
        throw UsageError{"Die Formation hat keine Koordinaten."};
    // The aim is computed before any network contact. A place or time that gives no usable aim
    // ends with status 1 and never connects.
    const App::TelescopeAim aim = App::AimAt(latitude, longitude, mjd, formation);
    if (aim.Status != App::AimStatus::Ok) {
        err << App::AimText(aim.Status, formation->Name) << "\n";
        return 1;
    }

    Platform::IndiMount mount;
    Platform::IndiStatus status = mount.Connect(address.Host, address.Port);
    std::string device = o.Has("--device") ? o.Get("--device") : std::string();
    // The first mount the server lists is used only after a successful connect and when no
    // --device was given. An empty list ends here with status 1.
    if (status == Platform::IndiStatus::Ok && device.empty()) {
        const std::vector<std::string> mounts = mount.Mounts();
        if (mounts.empty()) {
            err << "Der INDI-Server " << address.Host << ":" << address.Port << " bietet keine Montierung an.\n";
            return 1;
        }
        device = mounts.front();
    }
    if (status == Platform::IndiStatus::Ok)
        status = mount.Use(device);
    if (status == Platform::IndiStatus::Ok)
        status = mount.Slew({aim.RightAscensionHours, aim.DeclinationDegrees}, true);
    // The position is queried and Disconnect is called whatever the status. The error text below
    // then receives the first failing status, or Ok when only the position was missing.
    const std::optional<Platform::MountCoordinates> answer = mount.Position();
    mount.Disconnect();
    if (status != Platform::IndiStatus::Ok || !answer) {
        err << Platform::IndiStatusText(status, address.Host, address.Port, device) << "\n";
        return 1;
    }

    // Degrees are turned into arcseconds. A gap of 0.001° becomes 3.6".
    const double separation =
        Platform::AngularDistanceDegrees({aim.RightAscensionHours, aim.DeclinationDegrees}, *answer) * 3600.0;
    if (o.Has("--json")) {
        JsonWriter j;
        j.BeginObject()
            .String("Formation", formation->Name)
            .String("Telescope", address.Host + ":" + std::to_string(address.Port))
            .String("Device", device)
            .Number("TimeMjdUT", mjd)
            .BeginObject("Sent")
            .Number("RightAscensionHours", aim.RightAscensionHours)
            .Number("DeclinationDegrees", aim.DeclinationDegrees)
            .EndObject()
            .BeginObject("Mount")
            .Number("RightAscensionHours", answer->RightAscensionHours)
            .Number("DeclinationDegrees", answer->DeclinationDegrees)
            .EndObject()
            .Number("SeparationArcsec", separation)
            .EndObject();
        out << j.Text() << "\n";
    } else {
        // The text form shows the sent place, then the mount's reported place and the separation
        // with one decimal and a comma.
        out << formation->Name << ": gesendet an " << device << " (" << address.Host << ":" << address.Port
            << ") " << PlaceText(aim.RightAscensionHours, aim.DeclinationDegrees) << "\n"
            << "Die Montierung meldet " << PlaceText(answer->RightAscensionHours, answer->DeclinationDegrees)
            << ", Abstand " << OneDecimal(separation) << "\"\n";
    }
    return 0;
}

} // namespace EphemTool
