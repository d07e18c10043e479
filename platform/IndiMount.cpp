/*
 * Drives a telescope mount through an INDI server. Client, an INDI::BaseClient, records what the
 * server's callbacks report in one DeviceRecord per device, under mutex_. Each change goes through
 * Change, which recomputes the MountState, wakes the waits on changed_ and calls the listener
 * outside the lock. The commands send a property, then wait on changed_ until the record shows an
 * answer, the limit passes or the server goes away. The calls run in order: Connect, then Mounts
 * to list candidates, Use to choose one, then Slew, StopTracking or TrackLunar. After a lost
 * server, the next command resets the client and reports Lost.
 */
#include "platform/IndiMount.h"

#include <libindi/baseclient.h>
#include <libindi/basedevice.h>
#include <libindi/indiproperty.h>
#include <libindi/indipropertynumber.h>
#include <libindi/indipropertyswitch.h>
#include <libindi/indipropertytext.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

// Mounts tests this bit of the number parsed from DRIVER_INTERFACE.
constexpr unsigned TelescopeInterface = 1U; // DRIVER_INTERFACE bit 0
// The list of devices is taken as complete once the server has been quiet
// this long after its last definition.
constexpr std::chrono::milliseconds QuietAfterDefinitions{300};
// A slew counts as arrived when the mount reports a place this close to the
// target without ever having reported itself busy (a slew too short to see).
constexpr double ArrivedDegrees = 1.0 / 60.0;
// Further gotos to the same place while the mount stands farther off.
constexpr int RefiningGotos = 2;
// Half a second of arc: the goto loop in Slew stops once the reported place is this close to the
// target, far finer than ArrivedDegrees at one arcminute.
constexpr double RefinedDegrees = 0.5 / 3600.0;

// Holds what the callbacks last reported for one device. Each Updates counter counts every report
// of its property, even one with unchanged values, so a command can compare it with the count
// taken before sending and know that a new answer arrived. SawBusy records a busy coordinate state
// since the last Goto cleared it.
struct DeviceRecord {
    unsigned Interface = 0;
    bool InterfaceKnown = false;
    bool Connected = false;
    bool HasCoordinates = false;
    MountCoordinates Coordinates;
    IPState CoordinatesState = IPS_IDLE;
    unsigned CoordinatesUpdates = 0;
    bool SawBusy = false;
    bool HasTrackState = false;
    bool TrackOn = false;
    IPState TrackStateState = IPS_IDLE;
    unsigned TrackStateUpdates = 0;
    bool LunarOffered = false;
    IPState TrackModeState = IPS_IDLE;
    unsigned TrackModeUpdates = 0;
    bool LunarOn = false;
    bool Parked = false;
    unsigned ParkUpdates = 0;
};


} // namespace

double AngularDistanceDegrees(const MountCoordinates& a, const MountCoordinates& b)
{
    constexpr double degree = 3.14159265358979323846 / 180.0;
    const double a1 = a.RightAscensionHours * 15.0 * degree;
    const double a2 = b.RightAscensionHours * 15.0 * degree;
    const double d1 = a.DeclinationDegrees * degree;
    const double d2 = b.DeclinationDegrees * degree;
    const double x = std::cos(d2) * std::sin(a2 - a1);
    const double y = std::cos(d1) * std::sin(d2) - std::sin(d1) * std::cos(d2) * std::cos(a2 - a1);
    const double z = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a2 - a1);
    return std::atan2(std::hypot(x, y), z) / degree;
}

class IndiMount::Client : public INDI::BaseClient {
public:
    explicit Client(IndiLimits limits) : limits_(limits) {}
    ~Client() override { Leave(); }

    IndiLimits limits_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // listener_ is set and copied only under mutex_, so Change can call its copy after unlocking.
    Listener listener_;

    // Guarded by mutex_.
    std::string host_;
    int port_ = 0;
    // serverUp_ means the server connection stands; lost_ means it dropped without Leave asking,
    // and it stays set until Reset; leaving_ is true while Leave runs, so the hangup it causes is
    // not counted as a loss.
    bool serverUp_ = false;
    bool lost_ = false;
    bool leaving_ = false;
    // Device names in order of first appearance; Mounts lists candidates in this order.
    std::vector<std::string> order_;
    std::map<std::string, DeviceRecord> devices_;
    // The time of the newest definition; Connect and Use wait until it is QuietAfterDefinitions
    // old.
    Clock::time_point lastDefinition_{};
    std::string chosen_;
    bool commanded_ = false;     // a slew or drive command was given
    bool trackingGoto_ = false;  // the last slew was to follow the sky
    // The state last reported to the listener; Change compares the new state against it.
    MountState state_ = MountState::NotConnected;

    // Runs fn under the lock, then tells the listener of a new state.
    template <class Fn> void Change(Fn fn, bool lost = false)
    {
        // The listener is copied under the lock and called after unlocking, so it may call back
        // into IndiMount without deadlocking. It is told on every state change and on a loss even
        // when the state stays the same.
        MountState now;
        bool tell = false;
        Listener listener;
        {
            std::lock_guard lock(mutex_);
            fn();
            now = ComputeState();
            tell = now != state_ || lost;
            state_ = now;
            listener = listener_;
        }
        // notify_all runs after unlocking and wakes every waiting command to recheck its
        // predicate.
        changed_.notify_all();
        if (tell && listener) {
            listener(now, lost);
        }
    }

    // Without a chosen device that has coordinates, the state is NotConnected. A busy place means
    // Slewing. A reported track switch decides Tracking; otherwise commanded_ separates Stopped
    // from a freshly chosen Connected. With no track switch, Tracking is inferred from a goto that
    // was asked to track.
    MountState ComputeState() const
    {
        if (!serverUp_ || chosen_.empty()) {
            return MountState::NotConnected;
        }
        const auto it = devices_.find(chosen_);
        if (it == devices_.end() || !it->second.HasCoordinates) {
            return MountState::NotConnected;
        }
        const DeviceRecord& d = it->second;
        if (d.CoordinatesState == IPS_BUSY) {
            return MountState::Slewing;
        }
        if (d.HasTrackState) {
            if (d.TrackOn) {
                return MountState::Tracking;
            }
            return commanded_ ? MountState::Stopped : MountState::Connected;
        }
        return commanded_ && trackingGoto_ ? MountState::Tracking : MountState::Connected;
    }

    // Waits until done() holds (true), the server goes away, the object is
    // disconnected (from another thread) or the limit passes (false). Call
    // with the lock held.
    template <class Pred>
    bool WaitFor(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds limit, Pred done)
    {
        // lost_ and !serverUp_ end the wait early, and the result is true only when done held with
        // the server still up and not lost; wait_until also rechecks after spurious wakeups.
        return changed_.wait_until(lock, Clock::now() + limit, [&] { return lost_ || !serverUp_ || done(); }) &&
               !lost_ && serverUp_;
    }

    // definition: the property is new (the burst after connecting), not an
    // update of its values.
    void Record(INDI::Property property, bool definition)
    {
        const std::string device = property.getDeviceName();
        const std::string name = property.getName();
        Change([&] {
            // operator[] creates a record for a device first seen through one of its properties.
            DeviceRecord& d = devices_[device];
            if (std::find(order_.begin(), order_.end(), device) == order_.end()) {
                order_.push_back(device);
            }
            if (definition) {
                // Only definitions move lastDefinition_, so steady value updates do not stretch
                // the quiet waits in Connect and Use.
                lastDefinition_ = Clock::now();
            }
            if (name == "DRIVER_INFO" && property.getType() == INDI_TEXT) {
                INDI::PropertyText text(property);
                if (auto* w = text.findWidgetByName("DRIVER_INTERFACE"); w != nullptr && w->getText() != nullptr) {
                    try {
                        // DRIVER_INTERFACE holds a number as text; text that stoul cannot parse,
                        // or that is out of range, leaves the interface unknown rather than zero.
                        d.Interface = static_cast<unsigned>(std::stoul(w->getText()));
                        d.InterfaceKnown = true;
                    } catch (const std::exception&) {
                        d.InterfaceKnown = false;
                    }
                }
            } else if (name == "CONNECTION" && property.getType() == INDI_SWITCH) {
                INDI::PropertySwitch sw(property);
                auto* on = sw.findWidgetByName("CONNECT");
                // Connected only when the CONNECT element is on and the property state is OK; any
                // other state counts as not connected.
                d.Connected = on != nullptr && on->getState() == ISS_ON && property.getState() == IPS_OK;
            } else if (name == "EQUATORIAL_EOD_COORD" && property.getType() == INDI_NUMBER) {
                INDI::PropertyNumber number(property);
                auto* ra = number.findWidgetByName("RA");
                auto* dec = number.findWidgetByName("DEC");
                if (ra != nullptr && dec != nullptr) {
                    d.HasCoordinates = true;
                    d.Coordinates = {ra->getValue(), dec->getValue()};
                    d.CoordinatesState = property.getState();
                    // SawBusy only turns true here; Goto clears it before each command.
                    d.SawBusy = d.SawBusy || d.CoordinatesState == IPS_BUSY;
                    ++d.CoordinatesUpdates;
                }
            } else if (name == "TELESCOPE_TRACK_STATE" && property.getType() == INDI_SWITCH) {
                INDI::PropertySwitch sw(property);
                auto* on = sw.findWidgetByName("TRACK_ON");
                d.HasTrackState = on != nullptr;
                d.TrackOn = on != nullptr && on->getState() == ISS_ON;
                d.TrackStateState = property.getState();
                ++d.TrackStateUpdates;
            } else if (name == "TELESCOPE_TRACK_MODE" && property.getType() == INDI_SWITCH) {
                INDI::PropertySwitch sw(property);
                auto* lunar = sw.findWidgetByName("TRACK_LUNAR");
                d.LunarOffered = lunar != nullptr;
                d.LunarOn = lunar != nullptr && lunar->getState() == ISS_ON;
                d.TrackModeState = property.getState();
                ++d.TrackModeUpdates;
            } else if (name == "TELESCOPE_PARK" && property.getType() == INDI_SWITCH) {
                INDI::PropertySwitch sw(property);
                auto* park = sw.findWidgetByName("PARK");
                // Parked follows the PARK element; Slew compares ParkUpdates to see the answer to
                // its UNPARK.
                d.Parked = park != nullptr && park->getState() == ISS_ON;
                ++d.ParkUpdates;
            }
        });
    }

    // An empty name forgets the whole device and its place in order_. A removed coordinate,
    // track-state or track-mode property clears only its flag. Other removals change no record but
    // still rerun Change.
    void Forget(const std::string& device, const std::string& name)
    {
        Change([&] {
            const auto it = devices_.find(device);
            if (it == devices_.end()) {
                return;
            }
            if (name.empty()) {
                devices_.erase(it);
                order_.erase(std::remove(order_.begin(), order_.end(), device), order_.end());
            } else if (name == "EQUATORIAL_EOD_COORD") {
                it->second.HasCoordinates = false;
            } else if (name == "TELESCOPE_TRACK_STATE") {
                it->second.HasTrackState = false;
            } else if (name == "TELESCOPE_TRACK_MODE") {
                it->second.LunarOffered = false;
            }
        });
    }

    void newDevice(INDI::BaseDevice device) override
    {
        const std::string name = device.getDeviceName();
        Change([&] {
            // Creates an empty record if none exists yet; a new device counts as a definition for
            // the quiet waits.
            devices_[name];
            if (std::find(order_.begin(), order_.end(), name) == order_.end()) {
                order_.push_back(name);
            }
            lastDefinition_ = Clock::now();
        });
    }
    void removeDevice(INDI::BaseDevice device) override { Forget(device.getDeviceName(), {}); }
    void newProperty(INDI::Property property) override { Record(property, true); }
    void updateProperty(INDI::Property property) override { Record(property, false); }
    void removeProperty(INDI::Property property) override
    {
        Forget(property.getDeviceName(), property.getName());
    }
    void serverConnected() override
    {
        Change([&] { serverUp_ = true; });
    }
    void serverDisconnected(int) override
    {
        bool lost = false;
        {
            std::lock_guard lock(mutex_);
            // leaving_ is read first, so a disconnect that Leave itself started is not reported as
            // a loss.
            lost = !leaving_;
        }
        // Passing lost makes Change tell the listener of the loss even when the state does not
        // change.
        Change(
            [&] {
                lost_ = lost_ || lost;
                serverUp_ = false;
            },
            lost);
    }

    // Runs under the lock, inside Leave's Change. host_ and port_ survive, so Host and Port still
    // name the last server.
    void Reset()
    {
        serverUp_ = false;
        lost_ = false;
        order_.clear();
        devices_.clear();
        chosen_.clear();
        commanded_ = false;
        trackingGoto_ = false;
    }

    // leaving_ is set before disconnectServer so that serverDisconnected treats the hangup as
    // wanted; it is cleared together with the reset, ready for the next connection. Connect,
    // AfterLoss, Disconnect and the destructor all go through Leave.
    void Leave()
    {
        {
            std::lock_guard lock(mutex_);
            leaving_ = true;
        }
        if (isServerConnected()) {
            disconnectServer();
        }
        Change([&] {
            Reset();
            leaving_ = false;
        });
    }

    // The chosen device, or NotConnected; after a loss the object is
    // cleaned up and Lost is returned. Call without the lock.
    IndiStatus Ready(std::string& device)
    {
        bool lost = false;
        {
            std::lock_guard lock(mutex_);
            // A loss recorded by a callback is handled by the caller of a command, through
            // AfterLoss, not in the callback.
            lost = lost_;
            if (!lost) {
                if (!serverUp_ || chosen_.empty()) {
                    return IndiStatus::NotConnected;
                }
                device = chosen_;
                return IndiStatus::Ok;
            }
        }
        return AfterLoss();
    }

    // Sends a one-of-many switch with one element on.
    bool SendSwitch(const std::string& device, const char* property, const char* element)
    {
        // Nothing is sent when the device, the property or the element is unknown; the result is
        // then false.
        INDI::BaseDevice dev = getDevice(device.c_str());
        if (!dev.isValid()) {
            return false;
        }
        INDI::PropertySwitch sw = dev.getSwitch(property);
        if (!sw.isValid()) {
            return false;
        }
        auto* on = sw.findWidgetByName(element);
        if (on == nullptr) {
            return false;
        }
        // reset turns every element off first, so only the named element goes out as on.
        sw.reset();
        on->setState(ISS_ON);
        sendNewSwitch(sw);
        return true;
    }

    // One goto: sends the place and waits for the end of the slew.
    IndiStatus Goto(const std::string& device, const MountCoordinates& target)
    {
        INDI::BaseDevice dev = getDevice(device.c_str());
        INDI::PropertyNumber place = dev.getNumber("EQUATORIAL_EOD_COORD");
        if (!place.isValid()) {
            return IndiStatus::NoCoordinates;
        }
        auto* ra = place.findWidgetByName("RA");
        auto* dec = place.findWidgetByName("DEC");
        if (ra == nullptr || dec == nullptr) {
            return IndiStatus::NoCoordinates;
        }
        // The update count is taken and SawBusy cleared before sending, so only reports that
        // arrive after this command can end the wait.
        unsigned updates = 0;
        Change([&] {
            DeviceRecord& d = devices_[device];
            updates = d.CoordinatesUpdates;
            d.SawBusy = false;
            commanded_ = true;
        });
        ra->setValue(target.RightAscensionHours);
        dec->setValue(target.DeclinationDegrees);
        sendNewNumber(place);

        std::unique_lock lock(mutex_);
        const DeviceRecord& d = devices_[device];
        bool rejected = false;
        // The wait ends on an alert (rejected); on a settled state after a busy report; or, for a
        // slew too short to show busy, on a reported place within ArrivedDegrees of the target.
        const bool ended = WaitFor(lock, limits_.Slew, [&] {
            if (d.CoordinatesUpdates == updates) {
                return false;
            }
            if (d.CoordinatesState == IPS_ALERT) {
                rejected = true;
                return true;
            }
            return d.CoordinatesState != IPS_BUSY &&
                   (d.SawBusy || AngularDistanceDegrees(d.Coordinates, target) < ArrivedDegrees);
        });
        // Failure turns the timeout into Lost or NotConnected when the server went away meanwhile.
        if (!ended) {
            return Failure(lock, IndiStatus::SlewTimedOut);
        }
        return rejected ? IndiStatus::Rejected : IndiStatus::Ok;
    }

    // The status of a wait that failed: Lost after the server went away,
    // NotConnected after Disconnect, else otherwise. Unlocks.
    IndiStatus Failure(std::unique_lock<std::mutex>& lock, IndiStatus otherwise)
    {
        // Both flags are read before unlocking, because AfterLoss takes the lock itself.
        const bool lost = lost_;
        const bool down = !serverUp_;
        lock.unlock();
        if (lost) {
            return AfterLoss();
        }
        return down ? IndiStatus::NotConnected : otherwise;
    }

    IndiStatus AfterLoss()
    {
        // The library ends its thread itself; the object starts over.
        Leave();
        return IndiStatus::Lost;
    }
};

IndiMount::IndiMount(IndiLimits limits) : client_(std::make_unique<Client>(limits)) {}

IndiMount::~IndiMount() = default;

void IndiMount::SetListener(Listener listener)
{
    std::lock_guard lock(client_->mutex_);
    client_->listener_ = std::move(listener);
}

IndiStatus IndiMount::Connect(const std::string& host, int port)
{
    Client& c = *client_;
    // Leave drops any earlier connection first. host_ and port_ are stored even for a port that is
    // refused, so the message can name them.
    c.Leave();
    {
        std::lock_guard lock(c.mutex_);
        c.host_ = host;
        c.port_ = port;
    }
    // A port outside 1 to 65535 is refused before anything is contacted.
    if (port <= 0 || port > 65535) {
        return IndiStatus::Refused;
    }
    const auto limit = c.limits_.Answer;
    c.setServer(host.c_str(), static_cast<unsigned>(port));
    // The Answer limit in milliseconds is split into seconds and microseconds: 2500 ms gives 2 s
    // and 500000 us.
    c.setConnectionTimeout(static_cast<uint32_t>(limit.count() / 1000),
                           static_cast<uint32_t>((limit.count() % 1000) * 1000));
    if (!c.connectServer()) {
        c.Leave();
        return IndiStatus::Refused;
    }
    {
        std::unique_lock lock(c.mutex_);
        // serverUp_ is set here so the wait below does not end at once on !serverUp_ before
        // serverConnected has been seen.
        c.serverUp_ = true;
        // The first device announced shows that the server speaks INDI.
        const bool answered = c.WaitFor(lock, limit, [&] { return !c.order_.empty(); });
        if (!answered) {
            const bool lost = c.lost_;
            lock.unlock();
            c.Leave();
            // A server that hangs up instead of answering did not speak INDI.
            return lost ? IndiStatus::NotIndi : IndiStatus::TimedOut;
        }
        // The definitions come in a burst; wait for its end.
        const auto end = Clock::now() + limit;
        // Polls in thirds of the quiet time. The loop ends when no definition came for
        // QuietAfterDefinitions, on a loss, or at a deadline counted from this point.
        while (!c.lost_ && Clock::now() < end && Clock::now() - c.lastDefinition_ < QuietAfterDefinitions) {
            c.changed_.wait_for(lock, QuietAfterDefinitions / 3);
        }
        // A burst still arriving at the deadline is accepted, and Connect reports Ok.
        if (!c.lost_) {
            return IndiStatus::Ok;
        }
    }
    return c.AfterLoss();
}

std::vector<std::string> IndiMount::Mounts() const
{
    std::lock_guard lock(client_->mutex_);
    std::vector<std::string> mounts;
    for (const std::string& name : client_->order_) {
        const DeviceRecord& d = client_->devices_.at(name);
        // A device counts as a mount when it reports coordinates or when its driver declares the
        // telescope interface bit.
        if (d.HasCoordinates || (d.InterfaceKnown && (d.Interface & TelescopeInterface) != 0)) {
            mounts.push_back(name);
        }
    }
    return mounts;
}

IndiStatus IndiMount::Use(const std::string& device)
{
    Client& c = *client_;
    const auto limit = c.limits_.Answer;
    bool connected = false;
    bool lost = false;
    {
        std::lock_guard lock(c.mutex_);
        lost = c.lost_;
    }
    if (lost) {
        return c.AfterLoss();
    }
    {
        std::unique_lock lock(c.mutex_);
        if (!c.serverUp_) {
            return IndiStatus::NotConnected;
        }
        // A driver started with the server may define its device a moment
        // after the others.
        if (!c.WaitFor(lock, limit, [&] { return c.devices_.count(device) != 0; })) {
            // A wait that ended by a loss or a disconnection is reported as such; otherwise the
            // device is missing.
            return c.Failure(lock, IndiStatus::NoSuchDevice);
        }
        // A device that already reports itself connected is not asked to connect again.
        connected = c.devices_[device].Connected;
    }
    if (!connected) {
        c.connectDevice(device.c_str());
    }
    std::unique_lock lock(c.mutex_);
    // Reported coordinates make a device a mount; without EQUATORIAL_EOD_COORD within the limit,
    // the result is NoCoordinates.
    if (!c.WaitFor(lock, limit, [&] { return c.devices_[device].HasCoordinates; })) {
        return c.Failure(lock, IndiStatus::NoCoordinates);
    }
    // A device just connected defines its other properties (the drive, its
    // modes) in the same burst; wait for its end.
    const auto end = Clock::now() + limit;
    while (c.serverUp_ && !c.lost_ && Clock::now() < end && Clock::now() - c.lastDefinition_ < QuietAfterDefinitions) {
        c.changed_.wait_for(lock, QuietAfterDefinitions / 3);
    }
    lock.unlock();
    // chosen_ is set only once the device is ready, and commanded_ is cleared, so a mount whose
    // drive is off shows as Connected rather than Stopped.
    c.Change([&] {
        c.chosen_ = device;
        c.commanded_ = false;
    });
    return IndiStatus::Ok;
}

IndiStatus IndiMount::Slew(const MountCoordinates& target, bool track)
{
    Client& c = *client_;
    std::string device;
    bool parked = false;
    unsigned parkUpdates = 0;
    // Ready turns a recorded loss into Lost after cleaning up.
    if (const IndiStatus s = c.Ready(device); s != IndiStatus::Ok) {
        return s;
    }
    {
        std::lock_guard lock(c.mutex_);
        parked = c.devices_[device].Parked;
        parkUpdates = c.devices_[device].ParkUpdates;
    }
    // A parked mount is unparked first; the wait needs a new park report that shows it no longer
    // parked.
    if (parked) {
        if (!c.SendSwitch(device, "TELESCOPE_PARK", "UNPARK")) {
            return IndiStatus::Rejected;
        }
        std::unique_lock lock(c.mutex_);
        const DeviceRecord& d = c.devices_[device];
        if (!c.WaitFor(lock, c.limits_.Answer, [&] { return d.ParkUpdates != parkUpdates && !d.Parked; })) {
            return c.Failure(lock, IndiStatus::Rejected);
        }
    }
    // ON_COORD_SET is optional; without it a mount takes every place as a
    // goto.
    c.Change([&] { c.trackingGoto_ = track; });
    // The result is ignored: a false return only means the switch is absent.
    c.SendSwitch(device, "ON_COORD_SET", track ? "TRACK" : "SLEW");
    // A mount that turns the place into axis angles when the command comes
    // arrives late by its slew time (a long slew of the simulator ends a
    // few arcminutes short); a second goto from close by is short enough to
    // end within a second of arc.
    IndiStatus status = IndiStatus::Ok;
    // At most 1 + RefiningGotos = 3 gotos run. The loop stops early once the reported place is
    // within RefinedDegrees; after the last goto the status is Ok even if the mount still stands
    // farther off.
    for (int attempt = 0; attempt <= RefiningGotos; ++attempt) {
        status = c.Goto(device, target);
        if (status != IndiStatus::Ok) {
            return status;
        }
        std::lock_guard lock(c.mutex_);
        if (AngularDistanceDegrees(c.devices_[device].Coordinates, target) < RefinedDegrees) {
            break;
        }
    }
    return status;
}

IndiStatus IndiMount::StopTracking()
{
    Client& c = *client_;
    std::string device;
    unsigned updates = 0;
    if (const IndiStatus s = c.Ready(device); s != IndiStatus::Ok) {
        return s;
    }
    {
        std::lock_guard lock(c.mutex_);
        // A mount without a track switch gets NotOffered before anything is sent.
        if (!c.devices_[device].HasTrackState) {
            return IndiStatus::NotOffered;
        }
        updates = c.devices_[device].TrackStateUpdates;
        // commanded_ is set before sending, so a mount whose drive goes off shows as Stopped
        // rather than Connected.
        c.commanded_ = true;
        c.trackingGoto_ = false;
    }
    if (!c.SendSwitch(device, "TELESCOPE_TRACK_STATE", "TRACK_OFF")) {
        return IndiStatus::NotOffered;
    }
    std::unique_lock lock(c.mutex_);
    const DeviceRecord& d = c.devices_[device];
    // A driven mount reports its drive as busy: the answer is the switch.
    if (!c.WaitFor(lock, c.limits_.Answer, [&] {
            return d.TrackStateUpdates != updates && (!d.TrackOn || d.TrackStateState == IPS_ALERT);
        })) {
        return c.Failure(lock, IndiStatus::NoReply);
    }
    // The wait ends when the drive is off or on an alert; an alert, or a drive still on, gives
    // Rejected.
    return d.TrackStateState == IPS_ALERT || d.TrackOn ? IndiStatus::Rejected : IndiStatus::Ok;
}

IndiStatus IndiMount::TrackLunar()
{
    Client& c = *client_;
    std::string device;
    unsigned modeUpdates = 0;
    if (const IndiStatus s = c.Ready(device); s != IndiStatus::Ok) {
        return s;
    }
    {
        std::lock_guard lock(c.mutex_);
        const DeviceRecord& d = c.devices_[device];
        // Lunar tracking needs both the lunar mode and a track switch to turn the drive on.
        if (!d.LunarOffered || !d.HasTrackState) {
            return IndiStatus::NotOffered;
        }
        modeUpdates = d.TrackModeUpdates;
    }
    if (!c.SendSwitch(device, "TELESCOPE_TRACK_MODE", "TRACK_LUNAR")) {
        return IndiStatus::NotOffered;
    }
    unsigned stateUpdates = 0;
    {
        std::unique_lock lock(c.mutex_);
        const DeviceRecord& d = c.devices_[device];
        // Busy mode reports are skipped; only a settled answer decides.
        if (!c.WaitFor(lock, c.limits_.Answer, [&] { return d.TrackModeUpdates != modeUpdates && d.TrackModeState != IPS_BUSY; })) {
            return c.Failure(lock, IndiStatus::NoReply);
        }
        if (d.TrackModeState == IPS_ALERT || !d.LunarOn) {
            return IndiStatus::Rejected;
        }
        stateUpdates = d.TrackStateUpdates;
        // commanded_ and trackingGoto_ are set only once the mode has taken; if the drive is
        // already on, nothing more is sent.
        c.commanded_ = true;
        c.trackingGoto_ = true;
        if (d.TrackOn) {
            return IndiStatus::Ok;
        }
    }
    // The drive is switched on next, and the second wait needs a fresh track-state report.
    if (!c.SendSwitch(device, "TELESCOPE_TRACK_STATE", "TRACK_ON")) {
        return IndiStatus::NotOffered;
    }
    std::unique_lock lock(c.mutex_);
    const DeviceRecord& d = c.devices_[device];
    if (!c.WaitFor(lock, c.limits_.Answer, [&] {
            return d.TrackStateUpdates != stateUpdates && (d.TrackOn || d.TrackStateState == IPS_ALERT);
        })) {
        return c.Failure(lock, IndiStatus::NoReply);
    }
    return d.TrackStateState == IPS_ALERT || !d.TrackOn ? IndiStatus::Rejected : IndiStatus::Ok;
}

bool IndiMount::OffersTrackState() const
{
    std::lock_guard lock(client_->mutex_);
    // False while the server is down or no chosen device has a record.
    const auto it = client_->devices_.find(client_->chosen_);
    return client_->serverUp_ && it != client_->devices_.end() && it->second.HasTrackState;
}

bool IndiMount::OffersLunarTracking() const
{
    std::lock_guard lock(client_->mutex_);
    const auto it = client_->devices_.find(client_->chosen_);
    return client_->serverUp_ && it != client_->devices_.end() && it->second.HasTrackState &&
           it->second.LunarOffered;
}

std::optional<MountCoordinates> IndiMount::Position() const
{
    std::lock_guard lock(client_->mutex_);
    const auto it = client_->devices_.find(client_->chosen_);
    if (!client_->serverUp_ || it == client_->devices_.end() || !it->second.HasCoordinates) {
        return std::nullopt;
    }
    return it->second.Coordinates;
}

MountState IndiMount::State() const
{
    std::lock_guard lock(client_->mutex_);
    // Returns the state Change last computed, not a fresh computation.
    return client_->state_;
}

std::string IndiMount::Device() const
{
    std::lock_guard lock(client_->mutex_);
    return client_->chosen_;
}

std::string IndiMount::Host() const
{
    std::lock_guard lock(client_->mutex_);
    return client_->host_;
}

int IndiMount::Port() const
{
    std::lock_guard lock(client_->mutex_);
    return client_->port_;
}

void IndiMount::Disconnect()
{
    // Disconnect goes through Leave, so its hangup is not reported as a loss.
    client_->Leave();
}

// Builds the German message for a status, and an empty string for Ok; messages about a device name
// it as quoted.
std::string IndiStatusText(IndiStatus status, const std::string& host, int port, const std::string& device)
{
    const std::string server = host + ":" + std::to_string(port);
    const std::string quoted = "\xE2\x80\x9E" + device + "\xE2\x80\x9C";
    switch (status) {
    case IndiStatus::Ok:
        return {};
    case IndiStatus::Refused:
        return "Keine Verbindung zum INDI-Server " + server +
               ". Läuft der Server, und stimmen Rechner und Port?";
    case IndiStatus::TimedOut:
        return "Der Server " + server + " hat nicht rechtzeitig als INDI-Server geantwortet. Das Teleskop ist getrennt.";
    case IndiStatus::NotIndi:
        return "Der Server " + server + " hat die Verbindung beendet, ohne als INDI-Server zu antworten. Das Teleskop ist getrennt.";
    case IndiStatus::Lost:
        return "Die Verbindung zum INDI-Server " + server + " ist abgebrochen. Das Teleskop ist getrennt.";
    case IndiStatus::NoSuchDevice:
        return "Der INDI-Server " + server + " kennt kein Gerät " + quoted + ".";
    case IndiStatus::NoCoordinates:
        return "Das Gerät " + quoted + " liefert keine Himmelskoordinaten; es ist keine Montierung.";
    case IndiStatus::Rejected:
        return "Die Montierung " + quoted + " hat den Befehl abgelehnt.";
    case IndiStatus::SlewTimedOut:
        return "Die Montierung " + quoted + " hat ihr Ziel nicht rechtzeitig erreicht.";
    case IndiStatus::NoReply:
        return "Die Montierung " + quoted + " hat nicht rechtzeitig geantwortet.";
    case IndiStatus::NotConnected:
        return "Kein Teleskop verbunden. Bitte zuerst \"Teleskop\" > \"Verbinden...\" wählen.";
    case IndiStatus::NotOffered:
        return "Die Montierung " + quoted + " bietet das nicht an.";
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

// device appears in the text of every state except NotConnected.
std::string MountStateText(MountState state, const std::string& device)
{
    switch (state) {
    case MountState::NotConnected:
        return "Kein Teleskop";
    case MountState::Connected:
        return "Teleskop: verbunden mit " + device;
    case MountState::Slewing:
        return "Teleskop: " + device + " schwenkt";
    case MountState::Tracking:
        return "Teleskop: " + device + " führt nach";
    case MountState::Stopped:
        return "Teleskop: " + device + " steht, Nachführung aus";
    }
    // Reached only for a value outside the listed enumerators.
    return {};
}

} // namespace Platform
