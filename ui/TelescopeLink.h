// TelescopeLink: the program's one INDI mount, driven from a thread of its
// own so that no window ever waits for the network.
//
// Each request (list, connect, slew, drift, lunar, stop) is queued to the
// link's thread, which runs the IndiMount step with its time limits and
// answers with finished(result) on the window's thread. The mount's state
// changes arrive as stateChanged (also on the window's thread). Disconnect
// acts at once, from the window's thread: a running step ends with
// NotConnected. One request at a time: busy() is true until its answer.
#pragma once

#include "platform/IndiMount.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <memory>

struct TelescopeResult {
    enum class Step { List, Connect, Slew, Drift, Lunar, Stop };
    Step Request = Step::List;
    QString Error;            // German, empty on success
    QStringList Mounts;       // List
    bool HasPosition = false; // the mount's report after the step
    double RightAscensionHours = 0.0;
    double DeclinationDegrees = 0.0;
    double StopMjdUT = 0.0;   // Drift: when the drive was stopped
};
Q_DECLARE_METATYPE(TelescopeResult)

class TelescopeLink : public QObject {
    Q_OBJECT
public:
    explicit TelescopeLink(Platform::IndiLimits limits = {}, QObject* parent = nullptr);
    ~TelescopeLink() override;

    // The clock (MJD, UT) that dates the drive's stop; the system clock by
    // default. Called on the link's thread.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    bool busy() const { return busy_; }
    Platform::MountState state() const { return state_; }
    QString device() const;
    QString stateText() const;
    bool offersTrackState() const;
    bool offersLunarTracking() const;

    // The server's mounts (the connection stays for connectTo).
    void listMounts(const QString& host, int port);
    void connectTo(const QString& host, int port, const QString& device);
    void slewTo(double rightAscensionHours, double declinationDegrees);
    // Slews following the sky, then stops the drive.
    void prepareDrift(double rightAscensionHours, double declinationDegrees);
    void trackLunar();
    void stopTracking();
    void disconnectNow();

signals:
    void finished(const TelescopeResult& result);
    void stateChanged(Platform::MountState state, const QString& text);
    // The server went away (the link is disconnected).
    void lost(const QString& message);

private:
    void run(TelescopeResult::Step step, std::function<void(TelescopeResult&)> work);
    void onFinished(const TelescopeResult& result);
    // The German message of a failed step (empty for Ok).
    QString errorText(Platform::IndiStatus status) const;

    std::unique_ptr<Platform::IndiMount> mount_;
    QThread thread_;
    QObject* worker_ = nullptr; // lives in thread_
    bool busy_ = false;
    Platform::MountState state_ = Platform::MountState::NotConnected;
    QString host_;
    int port_ = 0;
    std::function<double()> clock_;
};
