// The angle entry TForm9: composing degrees, minutes and seconds into the
// result text, its two results, "OK" with a bad number, "Abbrechen", the
// title bar's close button and the nested wait.
//
//   App::ComposeAngle("51", "30", "0") == "51,5"
//   OK      -> EnteredLatitude ("Breitengrad:") or EnteredLongitude, hidden
//   cancel  -> that result emptied, hidden
#include "ui/AppStyle.h"
#include "app/Entries.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Unit9.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "engine/RuntimeError.h"

namespace {

// The angle entry's composition, on window texts.
QString Compose(const QString& degrees, const QString& minutes, const QString& seconds)
{
    // Converts through std::string in both directions (UTF-8), so the rows below test
    // App::ComposeAngle itself, using the same texts a window would pass.
    return QString::fromStdString(
        App::ComposeAngle(degrees.toStdString(), minutes.toStdString(), seconds.toStdString()));
}

} // namespace

// QTest runs the private slots in declaration order; each *_data slot supplies the rows for the
// test of the same name.
class TestUnit9 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void composeAngle_data();
    void composeAngle();
    void composeAngleErrors_data();
    void composeAngleErrors();
    void okStoresTheResultOfTheAskedAngle();
    void okWithABadNumberKeepsTheEntryOpen();
    void cancelAndCloseButtonEmptyTheResult_data();
    void cancelAndCloseButtonEmptyTheResult();
    void formCreateCentresOnTheScreen();
};

void TestUnit9::initTestCase()
{
    // Runs once before every other slot, so each form built below uses the same style.
    ApplyApplicationStyle(*qApp);
}

void TestUnit9::composeAngle_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("result");
    // Expected texts: the sums by hand, written in the general format with
    // 15 significant digits and a decimal comma.
    QTest::newRow("51 30 0") << "51" << "30" << "0" << "51,5";
    // 52/60 = 0.8666… plus 12/3600 = 0.00333… gives 0.87, which is subtracted from -33 and gives
    // -33.87: the minutes and seconds add to the size of the angle.
    QTest::newRow("-33 52 12 counts away from zero") << "-33" << "52" << "12" << "-33,87";
    QTest::newRow("-51 30 0") << "-51" << "30" << "0" << "-51,5";
    // In these rows, with minutes and seconds both empty, the degrees text comes back unchanged:
    // "007" keeps its zeros and "52,10" its trailing zero.
    QTest::newRow("degrees alone as typed") << "52" << "" << "" << "52";
    QTest::newRow("degrees alone, not reformatted") << "007" << "" << "" << "007";
    QTest::newRow("decimal degrees as typed") << "52,10" << "" << "" << "52,10";
    QTest::newRow("52 15") << "52" << "15" << "" << "52,25";
    // Minutes above 59 are not rejected: 75/60 = 1.25, and 51 + 1.25 = 52.25.
    QTest::newRow("75 minutes") << "51" << "75" << "" << "52,25";
    // 36/3600 = 0.01; empty minutes count as zero when seconds are given.
    QTest::newRow("seconds without minutes") << "10" << "" << "36" << "10,01";
    // The sign comes from the text, since -0 as a number equals 0: 30/60 gives -0,5 rather than
    // 0,5.
    QTest::newRow("-0 30 0 is negative") << "-0" << "30" << "0" << "-0,5";
    // 30/3600 = 0.008333…, which written with 15 significant digits is 0,00833333333333333.
    QTest::newRow("-0 0 30 is negative") << "-0" << "" << "30" << "-0,00833333333333333";
    QTest::newRow("-0 alone as typed") << "-0" << "" << "" << "-0";
    QTest::newRow("0 30 0 is positive") << "0" << "30" << "0" << "0,5";
    // The blank before the minus sign does not lose the sign: -1 - 0.5 gives -1,5.
    QTest::newRow("leading blank before the sign") << " -1" << "30" << "" << "-1,5";
    QTest::newRow("all empty") << "" << "" << "" << "";
    // 20/60 = 0.333…, and 51.3333333333333 carries 2 + 13 = 15 significant digits.
    QTest::newRow("1/3 degree rounds to 15 digits") << "51" << "20" << "" << "51,3333333333333";
}

void TestUnit9::composeAngle()
{
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, result);
    QCOMPARE(Compose(degrees, minutes, seconds), result);
}

void TestUnit9::composeAngleErrors_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("message");
    // Minutes and seconds must be whole numbers, so "x" and "1," fail; the message quotes the text
    // exactly as it was given.
    QTest::newRow("minutes not whole") << "51" << "x" << "" << "'x' ist kein gültiger Integerwert";
    QTest::newRow("seconds not whole") << "51" << "30" << "1," << "'1,' ist kein gültiger Integerwert";
    // Once minutes or seconds are given, the degrees are parsed as a number with a decimal comma,
    // so an empty field, "abc" or a decimal point fails.
    QTest::newRow("minutes without degrees") << "" << "30" << "" << "'' ist kein gültiger Gleitkommawert";
    QTest::newRow("seconds with text degrees") << "abc" << "" << "5" << "'abc' ist kein gültiger Gleitkommawert";
    QTest::newRow("degrees with a point") << "51.5" << "30" << "" << "'51.5' ist kein gültiger Gleitkommawert";
}

void TestUnit9::composeAngleErrors()
{
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, message);
    try {
        // If Compose returns, QFAIL reports the result it gave; any exception other than
        // Rechn::RuntimeError escapes and fails the test.
        const QString result = Compose(degrees, minutes, seconds);
        QFAIL(qPrintable(QStringLiteral("no error, result '%1'").arg(result)));
    } catch (const Rechn::RuntimeError& error) {
        // what() is read as UTF-8 so that the "ü" in the message compares equal.
        QCOMPARE(QString::fromUtf8(error.what()), message);
    }
}

void TestUnit9::okStoresTheResultOfTheAskedAngle()
{
    // ScriptedDialogs records message boxes in shown instead of displaying them; app.Boxes routes
    // the form's boxes there, and boxes is declared first so it outlives entry.
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    TForm9 entry(app);
    // With both results set to "old", the checks show that OK writes only the result named by the
    // label.
    entry.EnteredLatitude = QStringLiteral("old");
    entry.EnteredLongitude = QStringLiteral("old");

    entry.Present(QStringLiteral("Neuer Beobachtungsort"), QStringLiteral("Breitengrad:"), std::nullopt);
    QTest::keyClicks(entry.Edit1, QStringLiteral("51"));
    QTest::keyClicks(entry.Edit2, QStringLiteral("30"));
    QTest::keyClicks(entry.Edit3, QStringLiteral("0"));
    entry.Button1->click();
    QCOMPARE(entry.EnteredLatitude, QStringLiteral("51,5"));
    QCOMPARE(entry.EnteredLongitude, QStringLiteral("old"));
    QVERIFY(!entry.isVisible());

    entry.Present(QStringLiteral("Neuer Beobachtungsort"), QStringLiteral("Längengrad:"), std::nullopt);
    // The minutes and seconds are cleared, so only the degrees remain and "-7" is stored as typed.
    entry.Edit1->setText(QStringLiteral("-7"));
    entry.Edit2->clear();
    entry.Edit3->clear();
    // Enter in an edit is "OK".
    QTest::keyClick(entry.Edit1, Qt::Key_Return);
    QCOMPARE(entry.EnteredLongitude, QStringLiteral("-7"));
    QCOMPARE(entry.EnteredLatitude, QStringLiteral("51,5"));
    QVERIFY(!entry.isVisible());
    // Neither valid OK showed a message box.
    QVERIFY(boxes.shown.isEmpty());

    // Field lengths: 4 characters of degrees, 2 of minutes and seconds.
    QCOMPARE(entry.Edit1->maxLength(), 4);
    QCOMPARE(entry.Edit2->maxLength(), 2);
    QCOMPARE(entry.Edit3->maxLength(), 2);
}

void TestUnit9::okWithABadNumberKeepsTheEntryOpen()
{
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    TForm9 entry(app);
    entry.EnteredLatitude = QStringLiteral("12");
    entry.Present(QStringLiteral("Neuer Beobachtungsort"), QStringLiteral("Breitengrad:"), std::nullopt);
    entry.Edit1->setText(QStringLiteral("51"));
    // "3x" is not a whole number, so OK fails at the minutes.
    entry.Edit2->setText(QStringLiteral("3x"));
    entry.Button1->click();

    QVERIFY(entry.isVisible());
    QCOMPARE(entry.Edit2->text(), QStringLiteral("3x"));
    // The earlier "12" is gone: a failed OK leaves the result empty, not at its old value.
    QVERIFY(entry.EnteredLatitude.isEmpty());
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    // The box adds a full stop to the error's message, which composeAngleErrors shows without one.
    QCOMPARE(boxes.shown[0].text, QStringLiteral("'3x' ist kein gültiger Integerwert."));
    QCOMPARE(boxes.shown[0].icon, Dialogs::Icon::Error);

    // Corrected, the same entry finishes.
    entry.Edit2->setText(QStringLiteral("30"));
    entry.Button1->click();
    QVERIFY(!entry.isVisible());
    // 51 + 30/60 gives 51,5 once the minutes are corrected.
    QCOMPARE(entry.EnteredLatitude, QStringLiteral("51,5"));
}

void TestUnit9::cancelAndCloseButtonEmptyTheResult_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("viaCloseButton");
    // The four rows cross both ways of cancelling with both labels.
    QTest::newRow("Abbrechen, latitude") << "Breitengrad:" << false;
    QTest::newRow("Abbrechen, longitude") << "Längengrad:" << false;
    QTest::newRow("close button, latitude") << "Breitengrad:" << true;
    QTest::newRow("close button, longitude") << "Längengrad:" << true;
}

void TestUnit9::cancelAndCloseButtonEmptyTheResult()
{
    QFETCH(QString, label);
    QFETCH(bool, viaCloseButton);
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    TForm9 entry(app);
    // Both results are preset, so the checks show that only the result for the asked angle is
    // emptied.
    entry.EnteredLatitude = QStringLiteral("50");
    entry.EnteredLongitude = QStringLiteral("6");
    entry.Present(QStringLiteral("Neuer Beobachtungsort"), label, std::nullopt);
    // A typed value is discarded, not merely an empty field.
    entry.Edit1->setText(QStringLiteral("12"));

    // The nested wait runs until the entry is hidden from inside the loop.
    bool answered = false;
    // With a delay of 0, the lambda runs only when the event loop inside WaitUntilHidden processes
    // events; without it that wait would never end. entry.close() acts as the title bar's close
    // button.
    QTimer::singleShot(0, &entry, [&] {
        answered = true;
        if (viaCloseButton)
            entry.close();
        else
            entry.Button2->click();
    });
    entry.WaitUntilHidden();
    // Proves that the hide came from inside the nested wait.
    QVERIFY(answered);
    QVERIFY(!entry.isVisible());
    const bool latitude = label == QStringLiteral("Breitengrad:");
    QCOMPARE(entry.EnteredLatitude, latitude ? QString() : QStringLiteral("50"));
    QCOMPARE(entry.EnteredLongitude, latitude ? QStringLiteral("6") : QString());
    QVERIFY(boxes.shown.isEmpty());

    // Waiting for a hidden entry returns at once.
    entry.WaitUntilHidden();
}

void TestUnit9::formCreateCentresOnTheScreen()
{
    ScriptedDialogs boxes;
    AppState app;
    app.Boxes = &boxes;
    TForm9 entry(app);
    // The size as constructed, before FormCreate moves the form.
    QCOMPARE(entry.size(), QSize(268, 100));
    entry.FormCreate();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centred on the primary screen's full geometry with integer halves; for example, a 1920-wide
    // screen and a 276-wide frame give 0 + (1920 - 276) / 2 = 822.
    QCOMPARE(entry.frameGeometry().left(), screen.left() + (screen.width() - entry.frameGeometry().width()) / 2);
    QCOMPARE(entry.frameGeometry().top(), screen.top() + (screen.height() - entry.frameGeometry().height()) / 2);
    QVERIFY(boxes.shown.isEmpty());
}

QTEST_MAIN(TestUnit9)
#include "test_unit9.moc"
