// The observation planner TForm10 and the terminator over the map, on the
// main window of the fixture catalogue (Unit1Fixture.h), for
// 28 March 2004, 20:00 MEZ in Aachen: the Moon just before first quarter,
// the Sun low over albategnius (4,3 E), Kopernikus still in the night.
//
// The user's configuration goes to a folder of the test's own
// (XDG_CONFIG_HOME set by CMake), never to vorla.ini.
#include "tests/ui/Unit1Fixture.h"

#include "ui/MainWindowWidgets.h"
#include "engine/ObservationMinute.h"
#include "app/PlannerTexts.h"
#include "ui/TerminatorOverlay.h"
#include "ui/Unit10.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace Unit1Fixture;

class TestUnit10 : public QObject {
    Q_OBJECT

private:
    static void SetEvening(AppState& app) { app.Observation.SetTime(28, 3, 2004, 20, 0); }

private slots:
    void init() { TerminatorOverlay::StoreChoice(false); }

    void terminatorDarkensTheNightSideAndIsRemembered()
    {
        MainWindowOnFolder w;
        SetEvening(w.app);
        TForm1& main = *w.form;
        auto* overlay = main.MoonImage->findChild<TerminatorOverlay*>();
        QVERIFY(overlay);
        QVERIFY(!main.TerminatorAnzeigen1->isChecked());
        QVERIFY(overlay->isHidden());
        QImage grey(401, 401, QImage::Format_RGB32);
        grey.fill(qRgb(200, 200, 200));
        main.MoonImage->setPicture(grey);
        const QImage before = main.MoonImage->grab().toImage();

        main.TerminatorAnzeigen1->trigger();
        QVERIFY(main.TerminatorAnzeigen1->isChecked());
        QVERIFY(overlay->isVisible());
        QCOMPARE(QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla")).value("Karte/TerminatorAnzeigen").toBool(), true);
        const QImage after = main.MoonImage->grab().toImage();
        // West of the terminator (left, Oceanus Procellarum) half as bright;
        // east (right, Mare Crisium side) unchanged.
        const QPoint west(60, 200), east(340, 200);
        QVERIFY(qGray(before.pixel(west)) > 20);
        QVERIFY(std::abs(qGray(after.pixel(west)) - qGray(before.pixel(west)) / 2) <= 2);
        QCOMPARE(after.pixel(east), before.pixel(east));
        // The data files hold no trace of it.
        QVERIFY(!ReadFile(w.path("vorla.ini")).contains("Terminator"));

        // A new main window starts with the remembered choice.
        MainWindowOnFolder again;
        QVERIFY(again.form->TerminatorAnzeigen1->isChecked());
        QVERIFY(again.form->MoonImage->findChild<TerminatorOverlay*>()->isVisible());
        again.form->TerminatorAnzeigen1->trigger();
        QVERIFY(!TerminatorOverlay::StoredChoice());
    }

    void plannerListsWindowsAndDoubleClickSetsTimeAndFormation()
    {
        MainWindowOnFolder w;
        SetEvening(w.app);
        TForm1& main = *w.form;
        main.SelectFormationByName("albategnius");
        QCOMPARE(main.Label5->text(), QStringLiteral("albategnius"));
        main.Beobachtungsplaner1->trigger();
        auto* planner = main.findChild<TForm10*>();
        QVERIFY(planner);
        QVERIFY(planner->isVisible());
        QCOMPARE(planner->SpinEdit1->value(), 30);

        // Tab "Objekt": the windows of albategnius, one row each.
        const auto& windows = planner->formationWindows();
        QVERIFY(!windows.empty());
        QCOMPARE(planner->StringGrid1->rowCount(), static_cast<int>(windows.size()));
        QCOMPARE(planner->StringGrid1->item(0, 2)->text(), QString::fromStdString(Planner::ClockText(windows[0].Best)));
        QCOMPARE(planner->StringGrid1->item(0, 4)->text(), QStringLiteral("Morgen"));
        // The first night is this one: the Sun rises over albategnius.
        QCOMPARE(Planner::NightStart(windows[0].From), Planner::NightStart(Rechn::MinuteOfContext(w.app.Observation.Context())));

        // More nights, more windows.
        const std::size_t inThirtyNights = windows.size();
        planner->SpinEdit1->setValue(90);
        QVERIFY(planner->formationWindows().size() > inThirtyNights);

        // Tab "Heute Nacht": albategnius is there, Kopernikus (in the dark) not.
        const auto& tonight = planner->tonightWindows();
        int row = -1;
        for (int i = 0; i < static_cast<int>(tonight.size()); ++i) {
            QVERIFY(tonight[static_cast<std::size_t>(i)].Formation != "Kopernikus");
            if (tonight[static_cast<std::size_t>(i)].Formation == "albategnius")
                row = i;
        }
        QVERIFY(row >= 0);
        QCOMPARE(planner->StringGrid2->item(row, 0)->text(), QStringLiteral("albategnius"));

        // Choose another formation in the main window, then double-click the
        // planner's row: time and formation are set as if chosen by hand.
        main.SelectFormationByName("Eratosthenes");
        QCOMPARE(main.Label5->text(), QStringLiteral("Eratosthenes"));
        planner->TableDoubleClick(planner->StringGrid2, row);
        const long long best = tonight[static_cast<std::size_t>(row)].Best;
        QCOMPARE(Rechn::MinuteOfContext(w.app.Observation.Context()), best);
        QCOMPARE(w.app.Observation.Context().PlaceName, std::string("Aachen"));
        QCOMPARE(main.Label5->text(), QStringLiteral("albategnius"));
        QVERIFY(main.GroupBox2->isVisible());
        QVERIFY(w.boxes.shown.isEmpty());

        // Enter on the focused "Schließen" closes the planner.
        QTest::keyClick(planner->Button1, Qt::Key_Return);
        QVERIFY(!planner->isVisible());
    }
};

QTEST_MAIN(TestUnit10)
#include "test_unit10.moc"
