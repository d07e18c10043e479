// The menu "Teleskop" of the main window against a real indiserver with the
// telescope simulator (started and killed by the test; skipped without
// indi-bin): connect through the dialog, slew to the selected formation,
// prepare a drift with its countdown, lunar tracking, disconnect; a wrong
// port and a server killed during a slew give German messages and leave the
// program usable. The clock runs from 16 December 2026, 22:30 UT (the Moon
// up over Aachen); the user's configuration goes to a folder of the test's
// own (XDG_CONFIG_HOME set by CMake).
#include "tests/telescope/IndiTestServer.h"
#include "tests/ui/Unit1Fixture.h"

#include "app/TelescopeAim.h"
#include "engine/ObservationContext.h"
#include "ui/TelescopeMenu.h"
#include "ui/Unit13.h"
#include "ui/Unit14.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <memory>

using namespace Unit1Fixture;

namespace {

// Days since the Unix epoch plus 40587, the Modified Julian Date of 1970-01-01; for example, one
// day after the epoch gives 40588.0.
double SystemMjd()
{
    return 40587.0 + std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 86400.0;
}

// A clock that starts at the given instant and runs with the system's; it
// keeps its last reading for the test.
struct TestClock {
    // Read once at construction, so each reading counts the wall time elapsed since the clock was
    // made.
    double start = SystemMjd();
    double origin = Rechn::ModifiedJulianDate(16, 12, 2026, 22.5);
    // Shared so that every copy of the lambda writes to the same cell, which the test reads back
    // as the instant of its last query.
    std::shared_ptr<double> last = std::make_shared<double>(0.0);
    std::function<double()> function() const
    {
        // Each call returns origin plus the elapsed system time and stores that value; for
        // example, 2.5 s after construction it gives origin + 2.5/86400, about origin + 0.0000289
        // days.
        return [s = start, o = origin, l = last] { return *l = o + (SystemMjd() - s); };
    }
};

// A fixed formation record, selected before each slew so that aiming, the drift and the countdown
// have a named target.
DataFiles::FormationRecord Kopernikus()
{
    return {150, 190, 120, 160, "Kopernikus", "9,62", "-20,08", "3760", {"Krater", "", ""}, '1'};
}

// Uses the spherical law of cosines; right ascension in hours is multiplied by 15 to give degrees.
// Identical points give c = 1 and 0 arcseconds, and a 1 degree difference in declination at equal
// right ascension gives 3600.
double SeparationArcsec(double ra1, double dec1, double ra2, double dec2)
{
    const double r = M_PI / 180;
    const double c = std::sin(dec1 * r) * std::sin(dec2 * r) +
                     std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra2 - ra1) * 15 * r);
    // The min keeps a rounding excess above 1 from making acos return NaN.
    return std::acos(std::min(1.0, c)) / r * 3600;
}

// Writes the host and port under the keys the connect dialog reads as its defaults, in the test's
// own configuration folder.
void Remember(const QString& host, int port)
{
    QSettings settings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla"));
    settings.setValue(QStringLiteral("Teleskop/Rechner"), host);
    settings.setValue(QStringLiteral("Teleskop/Port"), port);
}

// Connects the main window's telescope through the dialog.
void ConnectThroughDialog(TelescopeMenu& menu)
{
    // The dialog has 15 s to list the simulator as its single mount. After the click the dialog
    // hides at once, while the state label only reaches "verbunden" asynchronously, hence the
    // timed wait.
    menu.Verbinden1->trigger();
    TForm13& dialog = *menu.connectDialog();
    QVERIFY(dialog.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(dialog.MountList->count(), 1, 15000);
    QCOMPARE(dialog.MountList->item(0)->text(), QStringLiteral("Telescope Simulator"));
    QVERIFY(dialog.ConnectButton->isEnabled());
    dialog.ConnectButton->click();
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(menu.TelescopeState->text(), QStringLiteral("Teleskop: verbunden mit Telescope Simulator"),
                              15000);
}

} // namespace

class TestTelescopeMenu : public QObject {
    Q_OBJECT

private slots:
    // The countdown rounds remaining time up to whole seconds: 12.3 s left shows 13, 0.2 s left
    // shows 1, and any time after the crossing shows 0 and switches the info text.
    void theCountdownShowsWholeSecondsAndTheInstantInMez()
    {
        TForm14 countdown(nullptr);
        // 16.12.2026 22:30:00 UT is 23:30:00 MEZ.
        const double crossing = Rechn::ModifiedJulianDate(16, 12, 2026, 22.5);
        double now = crossing - 12.3 / 86400;
        // The clock captures now by reference, so changing now and calling tick updates the labels
        // without waiting on a timer.
        countdown.setClock([&now] { return now; });
        countdown.start(QStringLiteral("Kopernikus"), crossing);
        QCOMPARE(countdown.FormationLabel->text(), QStringLiteral("Kopernikus"));
        QCOMPARE(countdown.CountdownLabel->text(), QStringLiteral("13"));
        QCOMPARE(countdown.InfoLabel->text(),
                 QStringLiteral("Nachführung aus. Die Formation erreicht die Feldmitte um 23:30:00 MEZ."));
        now = crossing - 0.2 / 86400;
        countdown.tick();
        QCOMPARE(countdown.CountdownLabel->text(), QStringLiteral("1"));
        now = crossing + 1.0 / 86400;
        countdown.tick();
        QCOMPARE(countdown.CountdownLabel->text(), QStringLiteral("0"));
        QCOMPARE(countdown.InfoLabel->text(), QStringLiteral("Die Formation steht in der Feldmitte (23:30:00 MEZ)."));
        QTest::keyClick(&countdown, Qt::Key_Escape);
        QVERIFY(!countdown.isVisible());
    }

    // With nothing answering on the port, the failure must stay inside the dialog: a status text
    // within 10 s, no mount listed, no connect button, no message box, and every action except
    // Verbinden still disabled.
    void aWrongPortShowsTheMessageInTheDialogAndLeavesNothingConnected()
    {
        MainWindowOnFolder w;
        auto* menu = w.form->findChild<TelescopeMenu*>();
        QVERIFY(menu);
        QCOMPARE(menu->TelescopeState->text(), QStringLiteral("Kein Teleskop"));
        QVERIFY(menu->Verbinden1->isEnabled());
        for (QAction* a : {menu->Trennen1, menu->ZurFormation1, menu->Durchgang1, menu->Mondnachfuehrung1,
                           menu->NachfuehrungAus1})
            QVERIFY(!a->isEnabled());

        // Remember runs before the trigger so that the dialog opens with this host and port, as
        // the next two checks confirm.
        const int port = IndiTest::FreePort();
        Remember(QStringLiteral("127.0.0.1"), port);
        menu->Verbinden1->trigger();
        TForm13& dialog = *menu->connectDialog();
        QCOMPARE(dialog.HostEdit->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(dialog.PortEdit->value(), port);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.StatusLabel->text().startsWith(
                                     QStringLiteral("Keine Verbindung zum INDI-Server 127.0.0.1:%1").arg(port)),
                                 10000);
        QCOMPARE(dialog.MountList->count(), 0);
        QVERIFY(!dialog.ConnectButton->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(menu->TelescopeState->text(), QStringLiteral("Kein Teleskop"));
        QVERIFY(w.boxes.shown.isEmpty());
    }

    void connectsSlewsPreparesADriftAndCountsDown()
    {
        // The test is skipped, not failed, when no INDI server can be started, with the reason in
        // the skip message.
        IndiTest::IndiTestServer server({"indi_simulator_telescope"});
        if (!server.Available())
            QSKIP(qPrintable(QStringLiteral("no INDI server: ") + QString::fromStdString(server.Why())));
        MainWindowOnFolder w;
        auto* menu = w.form->findChild<TelescopeMenu*>();
        QVERIFY(menu);
        TestClock clock;
        menu->setClock(clock.function());
        w.app.Observation.Select(Kopernikus());
        Remember(QStringLiteral("127.0.0.1"), server.Port());
        ConnectThroughDialog(*menu);
        QCOMPARE(QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla")).value("Teleskop/Montierung").toString(),
                 QStringLiteral("Telescope Simulator"));
        QVERIFY(menu->ZurFormation1->isEnabled());
        QVERIFY(menu->Mondnachfuehrung1->isEnabled());

        // Slew: the mount then follows the sky at the place sent.
        QSignalSpy finished(&menu->link(), &TelescopeLink::finished);
        menu->ZurFormation1->trigger();
        // The clock reading right after the trigger is the instant used below to recompute the
        // aim; the position reported by the slew must lie within one arcsecond of it.
        const double clicked = *clock.last;
        // The action stays disabled while a slew runs, so a second request cannot overlap the
        // first.
        QVERIFY(!menu->ZurFormation1->isEnabled()); // one step at a time
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 90000);
        QCOMPARE(menu->TelescopeState->text(), QStringLiteral("Teleskop: Telescope Simulator führt nach"));
        const auto slewed = finished.takeFirst().at(0).value<TelescopeResult>();
        QVERIFY(slewed.Error.isEmpty());
        const App::SelectionAim aim = App::AimAtSelection(w.app.Observation, clicked, 0);
        QVERIFY(SeparationArcsec(slewed.RightAscensionHours, slewed.DeclinationDegrees, aim.Aim.RightAscensionHours,
                                 aim.Aim.DeclinationDegrees) < 1.0);

        // The drift: a lead of 60 s asked for, the drive off, the countdown.
        w.boxes.inputAnswers.push_back(QStringLiteral("60"));
        // The answer "60" was queued before the trigger, so the lead's input box is answered
        // without user interaction.
        menu->Durchgang1->trigger();
        QCOMPARE(w.boxes.shown.last().defaultText, QStringLiteral("60"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 90000);
        const auto drift = finished.takeFirst().at(0).value<TelescopeResult>();
        QVERIFY2(drift.Error.isEmpty(), qPrintable(drift.Error));
        QCOMPARE(menu->TelescopeState->text(), QStringLiteral("Teleskop: Telescope Simulator steht, Nachführung aus"));
        TForm14& countdown = *menu->countdown();
        QVERIFY(countdown.isVisible());
        QCOMPARE(countdown.FormationLabel->text(), QStringLiteral("Kopernikus"));
        // The formation meets the field's centre about 60 s after the stop.
        const int seconds = countdown.CountdownLabel->text().toInt();
        // The range 55 to 61 allows for the time the drift step itself spent before the countdown
        // opened.
        QVERIFY2(seconds >= 55 && seconds <= 61, qPrintable(countdown.CountdownLabel->text()));
        QVERIFY(countdown.InfoLabel->text().startsWith(QStringLiteral("Nachführung aus. Die Formation erreicht")));
        // The displayed value must fall within 3 s, which shows the countdown ticks with the
        // running clock.
        QTRY_VERIFY_WITH_TIMEOUT(countdown.CountdownLabel->text().toInt() < seconds, 3000);

        menu->Mondnachfuehrung1->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 15000);
        QCOMPARE(menu->TelescopeState->text(), QStringLiteral("Teleskop: Telescope Simulator führt nach"));

        menu->Trennen1->trigger();
        QCOMPARE(menu->TelescopeState->text(), QStringLiteral("Kein Teleskop"));
        QVERIFY(!menu->ZurFormation1->isEnabled());
        // Lunar tracking and disconnecting add no box, so the single shown box is the lead's
        // input.
        QCOMPARE(w.boxes.shown.size(), 1); // only the lead's input box
        countdown.close();
    }

    // Checks that losing the server mid-slew ends in exactly one message and a menu that can
    // connect again.
    void aServerKilledDuringASlewGivesTheMessageAndNoHang()
    {
        IndiTest::IndiTestServer server({"indi_simulator_telescope"});
        if (!server.Available())
            QSKIP(qPrintable(QStringLiteral("no INDI server: ") + QString::fromStdString(server.Why())));
        MainWindowOnFolder w;
        auto* menu = w.form->findChild<TelescopeMenu*>();
        TestClock clock;
        menu->setClock(clock.function());
        w.app.Observation.Select(Kopernikus());
        Remember(QStringLiteral("127.0.0.1"), server.Port());
        ConnectThroughDialog(*menu);

        menu->ZurFormation1->trigger();
        // Waiting for "schwenkt" makes sure the kill lands during the slew and not before or after
        // it.
        QTRY_COMPARE_WITH_TIMEOUT(menu->TelescopeState->text(), QStringLiteral("Teleskop: Telescope Simulator schwenkt"),
                                  15000);
        server.Kill();
        QTRY_COMPARE_WITH_TIMEOUT(w.boxes.shown.size(), 1, 5000);
        QCOMPARE(w.boxes.shown[0].text,
                 QStringLiteral("Die Verbindung zum INDI-Server 127.0.0.1:%1 ist abgebrochen. Das Teleskop ist getrennt.")
                     .arg(server.Port()));
        QCOMPARE(menu->TelescopeState->text(), QStringLiteral("Kein Teleskop"));
        QVERIFY(menu->Verbinden1->isEnabled());
        QVERIFY(!menu->ZurFormation1->isEnabled());
        // Only one message, however the loss was heard.
        QTest::qWait(300);
        QCOMPARE(w.boxes.shown.size(), 1);
    }
};

// QTEST_MAIN rather than the appless variant, because the dialogs and the main window need a
// QApplication.
QTEST_MAIN(TestTelescopeMenu)
#include "test_telescope_menu.moc"
