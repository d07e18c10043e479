// vorla_screenshots_program: the pictures of the program's windows for the
// user manual, taken from the real windows.
//
//   vorla_screenshots_program <assets folder> <output folder>
//
// Copies the delivered objects.dat, places.dat and vorla.ini into a
// temporary folder, starts the program's windows on it, sets a fixed
// observation time (28 March 2004, 21:05 MEZ: a waxing Moon high in the
// evening sky, its terminator near the centre of the disc) and drives the windows through the states the manual shows:
//
//   hauptfenster        the main window after start, the mouse over the map
//   hoehenmessung       a formation chosen on the map, a transit time typed,
//                       the height computed
//   messreihe           the measurement window with three timings of it
//   definition          definition mode with a frame drawn and confirmed
//   ort, winkel         the place dialog with a place chosen; the angle entry
//   zeit                the time dialog
//   mondposition, ephemeriden, sichtverhaeltnisse   the three reports
//   about               the About box
//   suche               the search window with "rumker" typed, the match
//                       marked on the map
//   planer              the observation planner for the example formation
//                       on 16 December 2026, 15:57 MEZ
//   terminator          the terminator on the map, the crater Godin chosen
//                       on 16 December 2026, 17:53 MEZ
//
// The terminator choice is a personal setting; the tool keeps it in a
// temporary configuration folder, not in the user's.
//
// Any message box on the way (an error of the windows) stops the tool: the
// manual must not show a window in a state the user would not see. Run it on
// the offscreen platform (the build's target `screenshots` does).
#include "ui/AppState.h"
#include "ui/AppStyle.h"
#include "platform/Dialogs.h"
#include "ui/MainWindowProgram.h"
#include "ui/MainWindowWidgets.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "ui/Unit10.h"
#include "ui/Unit11.h"
#include "tools/screenshots/WindowPicture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdint>
#include <cstdio>
#include <stdexcept>

using Screenshots::Require;
using Screenshots::SaveWindowPicture;

namespace {

// The example of the manual: the crater Albategnius, lit by a low Sun near
// the terminator, whose wall's shadow took 1,4 s to cross the line. The
// caption of its picture in handbuch.md quotes the results; should the
// computation ever change them, the tool stops here so that the text is
// mended together with the picture.
const QString ExampleFormation = QStringLiteral("Albategnius");
const QString ExampleTransit = QStringLiteral("1,4");
const QString ExampleHeight = QStringLiteral("3004,4m");
const QString ExampleDeviation = QStringLiteral("-6%");
const QString ExampleGeometricHeight = QStringLiteral("3062,0 m");
const QString ExamplePlace = QStringLiteral("Sternwarte Sonneberg");

// No message box may appear while the pictures are taken: a box means that
// a handler failed. Boxes are answered "No" and remembered.
class NoBoxes : public Dialogs {
public:
    Answer message(QWidget*, const QString& caption, const QString& text, Icon, Buttons) override
    {
        Shown.append(caption + QStringLiteral(": ") + text);
        return Answer::No;
    }
    QString inputBox(QWidget*, const QString& caption, const QString&, const QString& defaultText) override
    {
        Shown.append(caption);
        return defaultText;
    }
    QString chooseFolder(QWidget*, const QString& startFolder) override
    {
        Shown.append(QStringLiteral("folder dialog at ") + startFolder);
        return {};
    }
    void RequireNone(const QString& step) const
    {
        Require(Shown.isEmpty(), QStringLiteral("%1: unexpected box \"%2\"").arg(step, Shown.join(QStringLiteral("\", \""))));
    }
    QStringList Shown;
};

void CopyDataFile(const QString& from, const QString& to)
{
    Require(QFile::copy(from, to), QStringLiteral("%1 cannot be copied to %2").arg(from, to));
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A mouse move over a control, as the user makes it: the status bar shows
// the control's hint, and over the map the pointer marker follows.
void MoveMouse(QWidget* control, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(control->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    Screenshots::Settle();
}

void TakeMainWindow(TForm1& main, const QString& out)
{
    MoveMouse(main.MoonImage, QPoint(262, 150));
    Require(main.Cursor1->isVisible(), QStringLiteral("the pointer marker does not follow the mouse"));
    SaveWindowPicture(main, out, QStringLiteral("hauptfenster"));
}

void TakeHeightMeasurement(TForm1& main, const QString& out)
{
    // Chosen from the list, as the user does it (its frame overlaps others
    // on the map, where the first record of the catalogue would win).
    const int index = main.ComboBox1->findText(ExampleFormation);
    Require(index >= 0, QStringLiteral("%1 is not in the list").arg(ExampleFormation));
    main.ComboBox1->setCurrentIndex(index);
    main.ComboBox1Change();
    Require(main.Label5->text() == ExampleFormation,
            QStringLiteral("choosing %1 shows \"%2\"").arg(ExampleFormation, main.Label5->text()));
    Require(main.GroupBox2->isVisible(), QStringLiteral("no height panel for %1").arg(ExampleFormation));

    main.Edit1->setText(ExampleTransit);
    Require(main.Label35->text() == ExampleHeight && main.Label34->text() == ExampleDeviation,
            QStringLiteral("%1 s give %2 and %3, the manual says %4 and %5")
                .arg(ExampleTransit, main.Label35->text(), main.Label34->text(), ExampleHeight, ExampleDeviation));
    MoveMouse(main.Edit1, QPoint(20, 10));
    SaveWindowPicture(main, out, QStringLiteral("hoehenmessung"));
}

// Three timings of the example formation in the measurement window, opened
// by the button beside the shadow-time entry.
void TakeSeries(TForm1& main, TForm8& series, const QString& out)
{
    main.Button6->click();
    Require(series.isVisible(), QStringLiteral("the button beside the entry opens no measurement window"));
    for (const char* seconds : {"1,4", "1,5", "1,3"}) {
        series.Edit1->setText(QString::fromLatin1(seconds));
        series.Button1Click();
    }
    Require(series.ListView1->topLevelItemCount() == 3, QStringLiteral("the timings were not added"));
    Require(series.ListView1->topLevelItem(0)->text(4) == ExampleGeometricHeight,
            QStringLiteral("%1 s give a geometric height of %2, the manual says %3")
                .arg(ExampleTransit, series.ListView1->topLevelItem(0)->text(4), ExampleGeometricHeight));
    SaveWindowPicture(series, out, QStringLiteral("messreihe"));
    series.Button3Click();
}

void TakeDefinition(TForm1& main, const QString& out)
{
    main.NeuesObjektdefinieren1Click();
    // A frame dragged from its upper left to its lower right corner.
    const QPoint start(196, 246);
    const QPoint end(246, 284);
    main.MoonImageMouseOver(start.x(), start.y());
    main.Cursor3MouseDown(11, 11);
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = start + (end - start) * step / 5;
        main.MoonImageMouseOver(at.x(), at.y());
        main.Cursor3MouseOver(Qt::LeftButton, Qt::NoModifier, 11, 11);
    }
    main.Cursor3MouseUp(11, 11);
    main.Button4Click();
    Require(main.Edit2->isEnabled(), QStringLiteral("the frame was not accepted"));
    Require(!main.Edit3->text().isEmpty(), QStringLiteral("no latitude proposed for the frame"));

    main.Edit2->setText(QStringLiteral("Mein Berg 1"));
    main.Edit9->setText(QStringLiteral("12"));
    main.Edit10->setText(QStringLiteral("30"));
    main.Edit5->setText(QStringLiteral("800"));
    main.Edit6->setText(QStringLiteral("Berg, Ø etwa 10 km"));
    main.Edit7->setText(QStringLiteral("Höhe: eigene Messung"));
    main.Edit8->setText(QStringLiteral("vom 28. 3. 2004"));
    // The red cross beside the frame, the mouse on it.
    main.MoonImageMouseOver(292, 318);
    MoveMouse(main.Cursor3, QPoint(11, 11));
    SaveWindowPicture(main, out, QStringLiteral("definition"));
    main.Button3Click();
}

void TakePlaceDialogs(TForm1& main, TForm3& place, TForm9& entry, const QString& out)
{
    main.Beobachtungsortauswhlen1Click();
    const QList<QListWidgetItem*> items = place.ListBox1->findItems(ExamplePlace, Qt::MatchExactly);
    Require(!items.isEmpty(), QStringLiteral("%1 is not in places.dat").arg(ExamplePlace));
    place.ListBox1->setCurrentItem(items.first());
    place.ListBox1->scrollToItem(items.first());
    place.ListBox1Click();
    SaveWindowPicture(place, out, QStringLiteral("ort"));

    // The angle entry as "neuer Ort" asks for the latitude, already typed.
    entry.setWindowTitle(QStringLiteral("Neuer Beobachtungsort"));
    entry.Label1->setText(QStringLiteral("Breitengrad:"));
    entry.Edit1->setText(QStringLiteral("50"));
    entry.Edit2->setText(QStringLiteral("58"));
    entry.Edit3->setText(QStringLiteral("12"));
    entry.show();
    SaveWindowPicture(entry, out, QStringLiteral("winkel"));
    entry.hide();
    entry.Edit1->clear();
    entry.Edit2->clear();
    entry.Edit3->clear();

    place.Button2Click();
}

// Sets the observation time as the time dialog does: everything shown is
// recomputed and the status bar names the new time.
void SetTime(TForm1& main, AppState& app, int day, int month, int year, int hour, int minute)
{
    app.Observation.SetTime(day, month, year, hour, minute);
    main.ComboBox1Change();
}

void TakePlanning(TForm1& main, AppState& app, const QString& out)
{
    SetTime(main, app, 16, 12, 2026, 15, 57);
    main.SelectFormationByName(ExampleFormation.toStdString());
    main.Beobachtungsplaner1Click();
    TForm10* planner = main.plannerWindow();
    Require(planner && planner->isVisible(), QStringLiteral("the planner did not open"));
    Require(!planner->formationWindows().empty(),
            QStringLiteral("the planner finds no night for %1").arg(ExampleFormation));
    SaveWindowPicture(*planner, out, QStringLiteral("planer"));
    planner->Button1Click();

    SetTime(main, app, 16, 12, 2026, 17, 53);
    main.SelectFormationByName("Godin");
    Require(main.Label5->text() == QStringLiteral("Godin"), QStringLiteral("Godin cannot be chosen"));
    main.TerminatorAnzeigen1->setChecked(true);
    main.TerminatorAnzeigen1Click();
    SaveWindowPicture(main, out, QStringLiteral("terminator"));
    main.TerminatorAnzeigen1->setChecked(false);
    main.TerminatorAnzeigen1Click();
}

int Run(const QString& assets, const QString& out)
{
    QTemporaryDir folder;
    Require(folder.isValid(), QStringLiteral("no temporary folder"));
    for (const char* name : {"objects.dat", "places.dat", "vorla.ini", "iaunames.dat"})
        CopyDataFile(QDir(assets).filePath(QString::fromLatin1(name)), QDir(folder.path()).filePath(QString::fromLatin1(name)));
    Require(QDir().mkpath(out), QStringLiteral("%1 cannot be made").arg(out));

    NoBoxes boxes;
    AppState app;
    app.Folder = QFile::encodeName(folder.path()).toStdString();
    app.Boxes = &boxes;

    VorlaProgram program(app);
    Require(program.Form2 && program.Form3 && program.Form4 && program.Form5 && program.Form6 && program.Form7
                && program.Form8 && program.Form9,
            QStringLiteral("a window of the program is missing from the build"));

    // The fixed observation time; the place is the delivered one.
    TForm1& main = program.mainWindow();
    SetTime(main, app, 28, 3, 2004, 21, 5);
    main.show();
    Screenshots::Settle();

    boxes.RequireNone(QStringLiteral("start"));
    TakeMainWindow(main, out);
    TakeHeightMeasurement(main, out);
    boxes.RequireNone(QStringLiteral("height measurement"));
    TakeSeries(main, *program.Form8, out);
    boxes.RequireNone(QStringLiteral("measurement window"));
    TakeDefinition(main, out);
    boxes.RequireNone(QStringLiteral("definition mode"));
    TakePlaceDialogs(main, *program.Form3, *program.Form9, out);
    boxes.RequireNone(QStringLiteral("place dialog"));

    main.DatumundUhrzeitfestlegen1Click();
    SaveWindowPicture(*program.Form4, out, QStringLiteral("zeit"));
    program.Form4->Button2Click();

    main.Mondposition2Click();
    SaveWindowPicture(*program.Form5, out, QStringLiteral("mondposition"));
    program.Form5->Button1Click();

    main.PhysEphemeriden1Click();
    SaveWindowPicture(*program.Form6, out, QStringLiteral("ephemeriden"));
    program.Form6->Button1Click();

    main.Sichtverhltnisseeinschtzen1Click();
    SaveWindowPicture(*program.Form7, out, QStringLiteral("sichtverhaeltnisse"));
    program.Form7->Button1Click();

    main.About1Click();
    SaveWindowPicture(*program.Form2, out, QStringLiteral("about"));
    program.Form2->Button1Click();
    boxes.RequireNone(QStringLiteral("reports"));

    main.Formationsuchen1Click();
    TForm11* search = main.searchWindow();
    Require(search && search->isVisible(), QStringLiteral("the search window did not open"));
    search->Edit1->setText(QStringLiteral("rumker"));
    Require(search->ListView1->topLevelItemCount() > 0, QStringLiteral("rumker finds nothing"));
    SaveWindowPicture(*search, out, QStringLiteral("suche"));
    search->Button2Click();
    boxes.RequireNone(QStringLiteral("search"));

    TakePlanning(main, app, out);
    boxes.RequireNone(QStringLiteral("planning"));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir configuration;
    if (!configuration.isValid()) {
        std::fputs("vorla_screenshots_program: no temporary folder\n", stderr);
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    QApplication application(argc, argv);
    ApplyApplicationStyle(application);
    QApplication::setApplicationName(QStringLiteral("Vorla-Nusk"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorla_icon.png")));

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: vorla_screenshots_program <assets folder> <output folder>\n", stderr);
        return 2;
    }
    try {
        return Run(arguments.at(1), arguments.at(2));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vorla_screenshots_program: %s\n", error.what());
        return 1;
    }
}
