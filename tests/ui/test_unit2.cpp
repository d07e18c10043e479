// The About box TForm2.
//
//   TForm2(app, mainWindow)  a top-level window, 240 x 310 client pixels
//   FormCreate()             centres it over the main window, sets the
//                            observation time from the clock
//   Button1Click()           "OK": hides it, enables the main window
//
// With VORLA_SCREENSHOT_DIR set, the box's picture is saved there as
// about.png.

#include "ui/AppStyle.h"
#include "ui/GermanClock.h"
#include "engine/ObservationTime.h"
#include "ui/Unit2.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>
#include <ctime>

namespace {

// German civil time now, read independently of the code under test: MEZ is
// UT + 1 hour, and summer time (last Sunday of March, 1:00 UT, to last
// Sunday of October, 1:00 UT) adds one more.
Rechn::ClockReading ReadClock()
{
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const auto lastSunday = [](int year, int month) {
        QDate day(year, month, 31);
        return day.addDays(-(day.dayOfWeek() % 7));
    };
    const int year = utc.date().year();
    const QDateTime summerFrom(lastSunday(year, 3), QTime(1, 0), Qt::UTC);
    const QDateTime summerTo(lastSunday(year, 10), QTime(1, 0), Qt::UTC);
    const bool summer = utc >= summerFrom && utc < summerTo;
    const QDateTime civil = utc.addSecs(summer ? 7200 : 3600);
    return {civil.date().year(), civil.date().month(), civil.date().day(), civil.time().hour(), civil.time().minute()};
}

// Runs check with the process's time zone set to zone.
template <typename Check>
void InZone(const char* zone, Check check)
{
    const QByteArray before = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
    check();
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
    tzset();
}

// Every label lies inside its parent and is wide enough for its text.
void VerifyNothingCutOff(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QRect inParent = label->geometry();
        QVERIFY2(label->parentWidget()->rect().contains(inParent),
                 qPrintable(label->objectName() + QStringLiteral(" reaches outside its parent")));
        const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(label->width() >= textWidth,
                 qPrintable(QStringLiteral("%1 is %2 pixels wide for a text of %3")
                                .arg(label->objectName())
                                .arg(label->width())
                                .arg(textWidth)));
    }
}

} // namespace

class TestUnit2 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controls_data();
    void controls();
    void windowAndFonts();
    void logo();
    void nothingCutOff();
    void formCreateCentresOverMainWindow_data();
    void formCreateCentresOverMainWindow();
    void formCreateSetsTimeFromClock();
    void clockIsGermanWhateverTheZone_data();
    void clockIsGermanWhateverTheZone();
    void okHidesAndEnablesMainWindow();
    void onlyOkCloses();
    void screenshot();

private:
    AppState app_;
};

void TestUnit2::initTestCase() { ApplyApplicationStyle(*qApp); }

void TestUnit2::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("Label1") << "Label1" << QPoint(16, 104) << "Vorla-Nusk               2.1";
    QTest::newRow("Label2") << "Label2" << QPoint(16, 136) << "Programm und Rechenkern:";
    QTest::newRow("Label3") << "Label3" << QPoint(96, 152) << "Vorla-Nusk-Team";
    QTest::newRow("Label4") << "Label4" << QPoint(16, 176) << "Mondkarte: USGS Astrogeology / Clementine (gemeinfrei)";
    QTest::newRow("Label9") << "Label9" << QPoint(16, 188)
                            << "Namen: IAU/USGS Gazetteer of Planetary Nomenclature (gemeinfrei)";
    QTest::newRow("Label5") << "Label5" << QPoint(16, 200) << "Ortskoordinaten: GeoNames (CC BY 4.0)";
    QTest::newRow("Label6") << "Label6" << QPoint(15, 224) << "Programm zur Berechnung der";
    QTest::newRow("Label7") << "Label7" << QPoint(16, 236) << "Mond-Ephemeriden und der Höhe";
    QTest::newRow("Label8") << "Label8" << QPoint(16, 248) << "von Mondformationen";
}

void TestUnit2::controls()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);
    QWidget main;
    TForm2 form(app_, &main);
    const auto* label = form.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), position);
    QCOMPARE(label->text(), text);
}

void TestUnit2::windowAndFonts()
{
    QWidget main;
    TForm2 form(app_, &main);
    QCOMPARE(form.windowTitle(), QStringLiteral("About..."));
    QCOMPARE(form.size(), QSize(240, 310));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(form.isWindow());
    QVERIFY(!form.parentWidget());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    QCOMPARE(form.Button1->text(), QStringLiteral("OK"));
    QCOMPARE(form.Button1->geometry(), QRect(64, 272, 112, 25));
    QCOMPARE(form.Button1->toolTip(), QStringLiteral("Zurück zum Programm"));
    QCOMPARE(form.Image1->geometry(), QRect(10, 8, 220, 90));

    QVERIFY(form.Label1->font().bold());
    QCOMPARE(form.Label1->font().pointSize(), 14);
    for (const QLabel* line : {form.Label6, form.Label7, form.Label8}) {
        QCOMPARE(QFontInfo(line->font()).family(), QStringLiteral("Liberation Mono"));
        QVERIFY(QFontInfo(line->font()).fixedPitch());
        QCOMPARE(line->font().pointSize(), 8);
    }
    // The credit line that is too long for the box at 8 points is set
    // smaller; the short ones keep the dialog font.
    QVERIFY(QFontInfo(form.Label4->font()).pixelSize() < QFontInfo(form.font()).pixelSize());
    QCOMPARE(QFontInfo(form.Label2->font()).pixelSize(), QFontInfo(form.font()).pixelSize());
}

void TestUnit2::logo()
{
    QWidget main;
    TForm2 form(app_, &main);
    if (!QFile::exists(QStringLiteral(":/logo.png"))) {
        // The pictures are compiled in only once assets/assets.qrc exists.
        QVERIFY(form.Image1->pixmap().isNull());
        QSKIP("the logo is not compiled into this build");
    }
    const QImage expected(QStringLiteral(":/logo.png"));
    QCOMPARE(expected.size(), QSize(220, 90));
    QCOMPARE(form.Image1->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
}

void TestUnit2::nothingCutOff()
{
    QWidget main;
    TForm2 form(app_, &main);
    VerifyNothingCutOff(form);
    // The credit lines keep a margin to the right edge.
    for (const QLabel* credit : {form.Label2, form.Label3, form.Label4, form.Label5})
        QVERIFY2(credit->geometry().right() < 240 - 8, qPrintable(credit->objectName()));
}

void TestUnit2::formCreateCentresOverMainWindow_data()
{
    QTest::addColumn<QRect>("mainGeometry");
    QTest::addColumn<QPoint>("expected");

    // left = main left + (main width - 240) / 2, top likewise with 310,
    // dividing toward zero.
    QTest::newRow("main window of 625 x 475") << QRect(100, 50, 625, 475) << QPoint(292, 132);
    QTest::newRow("odd differences") << QRect(0, 0, 241, 313) << QPoint(0, 1);
    QTest::newRow("main smaller: toward zero, not down") << QRect(10, 20, 239, 301) << QPoint(10, 16);
    QTest::newRow("main at negative position") << QRect(-300, -200, 625, 475) << QPoint(-108, -118);
}

void TestUnit2::formCreateCentresOverMainWindow()
{
    QFETCH(QRect, mainGeometry);
    QFETCH(QPoint, expected);
    QWidget main;
    main.setGeometry(mainGeometry);
    TForm2 form(app_, &main);
    form.FormCreate();
    QCOMPARE(form.pos(), expected);
    QCOMPARE(WindowPlacement::CentredOver(mainGeometry, QSize(240, 310)), expected);
}

void TestUnit2::formCreateSetsTimeFromClock()
{
    QWidget main;
    TForm2 form(app_, &main);
    app_.Observation.SetContext({});
    {
        Rechn::ObservationContext changed = app_.Observation.Context();
        changed.PlaceName = "Aachen";
        changed.Latitude = 50.7741;
        app_.Observation.SetContext(changed);
    }

    Rechn::ObservationContext before = app_.Observation.Context();
    Rechn::InitialiseObservationTime(before, ReadClock());
    form.FormCreate();
    Rechn::ObservationContext after = app_.Observation.Context();
    Rechn::InitialiseObservationTime(after, ReadClock());

    const auto sameTime = [](const Rechn::ObservationContext& a, const Rechn::ObservationContext& b) {
        return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Hour == b.Hour && a.Minute == b.Minute;
    };
    QVERIFY(sameTime(app_.Observation.Context(), before) || sameTime(app_.Observation.Context(), after));
    // The place stays as it was.
    QCOMPARE(app_.Observation.Context().PlaceName, std::string("Aachen"));
    QCOMPARE(app_.Observation.Context().Latitude, 50.7741);
}

void TestUnit2::clockIsGermanWhateverTheZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    for (const char* zone : {"UTC", "America/New_York", "Europe/Berlin", "Asia/Tokyo"})
        QTest::newRow(zone) << QByteArray(zone);
}

// The observation time is MEZ = UT + 1 hour for every instant, whatever the
// process's zone (the repeated hour of October, which the clock cannot tell
// apart, is left out). Checked on instants around both changeovers, at a
// year's end and in the middle of winter and summer.
void TestUnit2::clockIsGermanWhateverTheZone()
{
    QFETCH(QByteArray, zone);
    const QDateTime instants[] = {
        QDateTime(QDate(2026, 12, 16), QTime(12, 38), Qt::UTC), // 13:38 MEZ
        QDateTime(QDate(2026, 7, 15), QTime(23, 45), Qt::UTC),
        QDateTime(QDate(2026, 3, 29), QTime(0, 59), Qt::UTC),  // before the change to summer time
        QDateTime(QDate(2026, 3, 29), QTime(1, 0), Qt::UTC),   // after it
        QDateTime(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC), // still summer time
        QDateTime(QDate(2026, 10, 25), QTime(2, 0), Qt::UTC),  // winter time again
        QDateTime(QDate(2026, 12, 31), QTime(23, 10), Qt::UTC),
    };
    InZone(zone.constData(), [&] {
        for (const QDateTime& instant : instants) {
            Rechn::ObservationContext context;
            Rechn::InitialiseObservationTime(context, GermanClockReading(instant));
            const QDateTime mez = instant.addSecs(3600);
            const QString what = instant.toString(Qt::ISODate);
            QVERIFY2(context.Year == mez.date().year() && context.Month == mez.date().month() &&
                         context.Day == mez.date().day() && context.Hour == mez.time().hour() &&
                         context.Minute == mez.time().minute(),
                     qPrintable(what));
        }
    });
    // The About box's start-up step reads this clock.
    InZone(zone.constData(), [&] {
        QWidget main;
        TForm2 form(app_, &main);
        Rechn::ObservationContext before;
        Rechn::InitialiseObservationTime(before, ReadClock());
        form.FormCreate();
        Rechn::ObservationContext after;
        Rechn::InitialiseObservationTime(after, ReadClock());
        QVERIFY((app_.Observation.Context().Hour == before.Hour && app_.Observation.Context().Minute == before.Minute) ||
                (app_.Observation.Context().Hour == after.Hour && app_.Observation.Context().Minute == after.Minute));
    });
}

void TestUnit2::okHidesAndEnablesMainWindow()
{
    QWidget main;
    main.setGeometry(100, 50, 625, 475);
    main.show();
    TForm2 form(app_, &main);
    form.FormCreate();

    // As the main window's About command does it.
    main.setEnabled(false);
    form.show();
    QVERIFY(form.isEnabled()); // a window of its own: not disabled with the main window
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(main.isEnabled());

    // Return on the focused button does the same.
    main.setEnabled(false);
    form.show();
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_Return);
    QVERIFY(!form.isVisible());
    QVERIFY(main.isEnabled());
}

void TestUnit2::onlyOkCloses()
{
    QWidget main;
    TForm2 form(app_, &main);
    main.setEnabled(false);
    form.show();
    QVERIFY(!form.close());
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QVERIFY(!main.isEnabled());
    form.Button1Click();
    QVERIFY(!form.isVisible());
    QVERIFY(main.isEnabled());
}

void TestUnit2::screenshot()
{
    QWidget main;
    TForm2 form(app_, &main);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage picture = form.grab().toImage();
    QCOMPARE(picture.size(), QSize(240, 310));
    const QString folder = qEnvironmentVariable("VORLA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(picture.save(folder + QStringLiteral("/about.png")));
    form.Button1Click();
}

QTEST_MAIN(TestUnit2)
#include "test_unit2.moc"
