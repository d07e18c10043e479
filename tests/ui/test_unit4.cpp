// The time dialog TForm4: filling from the observation context, the
// validation table of "Ok" (calendar with the Gregorian leap rule, time of
// day, the "07" minute rule, conversion errors in field order) and
// "Abbrechen".
//
//   FormCreate   centre over the main window, edits from the context
//   Button1Click valid: context written, hidden, main window enabled,
//                ComboBox1Change; invalid: "Eingabefehler" box, stays open
//   Button2Click edits refilled, hidden, main window enabled, no refresh
#include "ui/AppStyle.h"
#include "tests/ui/ScriptedDialogs.h"
#include "tests/common/TestContexts.h"
#include "ui/Unit4.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// 5 March 2004, 21:07 MEZ.
Rechn::ObservationContext MarchContext() { return TestContexts::Aachen(5, 3, 2004, 21, 7); }

// Each test builds its own Fixture. Members are constructed in declaration order, so app and
// mainWindow exist before form, which is constructed from both. They are destroyed in reverse
// order, so form goes first.
struct Fixture {
    ScriptedDialogs boxes;
    AppState app;
    QWidget mainWindow;
    // Incremented by the observation subscription. An accepted "Ok" must leave it at exactly 1; a
    // refused entry or a cancel must leave it at 0.
    int refreshes = 0;
    TForm4 form;

    Fixture()
        : form(app, &mainWindow)
    {
        // Boxes are installed before any click, so every message box the dialog raises is recorded
        // in boxes.shown, where the tests count and inspect it.
        app.Boxes = &boxes;
        // The context is set after the form is built. The edits only receive it when FormCreate
        // runs in open().
        app.Observation.SetContext(MarchContext());
        app.Observation.Subscribe([this](unsigned) { ++refreshes; });
        // FormCreate centres the dialog over this 625 x 475 window at (100, 80).
        mainWindow.setGeometry(100, 80, 625, 475);
    }

    // The main window's opening of the dialog.
    void open()
    {
        // The steps follow the main window's own sequence: disable it, show the dialog, then
        // FormCreate. "Ok" and "Abbrechen" are expected to enable it again.
        mainWindow.setEnabled(false);
        form.show();
        form.FormCreate();
    }

    QStringList edits() const
    {
        // The fields are in the order day, month, year, hour, minute, which is the order of the
        // "entry" column in validation_data.
        return {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit4->text(), form.Edit5->text()};
    }

    void type(const QStringList& texts)
    {
        // texts must hold at least five entries, given in the same field order as edits().
        QLineEdit* fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5};
        for (int i = 0; i < 5; ++i)
            fields[i]->setText(texts[i]);
    }
};

// Only the date and time are compared. Place name and coordinates are ignored.
bool SameTime(const Rechn::ObservationContext& a, const Rechn::ObservationContext& b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Hour == b.Hour && a.Minute == b.Minute;
}

} // namespace

class TestUnit4 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formCreateFillsAndCentres();
    void validation_data();
    void validation();
    void cancelRefillsFromTheContext();
    void enterPressesTheFocusedButton();
};

void TestUnit4::initTestCase()
{
    ApplyApplicationStyle(*qApp);
}

void TestUnit4::formCreateFillsAndCentres()
{
    Fixture f;
    f.open();
    // With the application style applied in initTestCase, the dialog must measure 240 x 153.
    QCOMPARE(f.form.size(), QSize(240, 153));
    QCOMPARE(f.form.windowTitle(), QStringLiteral("Beobachtungszeit"));
    QCOMPARE(f.edits(), (QStringList{"5", "3", "2004", "21", "07"}));
    // Centred by the outer sizes (the window frame included).
    const QRect main = f.mainWindow.frameGeometry();
    const QRect own = f.form.frameGeometry();
    // Integer halving of the outer sizes. For outer widths of 625 and 240, the dialog's left edge
    // lies (625 - 240) / 2 = 192 pixels right of the main window's left edge.
    QCOMPARE(own.topLeft(), QPoint(main.left() + (main.width() - own.width()) / 2,
                                   main.top() + (main.height() - own.height()) / 2));
    // Truncation in the halving can leave the two centres one pixel apart, so the horizontal check
    // allows a difference of 1.
    QVERIFY(qAbs(own.center().x() - main.center().x()) <= 1);
    for (QLineEdit* edit : {f.form.Edit1, f.form.Edit2, f.form.Edit3, f.form.Edit4, f.form.Edit5})
        QVERIFY(!edit->hasFrame());
    // The year field takes at most four characters and the minute field at most two.
    QCOMPARE(f.form.Edit3->maxLength(), 4);
    QCOMPARE(f.form.Edit5->maxLength(), 2);

    {
        // The context is changed while the dialog stays open. A second FormCreate must overwrite
        // the edits from the new context.
        Rechn::ObservationContext changed = f.app.Observation.Context();
        changed.Minute = 10;
        changed.Hour = 0;
        f.app.Observation.SetContext(changed);
    }
    f.form.FormCreate();
    QCOMPARE(f.edits(), (QStringList{"5", "3", "2004", "0", "10"}));
    // Filling the edits must never raise a message box.
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestUnit4::validation_data()
{
    QTest::addColumn<QStringList>("entry");   // day, month, year, hour, minute
    QTest::addColumn<QList<int>>("stored");   // the context afterwards; empty: refused
    QTest::addColumn<QString>("error");       // conversion error box text, if any
    // An empty error marks rows where no conversion box is expected. For such rows, validation()
    // expects the "Eingabefehler" date/time box.
    const QString noError;

    const auto valid = [&](const char* name, QStringList entry, QList<int> stored) {
        QTest::newRow(name) << entry << stored << noError;
    };
    const auto refused = [&](const char* name, QStringList entry) {
        QTest::newRow(name) << entry << QList<int>{} << noError;
    };
    const auto failing = [&](const char* name, QStringList entry, const char* error) {
        QTest::newRow(name) << entry << QList<int>{} << QString::fromUtf8(error);
    };

    // Gregorian leap rule: 2000 is divisible by 400 and is a leap year. 1900, divisible by 100 but
    // not by 400, is not, so 29.2.1900 is refused.
    valid("29.2.2000 (divisible by 400)", {"29", "2", "2000", "12", "30"}, {29, 2, 2000, 12, 30});
    valid("29.2.2024", {"29", "2", "2024", "0", "0"}, {29, 2, 2024, 0, 0});
    refused("29.2.1900 (divisible by 100)", {"29", "2", "1900", "12", "30"});
    refused("29.2.2023", {"29", "2", "2023", "12", "30"});
    refused("30.2.2024", {"30", "2", "2024", "12", "30"});
    valid("28.2.2023", {"28", "2", "2023", "12", "30"}, {28, 2, 2023, 12, 30});
    refused("31.4.", {"31", "4", "2024", "12", "30"});
    refused("31.6.", {"31", "6", "2024", "12", "30"});
    refused("31.9.", {"31", "9", "2024", "12", "30"});
    refused("31.11.", {"31", "11", "2024", "12", "30"});
    valid("30.4.", {"30", "4", "2024", "12", "30"}, {30, 4, 2024, 12, 30});
    valid("31.7.", {"31", "7", "2024", "12", "30"}, {31, 7, 2024, 12, 30});
    // Both ends of every range are accepted: year 1 to 9999, hour 0 to 23, minute 0 to 59.
    valid("31.12.9999 23:59", {"31", "12", "9999", "23", "59"}, {31, 12, 9999, 23, 59});
    valid("1.1.1 0:00", {"1", "1", "1", "0", "00"}, {1, 1, 1, 0, 0});
    refused("day 0", {"0", "1", "2024", "12", "30"});
    refused("month 0", {"1", "0", "2024", "12", "30"});
    refused("month 13", {"1", "13", "2024", "12", "30"});
    refused("year 0", {"1", "1", "0", "12", "30"});
    refused("hour 24", {"1", "1", "2024", "24", "30"});
    refused("minute 60", {"1", "1", "2024", "12", "60"});
    refused("negative hour", {"1", "1", "2024", "-1", "30"});
    // The "07" minute rule: "07", "7" and "00" are all read as plain numbers.
    valid("minute 07", {"1", "1", "2024", "12", "07"}, {1, 1, 2024, 12, 7});
    valid("minute 7", {"1", "1", "2024", "12", "7"}, {1, 1, 2024, 12, 7});
    valid("minute 00", {"1", "1", "2024", "12", "00"}, {1, 1, 2024, 12, 0});
    // Leading zeros in the other fields parse as decimal too, so "0999" becomes year 999.
    valid("leading zeros elsewhere", {"09", "03", "0999", "08", "59"}, {9, 3, 999, 8, 59});

    // The box names the first text that fails conversion. Later rows pin down the order: month
    // before day, year before day in February, and hour still read after an out-of-range month.
    failing("day not a number", {"x", "1", "2024", "12", "30"}, "'x' ist kein gültiger Integerwert.");
    failing("empty minute", {"1", "1", "2024", "12", ""}, "'' ist kein gültiger Integerwert.");
    // For "0x" only the second character appears in the message.
    failing("minute 0x: only the second character", {"1", "1", "2024", "12", "0x"},
            "'x' ist kein gültiger Integerwert.");
    failing("month before day", {"x", "y", "2024", "12", "30"}, "'y' ist kein gültiger Integerwert.");
    failing("February reads the year before the day", {"x", "2", "z", "12", "30"},
            "'z' ist kein gültiger Integerwert.");
    failing("later fields converted after a bad month", {"1", "13", "2024", "ab", "30"},
            "'ab' ist kein gültiger Integerwert.");
    // The day is not read for an invalid month: the date is refused instead.
    refused("day unread for month 13", {"x", "13", "2024", "12", "30"});
    failing("decimal comma", {"1", "1", "2024", "1,", "30"}, "'1,' ist kein gültiger Integerwert.");
}

void TestUnit4::validation()
{
    QFETCH(QStringList, entry);
    QFETCH(QList<int>, stored);
    QFETCH(QString, error);

    Fixture f;
    f.open();
    f.type(entry);
    // The click runs the "Ok" handler synchronously, so its effects can be checked directly
    // afterwards.
    f.form.Button1->click();

    // A non-empty stored list means the entry must be accepted.
    if (!stored.isEmpty()) {
        const Rechn::ObservationContext& c = f.app.Observation.Context();
        QCOMPARE((QList<int>{c.Day, c.Month, c.Year, c.Hour, c.Minute}), stored);
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(!f.form.isVisible());
        QVERIFY(f.mainWindow.isEnabled());
        // Exactly one refresh notification, from the single context write that "Ok" performs.
        QCOMPARE(f.refreshes, 1);
        return;
    }

    // Refused path: the context keeps its March values, the dialog stays open, the main window
    // stays disabled, and the typed text is left untouched.
    QVERIFY(SameTime(f.app.Observation.Context(), MarchContext()));
    QVERIFY(f.form.isVisible());
    QVERIFY(!f.mainWindow.isEnabled());
    QCOMPARE(f.refreshes, 0);
    QCOMPARE(f.edits(), entry);
    QCOMPARE(f.boxes.shown.size(), 1);
    const ScriptedDialogs::Shown& box = f.boxes.shown[0];
    QCOMPARE(box.icon, Dialogs::Icon::Error);
    QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
    // The empty and non-empty error cases use different captions. A conversion error carries the
    // program's own caption together with the exact message text.
    if (error.isEmpty()) {
        QCOMPARE(box.caption, QStringLiteral("Eingabefehler"));
        QCOMPARE(box.text, QStringLiteral("Das angegebene Datum oder die angegebene Uhrzeit ist ungültig!"));
    } else {
        QCOMPARE(box.caption, QStringLiteral("Vorla-Nusk"));
        QCOMPARE(box.text, error);
    }
}

void TestUnit4::cancelRefillsFromTheContext()
{
    Fixture f;
    f.open();
    f.type({"1", "1", "1999", "3", "4"});
    // "Abbrechen" discards the typed values and refills the edits from the context, which still
    // holds 5.3.2004 21:07.
    f.form.Button2->click();
    QVERIFY(!f.form.isVisible());
    QVERIFY(f.mainWindow.isEnabled());
    QCOMPARE(f.refreshes, 0);
    QVERIFY(SameTime(f.app.Observation.Context(), MarchContext()));
    QCOMPARE(f.edits(), (QStringList{"5", "3", "2004", "21", "07"}));

    // An accepted minute of 7 shows as 07 at the next opening.
    f.open();
    // A minute typed as "7" is stored as 7, and the next FormCreate displays it as "07".
    f.type({"6", "3", "2004", "22", "7"});
    f.form.Button1->click();
    QCOMPARE(f.refreshes, 1);
    f.open();
    QCOMPARE(f.edits(), (QStringList{"6", "3", "2004", "22", "07"}));
    QVERIFY(f.boxes.shown.isEmpty());

    // A close from the window manager cancels like "Abbrechen".
    f.type({"1", "1", "1999", "3", "4"});
    // A window-manager close behaves like "Abbrechen": no refresh, and the edits are refilled with
    // the stored 22:07 context.
    f.form.close();
    QVERIFY(!f.form.isVisible());
    QVERIFY(f.mainWindow.isEnabled());
    QCOMPARE(f.refreshes, 1);
    QCOMPARE(f.edits(), (QStringList{"6", "3", "2004", "22", "07"}));
}

// Enter on a focused button presses it (as Space does); Enter in an edit
// presses nothing.
void TestUnit4::enterPressesTheFocusedButton()
{
    // Return and Enter both run through the whole sequence, each with a fresh Fixture.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        Fixture f;
        f.open();
        f.form.activateWindow();
        // Key clicks only reach the focused widget once the dialog window is active.
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.form.Edit3->setText(QStringLiteral("2030"));
        f.form.Edit3->setFocus(Qt::TabFocusReason);
        // Enter inside an edit must not trigger "Ok": the dialog stays visible and 2030 is not yet
        // stored.
        QTest::keyClick(f.form.Edit3, key);
        QVERIFY(f.form.isVisible());

        f.form.Button1->setFocus(Qt::TabFocusReason);
        // Enter on the focused "Ok" button accepts the 2030 typed into Edit3 earlier.
        QTest::keyClick(f.form.Button1, key);
        QVERIFY(!f.form.isVisible()); // "Ok"
        QCOMPARE(f.app.Observation.Context().Year, 2030);
        QCOMPARE(f.refreshes, 1);

        f.open();
        f.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.form.Edit3->setText(QStringLiteral("1999"));
        f.form.Button2->setFocus(Qt::TabFocusReason);
        // Enter on the focused "Abbrechen" button drops the typed 1999, so the year stays 2030 and
        // no further refresh occurs.
        QTest::keyClick(f.form.Button2, key);
        QVERIFY(!f.form.isVisible()); // "Abbrechen"
        QCOMPARE(f.app.Observation.Context().Year, 2030);
        QCOMPARE(f.refreshes, 1);
    }
}

QTEST_MAIN(TestUnit4)
#include "test_unit4.moc"
