// The shadow-height panel: Edit1Change on every change of the entry.
//
//   empty          -> Label26, 27, 34, 35, 1 emptied
//   0 < t <= 5     -> note for the context; height, deviation and terminator
//                     shift of ShadowHeight(t, latitude, longitude) for the
//                     selected formation and the observation context
//   otherwise      -> nothing changes
//   not a number   -> the conversion error box; nothing changes
//
// Expected results: the engine's own composition (ComputeShadowGeometry,
// ShadowHeight, MakeHeightPanelResult) for the fixture's coordinates, which
// the window must reproduce from its entry and selection; the note texts are
// written out by hand.
#include "ui/AppStyle.h"
#include "engine/Rechn.h"
#include "app/ReportTexts.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Unit1.h"
#include "tests/ui/Unit1Fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QTest>

using namespace Unit1Fixture;

namespace {

struct Shown {
    QString height, deviation, shift, note1, note2;
    bool operator==(const Shown&) const = default;
};

char* toString(const Shown& s)
{
    return QTest::toString(QStringList{s.height, s.deviation, s.shift, s.note1, s.note2}.join(QStringLiteral(" | ")));
}

Shown Panel(const TForm1& form)
{
    return {form.Label35->text(), form.Label34->text(), form.Label1->text(), form.Label26->text(), form.Label27->text()};
}

const QString Note1 = QStringLiteral("(Messung am 7. 3. 2004 um 9:05 Uhr");
const QString Note2 = QStringLiteral(" MEZ  in Aachen)");

Shown Expected(const AppState& app, double t, const char* latitude, const char* longitude, const char* height)
{
    const Rechn::ShadowGeometry geometry = Rechn::ComputeShadowGeometry(app.Observation.Context());
    const Rechn::ShadowHeightResult result =
        Rechn::ShadowHeight(t, Rechn::TextToFloat(latitude), Rechn::TextToFloat(longitude), geometry);
    const App::HeightPanelResult texts = App::MakeHeightPanelResult(result, height);
    return {QString::fromStdString(texts.HeightText), QString::fromStdString(texts.DeviationText),
            QString::fromStdString(texts.TerminatorShiftText), Note1, Note2};
}

// Kopernikus (9,62 / -20,08, 3760 m in the fixture catalogue) chosen in the list.
void ChooseKopernikus(TForm1& form)
{
    form.ComboBox1->lineEdit()->setText(QStringLiteral("Kopernikus"));
    form.ComboBox1Change();
}

Shown KopernikusExpected(const AppState& app, double t) { return Expected(app, t, "9,62", "-20,08", "3760"); }

void Type(QLineEdit* edit, const char* text) { QTest::keyClicks(edit, QString::fromLatin1(text)); }

// Kopernikus chosen and a shadow time of 2 s typed; the panel's texts for it.
Shown TypeTwoSecondsForKopernikus(MainWindowOnFolder& f)
{
    ChooseKopernikus(*f.form);
    Type(f.form->Edit1, "2");
    return KopernikusExpected(f.app, 2);
}

} // namespace

class TestUnit1Height : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyApplicationStyle(*qApp); }
    void typingComputesInsideTheInterval();
    void deviationAgainstTheCataloguedHeight_data();
    void deviationAgainstTheCataloguedHeight();
    void pointInsteadOfCommaShowsTheConversionError();
    void badFormationCoordinateFailsAfterTheNote();
    void entryTakesAtMostFiveCharacters();
    void untrustworthyHeightsSaySoInTheStatusBar();
};

void TestUnit1Height::typingComputesInsideTheInterval()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    ChooseKopernikus(form);
    QVERIFY(!form.GroupBox2->isHidden());
    const Shown empty;
    const Shown forHalf = KopernikusExpected(f.app, 0.5);
    const Shown forFive = KopernikusExpected(f.app, 5);
    QVERIFY(forHalf.height != forFive.height); // the entry's value reaches the computation

    Type(form.Edit1, "0");
    QCOMPARE(Panel(form), empty); // 0 is outside the interval
    Type(form.Edit1, ",5");
    QCOMPARE(Panel(form), forHalf);
    QVERIFY(form.Label35->text().endsWith(QLatin1Char('m')));
    QVERIFY(form.Label34->text().endsWith(QLatin1Char('%')));

    form.Edit1->clear();
    QCOMPARE(Panel(form), empty); // emptying empties all five labels
    Type(form.Edit1, "5");
    QCOMPARE(Panel(form), forFive); // 5 belongs to the interval
    Type(form.Edit1, ",1");
    QCOMPARE(form.Edit1->text(), QStringLiteral("5,1"));
    QCOMPARE(Panel(form), forFive); // 5,1 leaves the result for 5 on show

    form.Edit1->clear();
    Type(form.Edit1, "6");
    QCOMPARE(Panel(form), empty);
    QVERIFY(f.boxes.shown.isEmpty());

    // Computed for the context of the moment: a new time shows in the note.
    form.Edit1->clear();
    {
        Rechn::ObservationContext changed = f.app.Observation.Context();
        changed.Hour = 21;
        changed.Minute = 17;
        f.app.Observation.SetContext(changed);
    }
    Type(form.Edit1, "5");
    QCOMPARE(form.Label26->text(), QStringLiteral("(Messung am 7. 3. 2004 um 21:17 Uhr"));
    QCOMPARE(form.Label35->text(), KopernikusExpected(f.app, 5).height);
}

void TestUnit1Height::deviationAgainstTheCataloguedHeight_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("latitude");
    QTest::addColumn<QByteArray>("longitude");
    QTest::addColumn<QByteArray>("height");
    QTest::newRow("whole height") << "Eratosthenes" << QByteArray("14,47") << QByteArray("-11,32") << QByteArray("3600");
    QTest::newRow("height with a unit: - - -") << "Mons Rümker" << QByteArray("40,8") << QByteArray("-58,1")
                                               << QByteArray("1300 m");
    QTest::newRow("user formation") << "Kopernikus#2" << QByteArray("-10,5") << QByteArray("20") << QByteArray("500");
}

void TestUnit1Height::deviationAgainstTheCataloguedHeight()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, latitude);
    QFETCH(QByteArray, longitude);
    QFETCH(QByteArray, height);

    MainWindowOnFolder f;
    TForm1& form = *f.form;
    if (name == QStringLiteral("Kopernikus#2")) {
        form.MoonImageMouseOver(265, 265); // the user's record has no name of its own
        form.Cursor1Click();
    } else {
        form.ComboBox1->lineEdit()->setText(name);
        form.ComboBox1Change();
    }
    QVERIFY(!form.GroupBox2->isHidden());
    Type(form.Edit1, "2,5");
    const Shown expected = Expected(f.app, 2.5, latitude.constData(), longitude.constData(), height.constData());
    QCOMPARE(Panel(form), expected);
    if (height == "1300 m")
        QCOMPARE(form.Label34->text(), QStringLiteral("- - -"));
}

void TestUnit1Height::pointInsteadOfCommaShowsTheConversionError()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    const Shown forTwo = TypeTwoSecondsForKopernikus(f);
    QCOMPARE(Panel(form), forTwo);

    Type(form.Edit1, ".5");
    QCOMPARE(f.boxes.messageTexts(), (QStringList{QStringLiteral("'2.' ist kein gültiger Gleitkommawert."),
                                                  QStringLiteral("'2.5' ist kein gültiger Gleitkommawert.")}));
    for (const ScriptedDialogs::Shown& box : f.boxes.shown) {
        QCOMPARE(box.caption, QStringLiteral("Vorla-Nusk"));
        QCOMPARE(box.icon, Dialogs::Icon::Error);
    }
    QCOMPARE(Panel(form), forTwo);
}

void TestUnit1Height::badFormationCoordinateFailsAfterTheNote()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    const Shown forTwo = TypeTwoSecondsForKopernikus(f);
    QCOMPARE(Panel(form), forTwo);

    // The selected record's longitude is no German number; the time moved on.
    {
        Rechn::ObservationContext changed = f.app.Observation.Context();
        changed.Minute = 7;
        f.app.Observation.SetContext(changed);
    }
    // The panel follows the new time at once.
    const Shown followed = KopernikusExpected(f.app, 2);
    QVERIFY(followed.height != forTwo.height);
    QCOMPARE(form.Label35->text(), followed.height);
    QCOMPARE(form.Label26->text(), QStringLiteral("(Messung am 7. 3. 2004 um 9:07 Uhr"));
    DataFiles::FormationRecord broken = *f.app.Observation.Selection();
    broken.SelenographicLongitude = "-20.08";
    f.app.Observation.Select(broken);
    Type(form.Edit1, ",");
    QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("'-20.08' ist kein gültiger Gleitkommawert.")});
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Error);
    // The note is written before the failure, the results stay.
    QCOMPARE(form.Label26->text(), QStringLiteral("(Messung am 7. 3. 2004 um 9:07 Uhr"));
    QCOMPARE(form.Label35->text(), followed.height);
    QCOMPARE(form.Label34->text(), followed.deviation);
    QCOMPARE(form.Label1->text(), followed.shift);
}

void TestUnit1Height::entryTakesAtMostFiveCharacters()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    QCOMPARE(form.Edit1->maxLength(), 5);
    ChooseKopernikus(form);
    Type(form.Edit1, "1,23456");
    QCOMPARE(form.Edit1->text(), QStringLiteral("1,234"));
    QCOMPARE(form.Label35->text(), KopernikusExpected(f.app, 1.234).height);
}

// A height computed while the Moon is below the horizon, or for a formation
// far from the terminator, brings a note into the status bar's hint part;
// the panel's labels stay as they are.
void TestUnit1Height::untrustworthyHeightsSaySoInTheStatusBar()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    ChooseKopernikus(form);
    // 7 March 2004, 9:05 MEZ: the Moon, full the night before, has set in Aachen.
    Type(form.Edit1, "5");
    QCOMPARE(form.StatusBar1->currentMessage(), QStringLiteral("Mond unter dem Horizont: Messung nicht möglich"));
    QCOMPARE(Panel(form), KopernikusExpected(f.app, 5));

    // 21:17 the same day: the Moon is up, but a day after full Moon the Sun
    // stands high over Kopernikus.
    form.Edit1->clear();
    form.StatusBar1->clearMessage();
    {
        Rechn::ObservationContext changed = f.app.Observation.Context();
        changed.Hour = 21;
        changed.Minute = 17;
        f.app.Observation.SetContext(changed);
    }
    Type(form.Edit1, "5");
    QCOMPARE(form.StatusBar1->currentMessage(),
             QStringLiteral("Objekt mehr als 20° vom Terminator entfernt: Höhe unsicher"));
}

QTEST_MAIN(TestUnit1Height)
#include "test_unit1_height.moc"
