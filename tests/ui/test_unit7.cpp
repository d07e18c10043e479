// The visibility assessment TForm7.
//
//   TForm7(app, mainWindow)  a top-level window, 296 x 307 client pixels
//   FormCreate()             centres it over the main window, draws the
//                            phase and fills the labels for app.Observation.Context()
//   Button1Click()           "Ok": hides it, enables the main window
//
// The verdicts below follow from published facts for March 2004 (full Moon
// 6 March 23:14 UT, last quarter 13 March 21:01 UT, new Moon 20 March
// 22:41 UT, first quarter 28 March 23:48 UT) seen from Aachen, 50.7741 N,
// 6.0833 E: the full Moon is below the horizon at noon, the new Moon stands
// near the noon Sun, the first-quarter Moon is high in the afternoon.
//
// With VORLA_SCREENSHOT_DIR set, pictures are saved there as visibility.png
// (5 March 2004, 21:07 MEZ) and visibility_quarter.png (28 March, 20:00).

#include "ui/AppStyle.h"
#include "app/PhaseDrawing.h"
#include "tests/ui/ReportTestSupport.h"
#include "app/ReportTexts.h"
#include "ui/Unit7.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// The picture in Image1 equals the drawing for the rounded age, pixel for
// pixel: white where lit, black elsewhere.
void VerifyPicture(const QLabel& image, int roundedAge)
{
    // QCOMPARE returns from this helper on failure, so a picture of the wrong size never reaches
    // the loop below and is never read outside its bounds.
    const QImage shown = image.pixmap().toImage();
    QCOMPARE(shown.size(), QSize(130, 120));
    const App::PhaseGrid expected = App::DrawPhase(roundedAge);
    // Counts every mismatch instead of stopping at the first, so the failure message says how many
    // of the 130 x 120 pixels differ.
    int wrong = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 130; ++x)
            if (shown.pixel(x, y) != (expected.isWhite(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0)))
                ++wrong;
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(wrong)));
}

} // namespace

using namespace ReportTest;

// QtTest runs the private slots in the order they are declared; initTestCase runs once, before any
// of the others.
class TestUnit7 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void windowAndFonts();
    void reportForFixedContext();
    void verdicts_data();
    void verdicts();
    void redrawnOnEveryShowing();
    void nothingCutOff();
    void showingPlacesOverMainWindow();
    void okHidesAndEnablesMainWindow();
    void screenshots();

private:
    // One AppState is shared by every slot. A context set by one test stays in place for the next,
    // so each test that reads the report sets its own context before calling FormCreate.
    AppState app_;
};

// The style is applied once, before any form is built, so the fonts and palettes checked later
// come from it.
void TestUnit7::initTestCase() { ApplyApplicationStyle(*qApp); }

// Each row gives a widget's object name, the object name of the parent it must sit in, and its
// expected geometry relative to that parent.
void TestUnit7::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // empty size: only the position counts

    // Group boxes, the image and the button have fixed sizes and are compared exactly. The label
    // rows have zero size because a label's width depends on its text.
    QTest::newRow("GroupBox1") << "GroupBox1" << "Form7" << QRect(8, 8, 281, 153);
    QTest::newRow("Image1") << "Image1" << "GroupBox1" << QRect(8, 24, 130, 120);
    QTest::newRow("Label4 date") << "Label4" << "GroupBox1" << QRect(143, 24, 0, 0);
    QTest::newRow("Label5 time") << "Label5" << "GroupBox1" << QRect(143, 40, 0, 0);
    QTest::newRow("Label3 phase word") << "Label3" << "GroupBox1" << QRect(143, 64, 0, 0);
    QTest::newRow("Label20 Azimut:") << "Label20" << "GroupBox1" << QRect(143, 96, 0, 0);
    QTest::newRow("Label22 azimuth") << "Label22" << "GroupBox1" << QRect(187, 96, 0, 0);
    QTest::newRow("Label21 Höhe:") << "Label21" << "GroupBox1" << QRect(143, 116, 0, 0);
    QTest::newRow("Label23 altitude") << "Label23" << "GroupBox1" << QRect(187, 116, 0, 0);
    QTest::newRow("GroupBox2") << "GroupBox2" << "Form7" << QRect(8, 168, 281, 89);
    QTest::newRow("Label1 verdict") << "Label1" << "GroupBox2" << QRect(16, 28, 0, 0);
    QTest::newRow("Label2 verdict") << "Label2" << "GroupBox2" << QRect(16, 50, 0, 0);
    QTest::newRow("Button1") << "Button1" << "Form7" << QRect(88, 272, 121, 25);
}

void TestUnit7::layout()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QWidget main;
    TForm7 form(app_, &main);
    const auto* widget = form.findChild<QWidget*>(name);
    QVERIFY(widget);
    // The parent is checked by object name because positions are relative to the parent. A widget
    // at the right offset inside the wrong group box must still fail.
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // For example, QRect(143, 24, 0, 0) has size 0 x 0. isEmpty() is true for it, so only the
    // label's top-left corner is compared.
    if (geometry.size().isEmpty())
        QCOMPARE(widget->pos(), geometry.topLeft());
    else
        QCOMPARE(widget->geometry(), geometry);
}

// No FormCreate here, so this checks only what the constructor sets up, independent of any
// observation context.
void TestUnit7::windowAndFonts()
{
    QWidget main;
    TForm7 form(app_, &main);
    VerifyReportWindow(form, QStringLiteral("Sichtverhältnisse"));
    QCOMPARE(form.GroupBox1->title(), QStringLiteral("Mondphase"));
    QCOMPARE(form.GroupBox2->title(), QStringLiteral("Beobachtungsmöglichkeiten"));
    QVERIFY(form.GroupBox1->font().bold());
    QVERIFY(form.GroupBox2->font().bold());
    QCOMPARE(form.Label20->text(), QStringLiteral("Azimut:"));
    QCOMPARE(form.Label21->text(), QStringLiteral("Höhe:"));
    QVERIFY(form.Label20->font().bold() && form.Label21->font().bold());
    VerifyOkButton(*form.Button1);
    QVERIFY(!form.Button1->font().bold());

    const QColor blue(Qt::blue);
    // QFontInfo reports the font that is actually resolved, not the one requested. This catches a
    // 13-pixel request that the style overrides.
    for (const QLabel* large : {form.Label3, form.Label1, form.Label2}) {
        QCOMPARE(QFontInfo(large->font()).pixelSize(), 13);
        QVERIFY(!large->font().bold());
        QCOMPARE(large->palette().color(QPalette::WindowText), blue);
    }
    for (const QLabel* value : {form.Label22, form.Label23}) {
        QVERIFY(!value->font().bold());
        QCOMPARE(value->palette().color(QPalette::WindowText), blue);
    }
    for (const QLabel* line : {form.Label4, form.Label5})
        QVERIFY(!line->font().bold());
}

// 5 March 2004, 21:07 is about a day before full Moon. The engine rounds that age to 13, which is
// checked below.
void TestUnit7::reportForFixedContext()
{
    QWidget main;
    TForm7 form(app_, &main);
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();

    QCOMPARE(form.Label4->text(), QStringLiteral("Mondphase am 5.3.2004"));
    QCOMPARE(form.Label5->text(), QStringLiteral("um 21:07 Uhr MEZ:"));
    QCOMPARE(form.Label3->text(), QStringLiteral("Vollmond"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Bei Vollmond können keine Mondberge"));
    QCOMPARE(form.Label2->text(), QStringLiteral("vermessen werden."));

    // The azimuth and altitude texts are not hard-coded. They are recomputed from the same
    // context, so the test checks that the form shows the engine's texts, not the values
    // themselves.
    const App::VisibilityReport report = App::MakeVisibilityReport(app_.Observation.Context());
    QCOMPARE(form.Label22->text(), QString::fromStdString(report.AzimuthText));
    QCOMPARE(form.Label23->text(), QString::fromStdString(report.AltitudeText));
    QCOMPARE(report.RoundedAge, 13);
    VerifyPicture(*form.Image1, 13);
}

void TestUnit7::verdicts_data()
{
    // Every row is a day of March 2004 at a whole hour in MEZ, with the minute fixed at 0 by
    // verdicts.
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<int>("litSide"); // +1 right half lit, -1 left half, 0 no Moon drawn

    // Both rows with litSide 0 are told apart in verdicts by the phase word: "Neumond" expects no
    // white at all, any other word expects the whole disc lit.
    QTest::newRow("full Moon at noon, below the horizon")
        << 6 << 12 << "um 12:00 Uhr MEZ:" << "Vollmond" << "Der Mond steht unter dem Horizont,"
        << "eine Beobachtung ist nicht möglich." << 0;
    QTest::newRow("new Moon at noon") << 20 << 12 << "um 12:00 Uhr MEZ:" << "Neumond"
                                      << "Bei Neumond können keine Mondberge" << "vermessen werden." << 0;
    QTest::newRow("first quarter, afternoon") << 28 << 16 << "um 16:00 Uhr MEZ:" << "zunehmend"
                                              << "Für eine Mondbeobachtung" << "ist es noch zu hell." << 1;
    QTest::newRow("first quarter, evening") << 28 << 20 << "um 20:00 Uhr MEZ:" << "zunehmend"
                                            << "Es herrschen günstige" << "Mondbeobachtungsbedingungen!" << 1;
    // The hour is written without a leading zero, as "um 5:00".
    QTest::newRow("last quarter, before dawn") << 13 << 5 << "um 5:00 Uhr MEZ:" << "abnehmend"
                                               << "Es herrschen günstige" << "Mondbeobachtungsbedingungen!" << -1;
}

void TestUnit7::verdicts()
{
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(QString, time);
    QFETCH(QString, word);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(int, litSide);
    QWidget main;
    TForm7 form(app_, &main);
    // Minute 0, so Label5 ends in ":00". For example, hour 16 gives "um 16:00 Uhr MEZ:".
    app_.Observation.SetContext(Aachen(day, 3, 2004, hour, 0));
    form.FormCreate();

    // arg(day) adds no leading zero, so day 6 gives "Mondphase am 6.3.2004".
    QCOMPARE(form.Label4->text(), QStringLiteral("Mondphase am %1.3.2004").arg(day));
    QCOMPARE(form.Label5->text(), time);
    QCOMPARE(form.Label3->text(), word);
    QCOMPARE(form.Label1->text(), line1);
    QCOMPARE(form.Label2->text(), line2);

    const App::VisibilityReport report = App::MakeVisibilityReport(app_.Observation.Context());
    QCOMPARE(form.Label22->text(), QString::fromStdString(report.AzimuthText));
    QCOMPARE(form.Label23->text(), QString::fromStdString(report.AltitudeText));
    VerifyPicture(*form.Image1, report.RoundedAge);

    // The waxing Moon is lit on the right, the waning one on the left; the
    // full Moon shows the whole disc, the new Moon nothing.
    const QImage picture = form.Image1->pixmap().toImage();
    const QRgb white = qRgb(255, 255, 255);
    // Samples row 60 at x = 110 and x = 20, one point in each half of the 130-pixel-wide drawing.
    // The centre column x = 65 is used only for the new Moon.
    const bool rightLit = picture.pixel(110, 60) == white;
    const bool leftLit = picture.pixel(20, 60) == white;
    // For example, the first-quarter rows have litSide 1, so the right sample must be white and
    // the left one not.
    if (litSide > 0) {
        QVERIFY(rightLit && !leftLit);
    } else if (litSide < 0) {
        QVERIFY(leftLit && !rightLit);
    } else if (word == QStringLiteral("Neumond")) {
        QVERIFY(!rightLit && !leftLit && picture.pixel(65, 60) != white);
    } else {
        QVERIFY(rightLit && leftLit);
    }
}

// Each FormCreate clears the picture and rewrites every label.
void TestUnit7::redrawnOnEveryShowing()
{
    QWidget main;
    TForm7 form(app_, &main);
    // The first showing draws a nearly full Moon, the second the new-Moon morning of 20 March. Any
    // label or pixel left over from the first call would make the comparisons below fail.
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();
    app_.Observation.SetContext(Aachen(20, 3, 2004, 9, 5));
    form.FormCreate();
    QCOMPARE(form.Label4->text(), QStringLiteral("Mondphase am 20.3.2004"));
    // The minute keeps two digits while the hour does not: 9 h 5 min gives "9:05".
    QCOMPARE(form.Label5->text(), QStringLiteral("um 9:05 Uhr MEZ:"));
    const App::VisibilityReport report = App::MakeVisibilityReport(app_.Observation.Context());
    QCOMPARE(form.Label3->text(), QString::fromStdString(report.PhaseText));
    QCOMPARE(form.Label1->text(), QString::fromStdString(report.VerdictLine1Text));
    QCOMPARE(form.Label2->text(), QString::fromStdString(report.VerdictLine2Text));
    VerifyPicture(*form.Image1, report.RoundedAge);
}

void TestUnit7::nothingCutOff()
{
    QWidget main;
    TForm7 form(app_, &main);
    // The longest lines: a two-digit date and the below-horizon verdict.
    app_.Observation.SetContext(Aachen(6, 3, 2004, 12, 0));
    {
        // A copy of the context with only day and month changed. The time and place of the noon
        // case stay, and 26.12 gives the widest date, "26.12.2004".
        Rechn::ObservationContext changed = app_.Observation.Context();
        changed.Day = 26;
        changed.Month = 12;
        app_.Observation.SetContext(changed);
    }
    form.FormCreate();
    VerifyNothingCutOff(form);
    // Back to 6 March at noon, where the Moon is below the horizon. That gives the longest verdict
    // line, confirmed before the cut-off check is repeated.
    app_.Observation.SetContext(Aachen(6, 3, 2004, 12, 0));
    form.FormCreate();
    QCOMPARE(form.Label1->text(), QStringLiteral("Der Mond steht unter dem Horizont,"));
    VerifyNothingCutOff(form);
}

void TestUnit7::showingPlacesOverMainWindow() { VerifyPlacedOverMainWindow<TForm7>(app_, QPoint(100, 50)); }

void TestUnit7::okHidesAndEnablesMainWindow() { VerifyOkHidesAndEnablesMainWindow<TForm7>(app_); }

void TestUnit7::screenshots()
{
    struct Shot {
        Rechn::ObservationContext context;
        const char* file;
    };
    const Shot shots[] = {
        {Aachen(5, 3, 2004, 21, 7), "visibility.png"},
        {Aachen(28, 3, 2004, 20, 0), "visibility_quarter.png"},
    };
    // qEnvironmentVariable returns an empty string when the variable is unset. The pixel checks
    // still run, but nothing is saved.
    const QString folder = qEnvironmentVariable("VORLA_SCREENSHOT_DIR");
    QWidget main;
    TForm7 form(app_, &main);
    // The form is shown and the test waits for it to be exposed, so grab() renders the real window
    // at its 296 x 307 client size.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const Shot& shot : shots) {
        app_.Observation.SetContext(shot.context);
        form.FormCreate();
        const QImage picture = form.grab().toImage();
        QCOMPARE(picture.size(), QSize(296, 307));
        // The drawing shows through at its place: group box (8, 8) + (8, 24).
        const App::PhaseGrid drawing = App::DrawPhase(App::MakeVisibilityReport(app_.Observation.Context()).RoundedAge);
        // The samples are the drawing's centre, points near its right and left edges, and its
        // corner. Each is offset by 16 = 8 + 8 and 32 = 8 + 24 into the grabbed window.
        for (const QPoint p : {QPoint(65, 60), QPoint(119, 60), QPoint(11, 60), QPoint(0, 0)})
            QCOMPARE(picture.pixel(16 + p.x(), 32 + p.y()),
                     drawing.isWhite(p.x(), p.y()) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        if (!folder.isEmpty())
            QVERIFY(picture.save(folder + QLatin1Char('/') + QLatin1String(shot.file)));
    }
    // Presses Ok in code, hiding the shown form before the test ends.
    form.Button1Click();
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUnit7)
#include "test_unit7.moc"
