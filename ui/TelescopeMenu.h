// TelescopeMenu: the menu "Teleskop" of the main window and the telescope's
// section in its status bar.
//
//   Verbinden...             TForm13: server, port and mount
//   Trennen                  leaves the server (the mount keeps what it does)
//   Zur Formation schwenken  the selected formation now, then follow the sky
//   Durchgang vorbereiten    asks for the lead N (seconds, 60 at first,
//                            remembered), slews to where the formation will
//                            be N s after the drive stops, stops the drive
//                            and counts down to the crossing (TForm14)
//   Mondnachführung          the Moon's rate, where the mount offers it
//   Nachführung aus          the drive off, where the mount offers it
//
// The place is the observation's (App::Observation), the instant the
// computer's clock; the telescope works in its own thread (TelescopeLink),
// so the windows never wait for it. Every failure shows as a German
// message; the status bar section always shows the state.
#pragma once

#include "app/ObservationPlanner.h"
#include "ui/AppState.h"
#include "ui/TelescopeLink.h"

#include <QObject>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class TForm13;
class TForm14;

class TelescopeMenu : public QObject {
    Q_OBJECT
public:
    // Puts the menu into menuBar before the action before (nullptr: at the
    // end) and the state into statusBar as a permanent section.
    TelescopeMenu(QMainWindow& window, AppState& app, QMenuBar& menuBar, QAction* before, QStatusBar& statusBar,
                  Platform::IndiLimits limits = {});
    ~TelescopeMenu() override;

    // The clock (MJD, UT); the system clock by default (tests set it).
    void setClock(std::function<double()> clock);

    TelescopeLink& link() { return link_; }
    TForm13* connectDialog() const { return form13_; }
    TForm14* countdown() const { return form14_; }

    QMenu* Teleskop1 = nullptr;
    QAction* Verbinden1 = nullptr;
    QAction* Trennen1 = nullptr;
    QAction* ZurFormation1 = nullptr;
    QAction* Durchgang1 = nullptr;
    QAction* Mondnachfuehrung1 = nullptr;
    QAction* NachfuehrungAus1 = nullptr;
    QLabel* TelescopeState = nullptr;

    // ---- handlers (each guarded) ----
    void Verbinden1Click();
    void Trennen1Click();
    void ZurFormation1Click();
    void Durchgang1Click();
    void Mondnachfuehrung1Click();
    void NachfuehrungAus1Click();

private:
    void finished(const TelescopeResult& result);
    void updateActions();
    void showError(const QString& text);

    QMainWindow& window_;
    AppState& app_;
    TelescopeLink link_;
    TForm13* form13_ = nullptr;
    TForm14* form14_ = nullptr;
    std::function<double()> clock_;
    QString driftFormation_;
    std::optional<Planner::PlannedFormation> driftTarget_;
};
