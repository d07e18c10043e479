// IndiMount: a GoTo mount driven through an INDI server, over the INDI
// client library (standard library and libindiclient only, so that
// vorla-ephem drives a mount without Qt).
//
// Every step waits for the server's answer, but never longer than its time
// limit (Limits): a server that disappears, refuses, says nothing or answers
// with something that is not INDI ends the step with a status, and the
// object is then disconnected and can connect again. The library reads the
// server on a thread of its own; the listener (SetListener) is called on
// that thread, so a window hands what it hears to its own thread.
//
// The properties used are the standard ones of INDI mounts:
//   CONNECTION (CONNECT)                 the device's own connection
//   DRIVER_INFO (DRIVER_INTERFACE)       bit 0: the device is a telescope
//   EQUATORIAL_EOD_COORD (RA h, DEC deg) apparent place, equinox of date
//   ON_COORD_SET (TRACK, SLEW)           what a new place means
//   TELESCOPE_TRACK_STATE (TRACK_ON, TRACK_OFF)  the drive
//   TELESCOPE_TRACK_MODE (TRACK_LUNAR)   the Moon's rate, where offered
//   TELESCOPE_PARK (UNPARK)              a parked mount is unparked first
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

enum class MountState {
    NotConnected, // no server, or no mount chosen
    Connected,    // a mount chosen, at rest
    Slewing,
    Tracking,
    Stopped,      // the drive is off
};

enum class IndiStatus {
    Ok,
    Refused,       // no server at host and port (refused, unknown host)
    TimedOut,      // the server accepted but gave no INDI answer in time
    NotIndi,       // the server's answer is no INDI
    Lost,          // the server went away
    NoSuchDevice,  // the server has no device of that name
    NoCoordinates, // the device gives no equatorial coordinates
    Rejected,      // the mount refused the command (INDI state Alert)
    SlewTimedOut,  // the mount did not reach the place in time
    NoReply,       // the mount did not answer a command in time
    NotConnected,  // no server, or no mount chosen
    NotOffered,    // the mount lacks the property (tracking state or mode)
};

struct MountCoordinates {
    double RightAscensionHours = 0.0; // apparent, equinox of date
    double DeclinationDegrees = 0.0;
};

// The angle between two places on the sky, degrees.
double AngularDistanceDegrees(const MountCoordinates& a, const MountCoordinates& b);

struct IndiLimits {
    std::chrono::milliseconds Answer{5000}; // connecting, each answer
    std::chrono::milliseconds Slew{180000}; // a slew to its end
};

class IndiMount {
public:
    // Called on the library's thread whenever the state changes; lost is
    // true when the change is the server's going away.
    using Listener = std::function<void(MountState state, bool lost)>;

    explicit IndiMount(IndiLimits limits = {});
    ~IndiMount();
    IndiMount(const IndiMount&) = delete;
    IndiMount& operator=(const IndiMount&) = delete;

    void SetListener(Listener listener);

    // Connects to the server and waits for its list of devices.
    IndiStatus Connect(const std::string& host, int port);
    // The server's mounts: devices that call themselves telescopes or give
    // equatorial coordinates, in the order the server named them.
    std::vector<std::string> Mounts() const;
    // Chooses a device: connects it when needed and waits for its
    // coordinates.
    IndiStatus Use(const std::string& device);
    // Slews to the place and waits for the end of the slew; with track the
    // mount follows the sky afterwards, else it stops there.
    IndiStatus Slew(const MountCoordinates& target, bool track);
    IndiStatus StopTracking();
    IndiStatus TrackLunar();
    bool OffersTrackState() const;
    bool OffersLunarTracking() const;

    // The mount's last reported place, none before Use.
    std::optional<MountCoordinates> Position() const;
    MountState State() const;
    std::string Device() const;
    std::string Host() const;
    int Port() const;

    // Leaves the server (the mount keeps what it does); safe to call twice.
    void Disconnect();

private:
    class Client;
    std::unique_ptr<Client> client_;
};

// The German message for a status, naming the server and the device.
std::string IndiStatusText(IndiStatus status, const std::string& host, int port, const std::string& device);
// The status bar's words for a state: "Kein Teleskop", "Teleskop:
// verbunden mit NAME", "Teleskop: NAME schwenkt", "... führt nach",
// "... steht, Nachführung aus".
std::string MountStateText(MountState state, const std::string& device);

} // namespace Platform
