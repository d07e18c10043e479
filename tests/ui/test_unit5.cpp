// The Moon position report TForm5.
//
//   TForm5(app, mainWindow)  a top-level window, 296 x 307 client pixels
//   FormCreate()             centres it over the main window and fills the
//                            labels for app.Observation.Context()
//   Button1Click()           "Ok": hides it, enables the main window
//
// The observer of the fixed context: Aachen, 50.7741 N, 6.0833 E, on
// 5 March 2004 at 21:07 MEZ (20:07 UT). Independent values come from
// libnova 0.16 (ELP 2000-82B lunar theory, geocentric, azimuth from the south
// through the west like ours) and from hand reduction of the place's
// coordinates.
//
// With VORLA_SCREENSHOT_DIR set, the report's picture is saved there as
// position.png.

#include "ui/AppStyle.h"
#include "tests/ui/ReportTestSupport.h"
#include "app/ReportTexts.h"
#include "ui/Unit5.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#ifdef VORLA_HAVE_LIBNOVA
#include <libnova/julian_day.h>
#include <libnova/lunar.h>
#include <libnova/transform.h>
#endif

#include <cmath>

using namespace ReportTest;

// One test slot for each aspect of the report: captions, window, symbols, values for a fixed
// context, agreement with libnova, context changes, clipping, placement, "Ok" and the screenshot.
class TestUnit5 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captions_data();
    void captions();
    void windowAndButton();
    void greekLettersInTheGaps();
    void reportForFixedContext();
    void valuesAgreeWithIndependentTheory();
    void headingFollowsContext_data();
    void headingFollowsContext();
    void nothingCutOff_data();
    void nothingCutOff();
    void showingPlacesOverMainWindow();
    void okHidesAndEnablesMainWindow();
    void screenshot();

private:
    // A single AppState is shared by every slot. Any slot that depends on the context sets it
    // itself before calling FormCreate, because an earlier slot may have changed it.
    AppState app_;
};

void TestUnit5::initTestCase() { ApplyApplicationStyle(*qApp); }

void TestUnit5::captions_data()
{
    // The columns and the place-line rows come from the support helpers. Captions sit at x = 16
    // and values at x = 176, with rows 24 pixels apart from y = 80 to y = 248.
    AddLabelColumns();
    AddContextLabelRows();
    QTest::newRow("Label4") << "Label4" << QPoint(16, 80) << "Julianisches Datum  JD:" << true << false;
    QTest::newRow("Label5") << "Label5" << QPoint(16, 104) << "Rektaszension    :" << true << false;
    QTest::newRow("Label6") << "Label6" << QPoint(16, 128) << "Deklination    :" << true << false;
    QTest::newRow("Label7") << "Label7" << QPoint(16, 152) << "eklipt. Breite    :" << true << false;
    QTest::newRow("Label8") << "Label8" << QPoint(16, 176) << "eklipt. Länge    :" << true << false;
    QTest::newRow("Label9") << "Label9" << QPoint(16, 200) << "Entfernung:" << true << false;
    QTest::newRow("Label20") << "Label20" << QPoint(16, 224) << "Azimut  a:" << true << false;
    QTest::newRow("Label21") << "Label21" << QPoint(16, 248) << "Höhe üb. Horizont  h:" << true << false;
    // The value labels are expected to be empty, since no FormCreate runs for these rows.
    QTest::newRow("Label10 JD") << "Label10" << QPoint(176, 80) << "" << false << true;
    QTest::newRow("Label11 RA") << "Label11" << QPoint(176, 104) << "" << false << true;
    QTest::newRow("Label12 dec") << "Label12" << QPoint(176, 128) << "" << false << true;
    QTest::newRow("Label13 ecl. lat") << "Label13" << QPoint(176, 152) << "" << false << true;
    QTest::newRow("Label14 ecl. lon") << "Label14" << QPoint(176, 176) << "" << false << true;
    QTest::newRow("Label15 distance") << "Label15" << QPoint(176, 200) << "" << false << true;
    QTest::newRow("Label22 azimuth") << "Label22" << QPoint(176, 224) << "" << false << true;
    QTest::newRow("Label23 altitude") << "Label23" << QPoint(176, 248) << "" << false << true;
}

void TestUnit5::captions() { VerifyLabelRow<TForm5>(app_); }

void TestUnit5::windowAndButton() { VerifyTwoColumnReportWindow<TForm5>(app_, QStringLiteral("Mondposition")); }

void TestUnit5::greekLettersInTheGaps()
{
    QWidget main;
    TForm5 form(app_, &main);
    struct Row {
        const QLabel* symbol;
        QString letter;
        int top;
        const QLabel* caption;
        QString wordBefore;
    };
    // Each Greek symbol sits 5 pixels above its caption, for example 99 against the
    // right-ascension caption at 104.
    const Row rows[] = {
        {form.Label16, QStringLiteral("α"), 99, form.Label5, QStringLiteral("Rektaszension")},
        {form.Label17, QStringLiteral("δ"), 123, form.Label6, QStringLiteral("Deklination")},
        {form.Label18, QStringLiteral("β"), 147, form.Label7, QStringLiteral("eklipt. Breite")},
        {form.Label19, QStringLiteral("λ"), 171, form.Label8, QStringLiteral("eklipt. Länge")},
    };
    for (const Row& row : rows) {
        QCOMPARE(row.symbol->text(), row.letter);
        QCOMPARE(row.symbol->y(), row.top);
        QCOMPARE(row.symbol->font().pixelSize(), 16);
        QVERIFY(row.symbol->font().bold());
        // inFont confirms that the styled font itself holds the glyph.
        QVERIFY(QFontMetrics(row.symbol->font()).inFont(row.letter.at(0)));
        VerifyInGap(*row.symbol, *row.caption, row.wordBefore);
    }
}

void TestUnit5::reportForFixedContext()
{
    QWidget main;
    TForm5 form(app_, &main);
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();

    // The heading pads the minute to two digits but not the day, month or hour.
    QCOMPARE(form.Label1->text(), QStringLiteral("Mondposition für den 5. 3. 2004 um 21:07 Uhr MEZ"));
    QCOMPARE(form.Label2->text(), QStringLiteral("in Aachen"));
    // 50.7741 = 50° 46' 26.76", 6.0833 = 6° 4' 59.88": the seconds are cut.
    QCOMPARE(form.Label3->text(), QStringLiteral("(50° 46' 26\" n./s. Breite und 6° 4' 59\" ö./w. Länge)"));
    // Julian date at 20:07 UT is 2453069.5 + 20.1167 / 24 = 2453070.338194, shown to three
    // decimals with a decimal comma.
    QCOMPARE(form.Label10->text(), QStringLiteral("2453070,338"));

    // The expected texts come from the same report function the form uses. This checks which label
    // receives which text; the astronomy itself is checked against libnova in the next test.
    const App::MoonPositionReport report = App::MakeMoonPositionReport(app_.Observation.Context());
    const std::pair<const QLabel*, std::string> values[] = {
        {form.Label11, report.RightAscensionText}, {form.Label12, report.DeclinationText}, {form.Label13, report.EclipticLatitudeText},
        {form.Label14, report.EclipticLongitudeText}, {form.Label15, report.DistanceText}, {form.Label22, report.AzimuthText},
        {form.Label23, report.AltitudeText},
    };
    for (const auto& [label, text] : values)
        QCOMPARE(label->text(), QString::fromStdString(text));
    QVERIFY(form.Label15->text().endsWith(QStringLiteral(" Erdradien")));
}

void TestUnit5::valuesAgreeWithIndependentTheory()
{
#ifndef VORLA_HAVE_LIBNOVA
    // Without libnova there is no independent theory to compare against, so the test is skipped.
    QSKIP("libnova is not installed");
#else
    QWidget main;
    TForm5 form(app_, &main);
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();

    // libnova takes the time in UT: 21:07 MEZ is 20:07 UT.
    ln_date date{2004, 3, 5, 20, 7, 0.0};
    const double jd = ln_get_julian_day(&date);
    ln_equ_posn equatorial{};
    ln_get_lunar_equ_coords(jd, &equatorial);
    ln_lnlat_posn ecliptic{};
    ln_get_lunar_ecl_coords(jd, &ecliptic, 0.0);
    ln_lnlat_posn observer{6.0833, 50.7741};
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&equatorial, &observer, jd, &horizontal);
    // Dividing by 6378.14 km, the Earth's equatorial radius, converts kilometres to Earth radii.
    const double earthRadii = ln_get_lunar_earth_dist(jd) / 6378.14;

    // Same rounding as the label: 2453070.338194 rounds to 2453070.338 and becomes "2453070,338".
    QCOMPARE(form.Label10->text(), QString::number(std::round(jd * 1000.0) / 1000.0, 'f', 3).replace('.', ','));

    // Tolerances: the program's lunar series is truncated (a few arcminutes).
    constexpr double AngleTolerance = 0.1; // degrees
    constexpr double DistanceTolerance = 0.01; // Earth radii
    struct Row {
        const char* quantity;
        const QLabel* label;
        // Right ascension is shown in hours, so the factor 15 turns it into the degrees that
        // libnova returns.
        double scale; // label unit to degrees
        double expected;
    };
    const Row rows[] = {
        {"right ascension", form.Label11, 15.0, equatorial.ra},
        {"declination", form.Label12, 1.0, equatorial.dec},
        {"ecliptic latitude", form.Label13, 1.0, ecliptic.lat},
        {"ecliptic longitude", form.Label14, 1.0, ecliptic.lng},
        {"azimuth", form.Label22, 1.0, horizontal.az},
        {"altitude", form.Label23, 1.0, horizontal.alt},
    };
    QStringList failures;
    for (const Row& row : rows) {
        const double shown = SexagesimalValue(row.label->text()) * row.scale;
        // The negated comparison also counts a NaN from an unreadable label as a failure.
        if (!(std::fabs(shown - row.expected) <= AngleTolerance))
            failures << QStringLiteral("%1: shown %2, libnova %3").arg(row.quantity).arg(shown).arg(row.expected);
    }
    // The unit is stripped and the decimal comma becomes a dot. Unparseable text converts to 0,
    // which then fails the tolerance check.
    const double distance = QString(form.Label15->text()).remove(QStringLiteral(" Erdradien")).replace(',', '.').toDouble();
    if (!(std::fabs(distance - earthRadii) <= DistanceTolerance))
        failures << QStringLiteral("distance: shown %1, libnova %2").arg(distance).arg(earthRadii);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
#endif
}

void TestUnit5::headingFollowsContext_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("heading");

    // The minute is padded ("9:05"), while hour, day and month are not.
    QTest::newRow("minute below 10") << 12 << 4 << 1992 << 9 << 5 << "Mondposition für den 12. 4. 1992 um 9:05 Uhr MEZ";
    QTest::newRow("midnight") << 1 << 1 << 2000 << 0 << 0 << "Mondposition für den 1. 1. 2000 um 0:00 Uhr MEZ";
    QTest::newRow("two-digit day and month") << 25 << 12 << 2004 << 23 << 59
                                             << "Mondposition für den 25. 12. 2004 um 23:59 Uhr MEZ";
}

// Each FormCreate writes every label afresh for the context of the moment.
void TestUnit5::headingFollowsContext()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, heading);
    QWidget main;
    TForm5 form(app_, &main);
    // A first FormCreate fills the labels for March, so the second call must overwrite every one
    // of them.
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.FormCreate();
    app_.Observation.SetContext(Aachen(day, month, year, hour, minute));
    {
        Rechn::ObservationContext changed = app_.Observation.Context();
        changed.PlaceName = "Garmisch-Partenkirchen";
        // Negative latitude and longitude make the coordinate line differ from Aachen's. It must
        // match the report's CoordinatesText.
        changed.Latitude = -33.8667;
        changed.Longitude = -151.2;
        app_.Observation.SetContext(changed);
    }
    form.FormCreate();
    QCOMPARE(form.Label1->text(), heading);
    QCOMPARE(form.Label2->text(), QStringLiteral("in Garmisch-Partenkirchen"));
    const App::MoonPositionReport report = App::MakeMoonPositionReport(app_.Observation.Context());
    QCOMPARE(form.Label3->text(), QString::fromStdString(report.CoordinatesText));
    QCOMPARE(form.Label10->text(), QString::fromStdString(report.JulianDateText));
    QCOMPARE(form.Label11->text(), QString::fromStdString(report.RightAscensionText));
    QCOMPARE(form.Label23->text(), QString::fromStdString(report.AltitudeText));
}

void TestUnit5::nothingCutOff_data() { AddHeadingWidthRows("widest place line, 25. 12."); }

void TestUnit5::nothingCutOff()
{
    QWidget main;
    TForm5 form(app_, &main);
    // HeadingWidthContext and the rows added by nothingCutOff_data come from ReportTestSupport.
    app_.Observation.SetContext(HeadingWidthContext());
    form.FormCreate();
    VerifyNothingCutOff(form);
}

// As the main window opens the report: disable it, show, FormCreate.
void TestUnit5::showingPlacesOverMainWindow()
{
    QWidget main;
    main.setGeometry(100, 50, 625, 475);
    main.show();
    TForm5 form(app_, &main);
    app_.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    // FormCreate positions the form even while it is hidden: 100 + (625 - 296) / 2 = 264 and 50 +
    // (475 - 307) / 2 = 134.
    form.FormCreate(); // at start-up, hidden
    QCOMPARE(form.pos(), QPoint(264, 134));
    QVERIFY(!form.isVisible());

    main.move(0, 0);
    main.setEnabled(false);
    form.show();
    form.FormCreate();
    // After the main window moves to (0, 0), the same halving gives (164, 84).
    QCOMPARE(form.pos(), QPoint(164, 84));
    // The report itself stays enabled while the main window is disabled.
    QVERIFY(form.isEnabled());
}

void TestUnit5::okHidesAndEnablesMainWindow() { VerifyOkHidesAndEnablesMainWindow<TForm5>(app_); }

void TestUnit5::screenshot() { VerifyScreenshot<TForm5>(app_, QStringLiteral("position.png")); }

QTEST_MAIN(TestUnit5)
#include "test_unit5.moc"
