// Every writer of place, time and selection, in the whole program with the
// planner open: the place dialog, the time dialog, the planner's
// double-click in either tab, the About box's clock, "Jetzt" (F5), the
// formation list and the map. After each, the status bar names the place
// and time everything is computed for, and the open planner shows the
// selected formation, the place and the time.
//
// The program runs on the fixture catalogue of Unit1Fixture.h, on
// 28 March 2004, 20:00 MEZ in Aachen with albategnius selected (the Sun
// rises over it that evening). The user's configuration goes to a folder of
// the test's own (XDG_CONFIG_HOME set by CMake).
#include "tests/ui/Unit1Fixture.h"

#include "engine/ObservationMinute.h"
#include "engine/ObservationTime.h"
#include "app/PlannerTexts.h"
#include "ui/GermanClock.h"
#include "ui/MainWindowProgram.h"
#include "ui/MainWindowWidgets.h"
#include "ui/Unit10.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace Unit1Fixture;

namespace {

struct ProgramWithPlanner {
    QTemporaryDir folder;
    ScriptedDialogs boxes;
    AppState app;
    std::unique_ptr<VorlaProgram> program;
    TForm10* planner = nullptr;

    ProgramWithPlanner()
    {
        WriteFile(folder.filePath("objects.dat"), CatalogueBytes());
        WriteFile(folder.filePath("vorla.ini"), SettingsBytes("Art"));
        WriteFile(folder.filePath("places.dat"), PlacesBytes());
        app.Folder = folder.path().toStdString();
        app.Boxes = &boxes;
        program = std::make_unique<VorlaProgram>(app);
        TForm1& main = program->mainWindow();
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            qFatal("main window not exposed");
        app.Observation.SetTime(28, 3, 2004, 20, 0);
        main.SelectFormationByName("albategnius");
        main.Beobachtungsplaner1->trigger();
        planner = main.plannerWindow();
        if (!planner || !planner->isVisible())
            qFatal("planner not open");
    }
};

// The status bar's text for a place and an instant (MEZ).
QString StatusText(const QString& place, const Rechn::ObservationContext& at)
{
    return QStringLiteral("%1 \u00B7 %2.%3.%4 %5:%6 MEZ")
        .arg(place)
        .arg(at.Day)
        .arg(at.Month)
        .arg(at.Year)
        .arg(at.Hour, 2, 10, QChar('0'))
        .arg(at.Minute, 2, 10, QChar('0'));
}

Rechn::ObservationContext AtMinute(long long minute)
{
    return Rechn::ContextAtMinute(TestContexts::Aachen(1, 1, 2000, 0, 0), minute);
}

Rechn::ObservationContext At(int day, int month, int year, int hour, int minute)
{
    return TestContexts::Aachen(day, month, year, hour, minute);
}

// The clock's MEZ now (the instant a writer reads may be a minute later).
Rechn::ObservationContext ClockNow()
{
    Rechn::ObservationContext now;
    Rechn::InitialiseObservationTime(now, GermanClockReading());
    return now;
}

const QString AachenText = QStringLiteral("Aachen (50,77° N, 6,08° O)");
const QString SonnebergText = QStringLiteral("Sonneberg (50,36° N, 11,17° O)");

// The row of a formation in a planner table's windows.
int RowOf(const std::vector<Planner::ObservingWindow>& windows, const std::string& formation)
{
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].Formation == formation)
            return static_cast<int>(i);
    return -1;
}

} // namespace

class TestObservationWriters : public QObject {
    Q_OBJECT

private slots:
    void everyWriterReachesTheStatusBarAndThePlanner_data();
    void everyWriterReachesTheStatusBarAndThePlanner();
};

using Write = std::function<Rechn::ObservationContext(ProgramWithPlanner&)>; // returns the expected time
Q_DECLARE_METATYPE(Write)

void TestObservationWriters::everyWriterReachesTheStatusBarAndThePlanner_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<QString>("place");     // the status bar's place
    QTest::addColumn<QString>("placeText"); // the planner's place
    QTest::addColumn<QString>("formation"); // the selection everywhere
    QTest::addColumn<bool>("replanned");    // "Heute Nacht" planned for the new night

    QTest::newRow("place dialog")
        << Write([](ProgramWithPlanner& p) {
               p.program->mainWindow().Beobachtungsortauswhlen1Click();
               TForm3& dialog = *p.program->Form3;
               const QList<QListWidgetItem*> found = dialog.ListBox1->findItems("Sonneberg", Qt::MatchExactly);
               if (found.size() != 1)
                   qFatal("Sonneberg not listed");
               found.front()->setSelected(true);
               QTest::mouseClick(dialog.Button1, Qt::LeftButton);
               return At(28, 3, 2004, 20, 0);
           })
        << "Sonneberg" << SonnebergText << "albategnius" << true;
    QTest::newRow("time dialog")
        << Write([](ProgramWithPlanner& p) {
               p.program->mainWindow().DatumundUhrzeitfestlegen1Click();
               TForm4& dialog = *p.program->Form4;
               const QString texts[] = {"29", "3", "2004", "21", "30"};
               QLineEdit* edits[] = {dialog.Edit1, dialog.Edit2, dialog.Edit3, dialog.Edit4, dialog.Edit5};
               for (int i = 0; i < 5; ++i)
                   edits[i]->setText(texts[i]);
               QTest::mouseClick(dialog.Button1, Qt::LeftButton);
               return At(29, 3, 2004, 21, 30);
           })
        << "Aachen" << AachenText << "albategnius" << true;
    QTest::newRow("planner, tab of the formation")
        << Write([](ProgramWithPlanner& p) {
               // A later month's window: the time moves by weeks.
               p.planner->SpinEdit1->setValue(60);
               const std::vector<Planner::ObservingWindow> windows = p.planner->formationWindows();
               if (windows.size() < 2)
                   qFatal("too few windows");
               const int last = static_cast<int>(windows.size()) - 1;
               p.planner->TableDoubleClick(p.planner->StringGrid1, last);
               return AtMinute(windows.back().Best);
           })
        << "Aachen" << AachenText << "albategnius" << false;
    QTest::newRow("planner, tonight")
        << Write([](ProgramWithPlanner& p) {
               // Another formation chosen in the main window first: the row
               // brings albategnius back.
               p.program->mainWindow().SelectFormationByName("Eratosthenes");
               const std::vector<Planner::ObservingWindow> tonight = p.planner->tonightWindows();
               const int row = RowOf(tonight, "albategnius");
               if (row < 0)
                   qFatal("albategnius not planned tonight");
               p.planner->TableDoubleClick(p.planner->StringGrid2, row);
               return AtMinute(tonight[static_cast<std::size_t>(row)].Best);
           })
        << "Aachen" << AachenText << "albategnius" << false;
    QTest::newRow("About box's clock")
        << Write([](ProgramWithPlanner& p) {
               p.program->Form2->FormCreate();
               return ClockNow();
           })
        << "Aachen" << AachenText << "albategnius" << true;
    QTest::newRow("Jetzt (F5)")
        << Write([](ProgramWithPlanner& p) {
               TForm1& main = p.program->mainWindow();
               main.activateWindow();
               if (!QTest::qWaitForWindowActive(&main))
                   qFatal("main window not active");
               QTest::keyClick(&main, Qt::Key_F5);
               return ClockNow();
           })
        << "Aachen" << AachenText << "albategnius" << true;
    QTest::newRow("formation list")
        << Write([](ProgramWithPlanner& p) {
               QLineEdit* edit = p.program->mainWindow().ComboBox1->lineEdit();
               edit->clear();
               QTest::keyClicks(edit, QStringLiteral("Kopernikus"));
               return At(28, 3, 2004, 20, 0);
           })
        << "Aachen" << AachenText << "Kopernikus" << false;
    QTest::newRow("map")
        << Write([](ProgramWithPlanner& p) {
               TForm1& main = p.program->mainWindow();
               MouseMove(main.MoonImage, QPoint(200, 170)); // inside Eratosthenes only
               MouseClick(main.Cursor1, QPoint(11, 11));
               return At(28, 3, 2004, 20, 0);
           })
        << "Aachen" << AachenText << "Eratosthenes" << false;
}

void TestObservationWriters::everyWriterReachesTheStatusBarAndThePlanner()
{
    QFETCH(Write, write);
    QFETCH(QString, place);
    QFETCH(QString, placeText);
    QFETCH(QString, formation);
    QFETCH(bool, replanned);

    ProgramWithPlanner p;
    TForm1& main = p.program->mainWindow();
    QCOMPARE(main.ContextPanel->text(), StatusText("Aachen", At(28, 3, 2004, 20, 0)));
    const Rechn::ObservationContext expected = write(p);
    QVERIFY2(p.boxes.shown.isEmpty(), qPrintable(p.boxes.messageTexts().join('\n')));

    const Rechn::ObservationContext& now = p.app.Observation.Context();
    // The clock's minute may turn between the writer and the expectation.
    const long long drift = Rechn::MinuteOfContext(expected) - Rechn::MinuteOfContext(now);
    QVERIFY2(drift == 0 || (QTest::currentDataTag() == QByteArray("About box's clock") && drift == 1) ||
                 (QTest::currentDataTag() == QByteArray("Jetzt (F5)") && drift == 1),
             qPrintable(QString::number(drift)));
    QCOMPARE(main.ContextPanel->text(), StatusText(place, now));
    QCOMPARE(QString::fromStdString(now.PlaceName), place);

    // The main window shows the selection, and the planner follows it.
    QCOMPARE(main.Label5->text(), formation);
    QVERIFY(p.planner->isVisible());
    QCOMPARE(p.planner->Label1->text(), "Objekt: " + formation + "   ·   Ort: " + placeText);
    QCOMPARE(p.planner->PageControl1->tabText(0), formation);
    QVERIFY(!p.planner->formationWindows().empty());
    for (const Planner::ObservingWindow& w : p.planner->formationWindows())
        QCOMPARE(QString::fromStdString(w.Formation), formation);
    // The header's phase line is for the new time.
    QVERIFY2(p.planner->Label3->text().startsWith(
                 QString::fromStdString("Phase um " + Planner::ClockText(Rechn::MinuteOfContext(now)) + ": ")),
             qPrintable(p.planner->Label3->text()));
    // A new place or time plans "Heute Nacht" for its night; the planner's
    // own choice and a new selection leave the rows the user chose from.
    if (replanned) {
        const long long night = Planner::NightStart(Rechn::MinuteOfContext(now));
        for (const Planner::ObservingWindow& w : p.planner->tonightWindows())
            QCOMPARE(Planner::NightStart(w.From), night);
    }
}

QTEST_MAIN(TestObservationWriters)
#include "test_observation_writers.moc"
