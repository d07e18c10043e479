/*
 * Runs each mount request on a worker thread and brings its outcome back to this object's thread.
 * run marks the link busy and queues a closure to worker_, which lives in thread_. The closure
 * fills a TelescopeResult, adds the position the mount reports, and queues onFinished back to this
 * object; onFinished clears busy_, refreshes state_ and emits stateChanged, then finished. The
 * mount's listener, called on the library's thread, is forwarded the same way. Each public request
 * records host and port where it takes them and wraps IndiMount steps.
 */
#include "ui/TelescopeLink.h"

#include "app/TelescopeAim.h"

#include <QMetaObject>

#include <chrono>

TelescopeLink::TelescopeLink(Platform::IndiLimits limits, QObject* parent)
    : QObject(parent), mount_(std::make_unique<Platform::IndiMount>(limits)), clock_(App::ModifiedJulianDateNowUT)
{
    // These types travel as arguments of signals between threads, which queued connections need
    // registered.
    qRegisterMetaType<TelescopeResult>();
    qRegisterMetaType<Platform::MountState>();
    // Created without a parent so that it can be moved to thread_; it is deleted when the thread
    // finishes.
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
    // Called on the library's thread: handed over as queued signals.
    mount_->SetListener([this](Platform::MountState state, bool wasLost) {
        // The text is built on the library's thread; state_ and the signals are handled only in
        // the queued call on this object's thread.
        const QString text = QString::fromStdString(Platform::MountStateText(state, mount_->Device()));
        QMetaObject::invokeMethod(
            this,
            [this, state, text, wasLost] {
                state_ = state;
                emit stateChanged(state, text);
                if (wasLost)
                    emit lost(QString::fromStdString(Platform::IndiStatusText(Platform::IndiStatus::Lost,
                                                                              host_.toStdString(), port_, {})));
            },
            Qt::QueuedConnection);
    });
}

TelescopeLink::~TelescopeLink()
{
    // The listener is cleared first so that no further calls are queued while the object is
    // destroyed; then wait lets a running step end before the members go.
    mount_->SetListener({});
    mount_->Disconnect();
    thread_.quit();
    thread_.wait();
}

QString TelescopeLink::device() const
{
    return QString::fromStdString(mount_->Device());
}

QString TelescopeLink::stateText() const
{
    return QString::fromStdString(Platform::MountStateText(state_, mount_->Device()));
}

bool TelescopeLink::offersTrackState() const
{
    return mount_->OffersTrackState();
}

bool TelescopeLink::offersLunarTracking() const
{
    return mount_->OffersLunarTracking();
}

void TelescopeLink::run(TelescopeResult::Step step, std::function<void(TelescopeResult&)> work)
{
    // Set on the caller's thread before queueing and cleared only in onFinished.
    busy_ = true;
    QMetaObject::invokeMethod(
        worker_,
        [this, step, work] {
            TelescopeResult result;
            result.Request = step;
            work(result);
            if (const auto p = mount_->Position()) {
                result.HasPosition = true;
                result.RightAscensionHours = p->RightAscensionHours;
                result.DeclinationDegrees = p->DeclinationDegrees;
            }
            // The result is copied into the queued call so that the worker's copy can go.
            QMetaObject::invokeMethod(this, [this, result] { onFinished(result); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void TelescopeLink::onFinished(const TelescopeResult& result)
{
    busy_ = false;
    // Read again from the mount, since the step may have changed the connection.
    state_ = mount_->State();
    emit stateChanged(state_, stateText());
    emit finished(result);
}

QString TelescopeLink::errorText(Platform::IndiStatus status) const
{
    return QString::fromStdString(Platform::IndiStatusText(status, host_.toStdString(), port_, mount_->Device()));
}

void TelescopeLink::listMounts(const QString& host, int port)
{
    host_ = host;
    port_ = port;
    // Host and port are captured as copies, so the worker never reads host_ or port_.
    run(TelescopeResult::Step::List, [this, host = host.toStdString(), port](TelescopeResult& r) {
        const Platform::IndiStatus s = mount_->Connect(host, port);
        if (s != Platform::IndiStatus::Ok) {
            r.Error = QString::fromStdString(Platform::IndiStatusText(s, host, port, {}));
            return;
        }
        for (const std::string& name : mount_->Mounts())
            r.Mounts << QString::fromStdString(name);
        if (r.Mounts.isEmpty())
            r.Error = QString::fromStdString("Der INDI-Server " + host + ":" + std::to_string(port) +
                                             " bietet keine Montierung an.");
    });
}

void TelescopeLink::connectTo(const QString& host, int port, const QString& device)
{
    host_ = host;
    port_ = port;
    run(TelescopeResult::Step::Connect,
        [this, host = host.toStdString(), port, device = device.toStdString()](TelescopeResult& r) {
            Platform::IndiStatus s = Platform::IndiStatus::Ok;
            // An open connection to the same host and port is reused, for example the one
            // listMounts left; otherwise it connects anew.
            if (mount_->Host() != host || mount_->Port() != port || mount_->State() == Platform::MountState::NotConnected)
                s = mount_->Connect(host, port);
            if (s == Platform::IndiStatus::Ok)
                s = mount_->Use(device);
            if (s != Platform::IndiStatus::Ok) {
                // After a failed connect or Use, the half-made connection is not kept.
                mount_->Disconnect();
                r.Error = QString::fromStdString(Platform::IndiStatusText(s, host, port, device));
            }
        });
}

void TelescopeLink::slewTo(double rightAscensionHours, double declinationDegrees)
{
    run(TelescopeResult::Step::Slew, [this, rightAscensionHours, declinationDegrees](TelescopeResult& r) {
        const Platform::IndiStatus s = mount_->Slew({rightAscensionHours, declinationDegrees}, true);
        // Always assigned; errorText gives an empty text for Ok, which finished reads as success.
        r.Error = errorText(s);
    });
}

void TelescopeLink::prepareDrift(double rightAscensionHours, double declinationDegrees)
{
    run(TelescopeResult::Step::Drift, [this, rightAscensionHours, declinationDegrees](TelescopeResult& r) {
        Platform::IndiStatus s = mount_->Slew({rightAscensionHours, declinationDegrees}, true);
        if (s == Platform::IndiStatus::Ok) {
            s = mount_->StopTracking();
            // Taken right after the drive stops, with clock_ on the worker thread; a failed slew
            // or stop leaves StopMjdUT at 0.
            r.StopMjdUT = clock_();
        }
        r.Error = errorText(s);
    });
}

void TelescopeLink::trackLunar()
{
    run(TelescopeResult::Step::Lunar, [this](TelescopeResult& r) {
        const Platform::IndiStatus s = mount_->TrackLunar();
        r.Error = errorText(s);
    });
}

void TelescopeLink::stopTracking()
{
    run(TelescopeResult::Step::Stop, [this](TelescopeResult& r) {
        const Platform::IndiStatus s = mount_->StopTracking();
        r.Error = errorText(s);
    });
}

void TelescopeLink::disconnectNow()
{
    // Runs at once on the caller's thread, even while a step is busy; busy_ stays set until that
    // step's answer arrives.
    mount_->Disconnect();
    state_ = Platform::MountState::NotConnected;
    emit stateChanged(state_, stateText());
}
