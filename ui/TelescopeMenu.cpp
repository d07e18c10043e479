/*
 * Builds the Teleskop menu and a status-bar label and drives a TelescopeLink from them. Each menu
 * handler runs inside GuardHandler, starts at most one link request and calls updateActions, which
 * enables the items from the link's state, its busy flag and what the mount offers. Answers arrive
 * in finished, which shows errors in a message box and, after a drift step, works out the crossing
 * time and starts TForm14. State changes update the label and the items. A lost server is reported
 * here only while no step runs, because a running step reports the loss in its result.
 */
#include "ui/TelescopeMenu.h"

#include "app/TelescopeAim.h"

#include "engine/NumberText.h"
#include "engine/RuntimeError.h"
#include "ui/HandlerGuard.h"
#include "ui/Unit13.h"
#include "ui/Unit14.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>

#include <chrono>

namespace {

// The same organisation and application as in NightMode.cpp, so both use the user's one
// configuration store.
QSettings UserSettings()
{
    return QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla"));
}

} // namespace

TelescopeMenu::TelescopeMenu(QMainWindow& window, AppState& app, QMenuBar& menuBar, QAction* before,
                             QStatusBar& statusBar, Platform::IndiLimits limits)
    : QObject(&window), window_(window), app_(app), link_(limits), clock_(App::ModifiedJulianDateNowUT)
{
    Teleskop1 = new QMenu(QStringLiteral("&Teleskop"), &window);
    Teleskop1->setObjectName(QStringLiteral("Teleskop1"));
    Teleskop1->setFont(menuBar.font());
    menuBar.insertMenu(before, Teleskop1);
    // Adds a named action to the menu and connects its triggered signal to the given handler.
    auto item = [this](const char* name, const QString& caption, void (TelescopeMenu::*handler)()) {
        QAction* action = Teleskop1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Verbinden1 = item("Verbinden1", QStringLiteral("&Verbinden..."), &TelescopeMenu::Verbinden1Click);
    Trennen1 = item("Trennen1", QStringLiteral("&Trennen"), &TelescopeMenu::Trennen1Click);
    Teleskop1->addSeparator();
    ZurFormation1 =
        item("ZurFormation1", QStringLiteral("Zur &Formation schwenken"), &TelescopeMenu::ZurFormation1Click);
    Durchgang1 = item("Durchgang1", QStringLiteral("&Durchgang vorbereiten"), &TelescopeMenu::Durchgang1Click);
    Teleskop1->addSeparator();
    Mondnachfuehrung1 =
        item("Mondnachfuehrung1", QStringLiteral("&Mondnachführung"), &TelescopeMenu::Mondnachfuehrung1Click);
    NachfuehrungAus1 =
        item("NachfuehrungAus1", QStringLiteral("&Nachführung aus"), &TelescopeMenu::NachfuehrungAus1Click);

    TelescopeState = new QLabel(&statusBar);
    TelescopeState->setObjectName(QStringLiteral("TelescopeState"));
    TelescopeState->setFont(statusBar.font());
    TelescopeState->setContentsMargins(4, 0, 6, 0);
    TelescopeState->setText(link_.stateText());
    // Left of the place and time, which keep the right end.
    statusBar.insertPermanentWidget(0, TelescopeState);

    // Both forms are parented to the main window; TForm13 works through this menu's link.
    form13_ = new TForm13(link_, &window);
    form14_ = new TForm14(&window);

    connect(&link_, &TelescopeLink::stateChanged, this, [this](Platform::MountState, const QString& text) {
        TelescopeState->setText(text);
        updateActions();
    });
    connect(&link_, &TelescopeLink::finished, this, &TelescopeMenu::finished);
    connect(&link_, &TelescopeLink::lost, this, [this](const QString& message) {
        // A running step reports the loss itself.
        if (!link_.busy())
            showError(message);
    });
    // The link starts not connected and not busy, so at first only Verbinden1 is enabled.
    updateActions();
}

TelescopeMenu::~TelescopeMenu() = default;

void TelescopeMenu::setClock(std::function<double()> clock)
{
    // Copied into the link as well, and moved into TForm14 last, so the same clock dates the aim,
    // the drive's stop and the countdown.
    clock_ = clock;
    link_.setClock(clock);
    form14_->setClock(std::move(clock));
}

void TelescopeMenu::showError(const QString& text)
{
    app_.Boxes->message(&window_, ApplicationTitle, text, Dialogs::Icon::Exclamation);
}

void TelescopeMenu::updateActions()
{
    const bool connected = link_.state() != Platform::MountState::NotConnected;
    const bool idle = !link_.busy();
    Verbinden1->setEnabled(idle);
    // Disconnecting acts at once, so Trennen1 stays usable while a step runs; drift and stop both
    // need the mount's track state.
    Trennen1->setEnabled(connected);
    ZurFormation1->setEnabled(connected && idle);
    Durchgang1->setEnabled(connected && idle && link_.offersTrackState());
    Mondnachfuehrung1->setEnabled(connected && idle && link_.offersLunarTracking());
    NachfuehrungAus1->setEnabled(connected && idle && link_.offersTrackState());
}

void TelescopeMenu::finished(const TelescopeResult& result)
{
    // Runs before the early returns, so the items show the idle link in every case.
    updateActions();
    if (result.Request == TelescopeResult::Step::List)
        return; // the dialog shows it
    if (!result.Error.isEmpty()) {
        showError(result.Error);
        return;
    }
    // A drift step without a reported position starts no countdown.
    if (result.Request == TelescopeResult::Step::Drift && result.HasPosition) {
        const Rechn::ObservationContext& c = app_.Observation.Context();
        const double crossing =
            App::DriftCrossing(c.Latitude, c.Longitude, result.RightAscensionHours, result.StopMjdUT, driftTarget_);
        form14_->start(driftFormation_, crossing);
    }
}

void TelescopeMenu::Verbinden1Click()
{
    GuardHandler(*app_.Boxes, &window_, [this] { form13_->FormShow(); });
}

void TelescopeMenu::Trennen1Click()
{
    GuardHandler(*app_.Boxes, &window_, [this] { link_.disconnectNow(); });
}

void TelescopeMenu::ZurFormation1Click()
{
    GuardHandler(*app_.Boxes, &window_, [this] {
        // A lead of 0 aims at where the formation is now.
        const App::SelectionAim aim = App::AimAtSelection(app_.Observation, clock_(), 0);
        if (!aim.Error.empty()) {
            showError(QString::fromStdString(aim.Error));
            return;
        }
        link_.slewTo(aim.Aim.RightAscensionHours, aim.Aim.DeclinationDegrees);
        updateActions();
    });
}

void TelescopeMenu::Durchgang1Click()
{
    GuardHandler(*app_.Boxes, &window_, [this] {
        QSettings settings = UserSettings();
        // 60 seconds is the default until a lead has been stored.
        const QString remembered = settings.value(QStringLiteral("Teleskop/Vorlauf"), 60).toString();
        const QString text = app_.Boxes->inputBox(
            &window_, QStringLiteral("Durchgang vorbereiten"),
            QStringLiteral("Vorlauf in Sekunden (so lange nach dem Anhalten erreicht die Formation die Feldmitte):"),
            remembered);
        const std::string typed = text.trimmed().toStdString();
        // Accepts whole numbers from 10 to 3600 inclusive, so "600" passes and "5" is refused;
        // only an accepted value is stored.
        if (!Rechn::IsWholeNumberText(typed) || Rechn::TextToInteger(typed) < 10 || Rechn::TextToInteger(typed) > 3600) {
            showError(QStringLiteral("Der Vorlauf ist eine ganze Zahl von 10 bis 3600 Sekunden."));
            return;
        }
        const int lead = Rechn::TextToInteger(typed);
        settings.setValue(QStringLiteral("Teleskop/Vorlauf"), lead);
        const App::SelectionAim aim = App::AimAtSelection(app_.Observation, clock_(), lead);
        if (!aim.Error.empty()) {
            showError(QString::fromStdString(aim.Error));
            return;
        }
        // Kept for finished, which needs the formation's name and target when the drift step's
        // answer arrives.
        driftFormation_ = QString::fromStdString(aim.Formation->Name);
        driftTarget_ = aim.Formation;
        link_.prepareDrift(aim.Aim.RightAscensionHours, aim.Aim.DeclinationDegrees);
        updateActions();
    });
}

void TelescopeMenu::Mondnachfuehrung1Click()
{
    GuardHandler(*app_.Boxes, &window_, [this] {
        // No check here: the item is enabled only while connected, idle and offering lunar
        // tracking.
        link_.trackLunar();
        updateActions();
    });
}

void TelescopeMenu::NachfuehrungAus1Click()
{
    GuardHandler(*app_.Boxes, &window_, [this] {
        link_.stopTracking();
        updateActions();
    });
}
