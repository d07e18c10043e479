// IndiMount against a real indiserver with Debian's simulators (started and
// killed by each test), and against local listeners that speak no INDI.
// Without indiserver the server tests are skipped with the reason.
#include "platform/IndiMount.h"
#include "tests/telescope/IndiTestServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Platform::IndiMount;
using Platform::IndiStatus;
using Platform::MountCoordinates;
using Platform::MountState;
using IndiTest::IndiTestServer;

constexpr double Pi = 3.14159265358979323846;
// About 206265 seconds of arc per radian.
constexpr double ArcsecPerRad = 180.0 / Pi * 3600.0;
// Short limits: an answer comes in milliseconds from a local server.
const Platform::IndiLimits TestLimits{2000ms, 90000ms};

// Great-circle distance, arcseconds, written apart from the client's own.
double SeparationArcsec(const MountCoordinates& a, const MountCoordinates& b)
{
    // Hours to radians: 24 h is 2π, so multiply by π/12.
    const double ra1 = a.RightAscensionHours * Pi / 12.0;
    const double ra2 = b.RightAscensionHours * Pi / 12.0;
    const double d1 = a.DeclinationDegrees * Pi / 180.0;
    const double d2 = b.DeclinationDegrees * Pi / 180.0;
    // The haversine form keeps sub-arcsecond separations accurate, where an arccosine of a value
    // near 1 would lose them.
    const double hav = std::pow(std::sin((d2 - d1) / 2), 2) +
                       std::cos(d1) * std::cos(d2) * std::pow(std::sin((ra2 - ra1) / 2), 2);
    return 2 * std::asin(std::sqrt(hav)) * ArcsecPerRad;
}

// Turns durations into fractional seconds for the time limits checked below.
double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Records every state the listener hears.
struct StateLog {
    // Both the listener and Saw lock it, so a read from the test never meets a half-finished
    // push_back.
    std::mutex Mutex;
    std::vector<MountState> States;
    bool Lost = false;
    void Attach(IndiMount& mount)
    {
        mount.SetListener([this](MountState state, bool lost) {
            std::lock_guard lock(Mutex);
            States.push_back(state);
            // Lost is sticky: once any call reports a loss, later calls do not clear it.
            Lost = Lost || lost;
        });
    }
    bool Saw(MountState state)
    {
        std::lock_guard lock(Mutex);
        return std::find(States.begin(), States.end(), state) != States.end();
    }
};

// Checks the state required after a failed connect, a disconnection or a lost server: no state, no
// mount list, no position and no device.
void ExpectDisconnected(const IndiMount& mount)
{
    EXPECT_EQ(mount.State(), MountState::NotConnected);
    EXPECT_TRUE(mount.Mounts().empty());
    EXPECT_FALSE(mount.Position().has_value());
    EXPECT_TRUE(mount.Device().empty());
}

TEST(IndiMountWithoutServer, WrongPortsAreRefusedQuicklyAndLeaveNothingBehind)
{
    const int nobody = IndiTest::FreePort();
    // The three ports are a free one nobody listens on, 0, and 70000, which does not fit 16 bits.
    // All three must give Refused, not a timeout.
    for (const int port : {nobody, 0, 70000}) {
        SCOPED_TRACE(port);
        IndiMount mount(TestLimits);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(mount.Connect("127.0.0.1", port), IndiStatus::Refused);
        // The refusal must come in under 3 s, close to the 2 s first limit of TestLimits.
        EXPECT_LT(Seconds(std::chrono::steady_clock::now() - start), 3.0);
        ExpectDisconnected(mount);
        // Without a connection, Slew and StopTracking must answer NotConnected.
        EXPECT_EQ(mount.Slew({1.0, 2.0}, true), IndiStatus::NotConnected);
        EXPECT_EQ(mount.StopTracking(), IndiStatus::NotConnected);
    }
    const std::string text = Platform::IndiStatusText(IndiStatus::Refused, "127.0.0.1", nobody, "");
    EXPECT_NE(text.find("Keine Verbindung zum INDI-Server 127.0.0.1:" + std::to_string(nobody)), std::string::npos);
}

TEST(IndiMountWithoutServer, AServerThatSpeaksNoIndiEndsInTimeDisconnected)
{
    struct Case {
        const char* Name;
        std::string Reply;
        bool HangUp;
        IndiStatus Expected;
    };
    // A listener that keeps the socket open without sending valid INDI ends as TimedOut. Only the
    // one that hangs up after 300 ms gives NotIndi.
    const Case cases[] = {
        {"silent", "", false, IndiStatus::TimedOut},
        {"another protocol", "SSH-2.0-OpenSSH_9.2\r\n", false, IndiStatus::TimedOut},
        {"broken XML", "<defNumberVector device='x' <<< \x01\x02>>>", false, IndiStatus::TimedOut},
        {"hangs up", "HTTP/1.0 400 Bad Request\r\n\r\n", true, IndiStatus::NotIndi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        IndiTest::NonIndiServer server(c.Reply, c.HangUp);
        IndiMount mount(TestLimits);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(mount.Connect("127.0.0.1", server.Port()), c.Expected);
        // The 2 s limit of TestLimits plus 1.5 s of slack.
        EXPECT_LT(Seconds(std::chrono::steady_clock::now() - start), 2.0 + 1.5);
        ExpectDisconnected(mount);
    }
    EXPECT_EQ(Platform::IndiStatusText(IndiStatus::TimedOut, "h", 1, ""),
              "Der Server h:1 hat nicht rechtzeitig als INDI-Server geantwortet. Das Teleskop ist getrennt.");
}

class IndiMountWithServer : public ::testing::Test {
protected:
    // Each test starts its own server, so a test that kills it leaves later tests untouched.
    // GTEST_SKIP here skips the test body when indiserver or a simulator is missing.
    void SetUp() override
    {
        server_ = std::make_unique<IndiTestServer>(
            std::vector<std::string>{"indi_simulator_telescope", "indi_simulator_focus"});
        if (!server_->Available()) {
            GTEST_SKIP() << server_->Why();
        }
    }
    // Connects, chooses the simulator and starts a slew half a turn away
    // (many seconds for the simulator); returns once the mount slews.
    void StartALongSlew(IndiMount& mount, std::future<IndiStatus>& slew)
    {
        ASSERT_EQ(mount.Connect("127.0.0.1", server_->Port()), IndiStatus::Ok);
        ASSERT_EQ(mount.Use("Telescope Simulator"), IndiStatus::Ok);
        const MountCoordinates position = *mount.Position();
        // fmod keeps the right ascension within 0 to 24 h; for example, 15.3 + 12 gives 3.3 h.
        const MountCoordinates far{std::fmod(position.RightAscensionHours + 12.0, 24.0), -60.0};
        // Slew blocks until the slew ends, so it runs on its own thread. The lambda holds the
        // mount by reference, so the mount must outlive the future.
        slew = std::async(std::launch::async, [&mount, far] { return mount.Slew(far, true); });
        const auto slewing = std::chrono::steady_clock::now() + 10s;
        // Polls every 20 ms for up to 10 s; the ASSERT below fails if the mount never reports
        // Slewing.
        while (mount.State() != MountState::Slewing && std::chrono::steady_clock::now() < slewing) {
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_EQ(mount.State(), MountState::Slewing);
    }

    std::unique_ptr<IndiTestServer> server_;
};

TEST_F(IndiMountWithServer, ListsOnlyMountsAndRefusesDevicesWithoutCoordinates)
{
    IndiMount mount(TestLimits);
    ASSERT_EQ(mount.Connect("127.0.0.1", server_->Port()), IndiStatus::Ok);
    // The focuser simulator is also served, but only the telescope is listed as a mount.
    EXPECT_EQ(mount.Mounts(), std::vector<std::string>{"Telescope Simulator"});
    // Connect alone leaves the state NotConnected until a device is chosen with Use.
    EXPECT_EQ(mount.State(), MountState::NotConnected);

    EXPECT_EQ(mount.Use("Focuser Simulator"), IndiStatus::NoCoordinates);
    // Failed Use calls keep the state NotConnected, so Slew still answers NotConnected.
    EXPECT_EQ(mount.Use("Kein Gerät"), IndiStatus::NoSuchDevice);
    EXPECT_EQ(mount.State(), MountState::NotConnected);
    EXPECT_EQ(mount.Slew({1.0, 2.0}, true), IndiStatus::NotConnected);

    ASSERT_EQ(mount.Use("Telescope Simulator"), IndiStatus::Ok);
    EXPECT_EQ(mount.State(), MountState::Connected);
    EXPECT_EQ(Platform::MountStateText(mount.State(), mount.Device()),
              "Teleskop: verbunden mit Telescope Simulator");
    EXPECT_TRUE(mount.OffersTrackState());
    EXPECT_TRUE(mount.OffersLunarTracking());
    EXPECT_EQ(Platform::IndiStatusText(IndiStatus::NoCoordinates, "h", 1, "Focuser Simulator"),
              "Das Gerät \xE2\x80\x9E" "Focuser Simulator\xE2\x80\x9C liefert keine Himmelskoordinaten; es ist "
              "keine Montierung.");
}

TEST_F(IndiMountWithServer, SlewsWithinAnArcsecondThenStopsTheDriveForADrift)
{
    IndiMount mount(TestLimits);
    StateLog log;
    log.Attach(mount);
    ASSERT_EQ(mount.Connect("127.0.0.1", server_->Port()), IndiStatus::Ok);
    ASSERT_EQ(mount.Use("Telescope Simulator"), IndiStatus::Ok);

    // Both sides of the 0 h line: the sent place read back. (The simulator
    // starts at the pole; places near it keep the slews short.)
    const MountCoordinates targets[] = {{23.987654, 62.5432}, {0.0210987, 71.123456}};
    // Each slew is awaited to its end. The position read back must then lie within 1" of the
    // target, with the mount tracking.
    for (const MountCoordinates& target : targets) {
        SCOPED_TRACE(target.RightAscensionHours);
        ASSERT_EQ(mount.Slew(target, true), IndiStatus::Ok);
        const auto position = mount.Position();
        ASSERT_TRUE(position.has_value());
        EXPECT_LT(SeparationArcsec(*position, target), 1.0);
        EXPECT_EQ(mount.State(), MountState::Tracking);
    }
    // The listener must have recorded both states along the way.
    EXPECT_TRUE(log.Saw(MountState::Slewing));
    EXPECT_TRUE(log.Saw(MountState::Tracking));

    // With the drive off the mount keeps its hour angle: its right
    // ascension grows with sidereal time, 15.041"/s.
    ASSERT_EQ(mount.StopTracking(), IndiStatus::Ok);
    EXPECT_EQ(mount.State(), MountState::Stopped);
    // The first reading comes 600 ms after the stop, more than two 0.25 s polling periods later.
    std::this_thread::sleep_for(600ms);
    const auto t1 = std::chrono::steady_clock::now();
    const MountCoordinates p1 = *mount.Position();
    std::this_thread::sleep_for(4s);
    const auto t2 = std::chrono::steady_clock::now();
    const MountCoordinates p2 = *mount.Position();
    // RA hours become arcseconds through ×15×3600.
    const double raGrowthArcsec = (p2.RightAscensionHours - p1.RightAscensionHours) * 15.0 * 3600.0;
    // Elapsed seconds times the sidereal rate, 15 × 3600 × 1.00273790935 / 3600 ≈ 15.041" per
    // second, so 4 s gives about 60.2".
    const double siderealArcsec = Seconds(t2 - t1) * 15.0 * 3600.0 * 1.00273790935 / 3600.0;
    // Each reading may be one polling period (0.25 s, 3.8") old.
    EXPECT_NEAR(raGrowthArcsec, siderealArcsec, 8.0);
    // Without the drive, the declination must not move by more than 1".
    EXPECT_NEAR(p2.DeclinationDegrees, p1.DeclinationDegrees, 1.0 / 3600.0);

    // Lunar tracking turns the drive back on, and the state returns to Tracking.
    ASSERT_EQ(mount.TrackLunar(), IndiStatus::Ok);
    EXPECT_EQ(mount.State(), MountState::Tracking);

    mount.Disconnect();
    ExpectDisconnected(mount);
    // Connecting again works after a disconnection.
    ASSERT_EQ(mount.Connect("127.0.0.1", server_->Port()), IndiStatus::Ok);
    // After a disconnection, a new Connect lists the same mount again.
    EXPECT_EQ(mount.Mounts(), std::vector<std::string>{"Telescope Simulator"});
}

TEST_F(IndiMountWithServer, AServerKilledDuringASlewEndsItInTimeWithTheMessage)
{
    IndiMount mount(TestLimits);
    StateLog log;
    log.Attach(mount);
    std::future<IndiStatus> slew;
    ASSERT_NO_FATAL_FAILURE(StartALongSlew(mount, slew));

    const auto killed = std::chrono::steady_clock::now();
    // Kill sends SIGKILL to the server's whole process group and waits for it.
    server_->Kill();
    // Bounds how long the blocked Slew may run on after the server has died.
    ASSERT_EQ(slew.wait_for(5s), std::future_status::ready) << "the slew hangs after the server died";
    EXPECT_EQ(slew.get(), IndiStatus::Lost);
    EXPECT_LT(Seconds(std::chrono::steady_clock::now() - killed), 5.0);
    EXPECT_TRUE(log.Lost);
    ExpectDisconnected(mount);
    // The message text is checked with the fixed port 7624, independent of the test server's port.
    EXPECT_EQ(Platform::IndiStatusText(IndiStatus::Lost, "127.0.0.1", 7624, ""),
              "Die Verbindung zum INDI-Server 127.0.0.1:7624 ist abgebrochen. Das Teleskop ist getrennt.");

    // The object is usable again: a new server, a new connection.
    IndiTestServer again({"indi_simulator_telescope"});
    ASSERT_TRUE(again.Available()) << again.Why();
    EXPECT_EQ(mount.Connect("127.0.0.1", again.Port()), IndiStatus::Ok);
    EXPECT_EQ(mount.Use("Telescope Simulator"), IndiStatus::Ok);
}

} // namespace

namespace {

TEST_F(IndiMountWithServer, DisconnectingDuringASlewEndsItAtOnce)
{
    IndiMount mount(TestLimits);
    std::future<IndiStatus> slew;
    ASSERT_NO_FATAL_FAILURE(StartALongSlew(mount, slew));
    // Called from the test thread while Slew blocks on the async thread; the slew must return
    // NotConnected within 2 s.
    mount.Disconnect();
    ASSERT_EQ(slew.wait_for(2s), std::future_status::ready) << "the slew waits on after the disconnection";
    EXPECT_EQ(slew.get(), IndiStatus::NotConnected);
    ExpectDisconnected(mount);
}

} // namespace
