// The physical ephemerides report TForm6.
//
//   TForm6(app, mainWindow)  a top-level window, 296 x 307 client pixels
//   FormCreate()             centres it over the main window and fills the
//                            labels for app.Observation.Context()
//   Button1Click()           "Ok": hides it, enables the main window
//
// Independent values: Meeus, Astronomical Algorithms (2nd ed.), examples
// 53.a and 53.b, the Moon on 1992 April 12 at 0h TD (our context 12 April
// 1992, 1:00 MEZ = 0h UT; the minute of Delta T is below the tolerance):
// total libration in longitude l = -1.206 deg, in latitude b = +4.194 deg,
// position angle of the axis P = 15.08 deg, the Sun's selenographic latitude
// b0 = +1.46 deg and colongitude c0 = 22.11 deg (the morning terminator at
// selenographic longitude -22.11 deg).
//
// With VORLA_SCREENSHOT_DIR set, the report's picture is saved there as
// physical.png.

#include "ui/AppStyle.h"
#include "tests/ui/ReportTestSupport.h"
#include "app/ReportTexts.h"
#include "ui/Unit6.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace ReportTest;

class TestUnit6 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captions_data();
    void captions();
    void windowAndButton();
    void thetaInTheGap();
    void reportForFixedContext();
    void valuesAgreeWithPublishedExample();
    void labelsFollowContext();
    void nothingCutOff_data();
    void nothingCutOff();
    void showingPlacesOverMainWindow();
    void okHidesAndEnablesMainWindow();
    void screenshot();

private:
    AppState app_;
};

void TestUnit6::initTestCase() { ApplyApplicationStyle(*qApp); }

void TestUnit6::captions_data()
{
    AddLabelColumns();
    AddContextLabelRows();
    QTest::newRow("Label4") << "Label4" << QPoint(16, 80) << "Breite der scheinbaren" << true << false;
    QTest::newRow("Label16") << "Label16" << QPoint(16, 93) << "Mondmitte  B:" << true << false;
    QTest::newRow("Label5") << "Label5" << QPoint(16, 117) << "Länge der scheinbaren:" << true << false;
    QTest::newRow("Label17") << "Label17" << QPoint(16, 130) << "Mondmitte  L:" << true << false;
    QTest::newRow("Label7") << "Label7" << QPoint(16, 154) << "Selenographische Breite" << true << false;
    QTest::newRow("Label19") << "Label19" << QPoint(16, 167) << "der Sonne  Bs:" << true << false;
    QTest::newRow("Label6") << "Label6" << QPoint(16, 191) << "Lage der Lichtgrenze" << true << false;
    QTest::newRow("Label18") << "Label18" << QPoint(16, 204) << "(Terminator)  Lgr/Ls:" << true << false;
    QTest::newRow("Label8") << "Label8" << QPoint(16, 228) << "Positionswinkel der" << true << false;
    QTest::newRow("Label20") << "Label20" << QPoint(16, 241) << "Mondachse    /P:" << true << false;
    QTest::newRow("Label10 libration lat.") << "Label10" << QPoint(176, 93) << "" << false << true;
    QTest::newRow("Label11 libration lon.") << "Label11" << QPoint(176, 130) << "" << false << true;
    QTest::newRow("Label13 Sun's sel. lat.") << "Label13" << QPoint(176, 167) << "" << false << true;
    QTest::newRow("Label12 terminator") << "Label12" << QPoint(176, 204) << "" << false << true;
    QTest::newRow("Label14 position angle") << "Label14" << QPoint(176, 241) << "" << false << true;
}

void TestUnit6::captions() { VerifyLabelRow<TForm6>(app_); }

void TestUnit6::windowAndButton() { VerifyTwoColumnReportWindow<TForm6>(app_, QStringLiteral("Physische Ephemeriden")); }

void TestUnit6::thetaInTheGap()
{
    QWidget main;
    TForm6 form(app_, &main);
    QCOMPARE(form.Label22->text(), QStringLiteral("ϑ"));
    QCOMPARE(form.Label22->y(), 237);
    QCOMPARE(form.Label22->font().pixelSize(), 16);
    QVERIFY(form.Label22->font().bold());
    QVERIFY(QFontMetrics(form.Label22->font()).inFont(QChar(0x03D1)));
    VerifyInGap(*form.Label22, *form.Label20, QStringLiteral("Mondachse"));
}

void TestUnit6::reportForFixedContext()
{
    QWidget main;
    TForm6 form(app_, &main);
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();

    QCOMPARE(form.Label1->text(), QStringLiteral("Mondephemeriden für den 5. 3. 2004 um 21:07 Uhr MEZ"));
    QCOMPARE(form.Label2->text(), QStringLiteral("in Aachen"));
    QCOMPARE(form.Label3->text(), QStringLiteral("(50° 46' 26\" n./s. Breite und 6° 4' 59\" ö./w. Länge)"));

    const App::PhysicalEphemeridesReport report = App::MakePhysicalEphemeridesReport(app_.Observation.Context());
    const std::pair<const QLabel*, std::string> values[] = {
        {form.Label10, report.LibrationLatitudeText}, {form.Label11, report.LibrationLongitudeText}, {form.Label12, report.TerminatorText},
        {form.Label13, report.SunLatitudeText}, {form.Label14, report.AxisAngleText},
    };
    for (const auto& [label, text] : values)
        QCOMPARE(label->text(), QString::fromStdString(text));
    // A day before full Moon the sunrise terminator lies near the west limb.
    const double terminator = SexagesimalValue(form.Label12->text());
    QVERIFY2(terminator > -90.0 && terminator < -70.0, qPrintable(form.Label12->text()));
}

void TestUnit6::valuesAgreeWithPublishedExample()
{
    QWidget main;
    TForm6 form(app_, &main);
    app_.Observation.SetContext(Aachen(12, 4, 1992, 1, 0));
    form.FormCreate();

    struct Row {
        const char* quantity;
        const QLabel* label;
        double expected; // degrees
        double tolerance;
    };
    const Row rows[] = {
        {"libration in latitude b", form.Label10, 4.194, 0.05},
        {"libration in longitude l", form.Label11, -1.206, 0.05},
        {"terminator -c0", form.Label12, -22.11, 0.25},
        {"Sun's selenographic latitude b0", form.Label13, 1.46, 0.05},
        {"position angle P", form.Label14, 15.08, 0.05},
    };
    QStringList failures;
    for (const Row& row : rows) {
        const double shown = SexagesimalValue(row.label->text());
        if (!(std::fabs(shown - row.expected) <= row.tolerance))
            failures << QStringLiteral("%1: shown %2 (%3), published %4")
                            .arg(row.quantity)
                            .arg(shown)
                            .arg(row.label->text())
                            .arg(row.expected);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

// Each FormCreate writes every label afresh for the context of the moment.
void TestUnit6::labelsFollowContext()
{
    QWidget main;
    TForm6 form(app_, &main);
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();
    const QString before = form.Label11->text();
    app_.Observation.SetContext(Aachen(12, 4, 1992, 9, 5));
    form.FormCreate();
    QCOMPARE(form.Label1->text(), QStringLiteral("Mondephemeriden für den 12. 4. 1992 um 9:05 Uhr MEZ"));
    const App::PhysicalEphemeridesReport report = App::MakePhysicalEphemeridesReport(app_.Observation.Context());
    QCOMPARE(form.Label11->text(), QString::fromStdString(report.LibrationLongitudeText));
    QVERIFY(form.Label11->text() != before);
}

void TestUnit6::nothingCutOff_data() { AddHeadingWidthRows("widest heading, 25. 12."); }

// The widest heading is set a little smaller rather than cut off.
void TestUnit6::nothingCutOff()
{
    QWidget main;
    TForm6 form(app_, &main);
    app_.Observation.SetContext(HeadingWidthContext());
    form.FormCreate();
    VerifyNothingCutOff(form);
    QVERIFY(form.Label1->geometry().right() < 296);
    // Back to a short heading: the dialog font again.
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();
    QCOMPARE(QFontInfo(form.Label1->font()).pixelSize(), QFontInfo(form.font()).pixelSize());
}

void TestUnit6::showingPlacesOverMainWindow() { VerifyPlacedOverMainWindow<TForm6>(app_, QPoint(-20, 7)); }

void TestUnit6::okHidesAndEnablesMainWindow() { VerifyOkHidesAndEnablesMainWindow<TForm6>(app_); }

void TestUnit6::screenshot() { VerifyScreenshot<TForm6>(app_, QStringLiteral("physical.png")); }

QTEST_MAIN(TestUnit6)
#include "test_unit6.moc"
