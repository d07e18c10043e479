// The place dialog TForm3 with its angle entry TForm9 on a fixture folder
// (vorla.ini and places.dat written by the test, Windows-1252, CR LF).
//
//   FormCreate   Load: centre, list sorted without regard to case, current
//                place from vorla.ini into the context, truncated angles
//   ListBox1Click Select: the place in the frame, rounded angles
//   Button1Click Accept: context and vorla.ini (texts unchanged), refresh
//   Button2Click Cancel: Load again, hide, main window enabled
//   Button5Click new place; Button4Click edit place; Button3Click remove
//
// The angle entry runs a nested event loop; EntryScript answers it from
// inside that loop (a zero timer started when the entry is shown) and
// records what each request showed.
#include "ui/AppStyle.h"
#include "data/Cp1252.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Unit3.h"
#include "ui/Unit9.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>

namespace {

// One answer to the angle entry: the three edits (nothing: leave them as
// shown) and the button.
struct EntryAnswer {
    // Ok clicks Button1, Cancel clicks Button2, and CloseButton closes the entry window directly,
    // as the title bar's close button would.
    enum class Action { Ok, Cancel, CloseButton };
    // When empty, answerNext leaves the edits as the entry pre-filled them. When set, it must hold
    // exactly three strings, because answerNext reads indices 0, 1 and 2.
    std::optional<QStringList> edits;
    Action action = Action::Ok;
};

// Omitted minutes and seconds become empty strings, so Type("90") types "90", "", "" and then
// presses OK.
EntryAnswer Type(const QString& degrees, const QString& minutes = {}, const QString& seconds = {})
{
    return {QStringList{degrees, minutes, seconds}, EntryAnswer::Action::Ok};
}
// KeepShown presses OK on whatever the entry pre-filled. The edit tests use it to accept the
// stored angles unchanged.
const EntryAnswer KeepShown{std::nullopt, EntryAnswer::Action::Ok};
const EntryAnswer Cancel{std::nullopt, EntryAnswer::Action::Cancel};
const EntryAnswer CloseButton{std::nullopt, EntryAnswer::Action::CloseButton};

// What the entry showed when it was asked.
struct EntryRequest {
    QString caption;
    QString label;
    QStringList edits;
    // Recorded so the tests can check that the place dialog is disabled while the entry is shown.
    bool placeDialogEnabled = true;
};

// Answers the angle entry by watching its Show events. Each show schedules answerNext on a zero
// timer, so the answer runs inside the entry's own nested event loop once it is visible, instead
// of blocking before the loop starts.
class EntryScript : public QObject {
public:
    EntryScript(TForm9& entry, QWidget& placeDialog)
        : entry_(entry)
        , placeDialog_(placeDialog)
    {
        entry.installEventFilter(this);
    }

    // Consumed from the front, one per request. A failed OK that keeps the entry open uses up a
    // further answer.
    std::deque<EntryAnswer> answers;
    QList<EntryRequest> requests;
    int unexpected = 0; // requests without an answer (cancelled)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the Show event reach the entry normally; the filter only observes.
        if (watched == &entry_ && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { answerNext(); });
        return false;
    }

private:
    void answerNext()
    {
        // The entry may have been hidden between scheduling and the timer firing; then there is
        // nothing to answer.
        if (!entry_.isVisible())
            return;
        // Recorded before any edit is changed, so the request shows what the entry itself
        // pre-filled, for example the rejected values after a failed OK.
        requests.append({entry_.windowTitle(), entry_.Label1->text(),
                         {entry_.Edit1->text(), entry_.Edit2->text(), entry_.Edit3->text()},
                         placeDialog_.isEnabled()});
        // With no answer left, the request is counted and cancelled so the nested loop ends
        // instead of hanging the test.
        if (answers.empty()) {
            ++unexpected;
            entry_.Button2->click();
            return;
        }
        // Copied before pop_front, because a reference to the front element would dangle after the
        // pop.
        const EntryAnswer answer = answers.front();
        answers.pop_front();
        if (answer.edits) {
            entry_.Edit1->setText(answer.edits->at(0));
            entry_.Edit2->setText(answer.edits->at(1));
            entry_.Edit3->setText(answer.edits->at(2));
        }
        switch (answer.action) {
        case EntryAnswer::Action::Ok:
            entry_.Button1->click();
            break;
        case EntryAnswer::Action::Cancel:
            entry_.Button2->click();
            break;
        case EntryAnswer::Action::CloseButton:
            entry_.close();
            break;
        }
        // A failed OK leaves the entry open: answer again.
        if (entry_.isVisible())
            QTimer::singleShot(0, this, [this] { answerNext(); });
    }

    TForm9& entry_;
    QWidget& placeDialog_;
};

using Lines = QList<QByteArray>;

const Lines Settings{"Art", "Leipzig", "51,3333333333333", "12,3833333333333"};
// File order; "K\xF6ln" is Köln in Windows-1252, its latitude has a trailing
// zero that no reformatting would keep.
const Lines Places{"Leipzig",    "51,3333333333333", "12,3833333333333", "berlin", "52,52",   "13,405",
                   "K\xF6ln",    "50,93750",         "6,96",             "Sydney", "-33,87",  "151,21",
                   "Nullbreite", "-0,5",             "-78,5",            "Aachen", "50,7741", "6,0833"};

// Members are built in declaration order. The folder, boxes and app exist before entry and form
// take app, and script is built last because it refers to entry and form. Destruction runs in
// reverse.
struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs boxes;
    AppState app;
    QWidget mainWindow;
    int refreshes = 0; // the observation's changes since the last opening
    TForm9 entry;
    TForm3 form;
    EntryScript script;

    // The main window's geometry of 100, 80, 625 × 475 is the rectangle loadReadsTheCurrentPlace
    // expects the dialog to be centred on.
    explicit Fixture(const Lines& places = Places, const Lines& settings = Settings)
        : entry(app)
        , form(app, &mainWindow)
        , script(entry, form)
    {
        // Every notification from the observation counts, whatever its argument; open() sets the
        // count back to zero.
        app.Observation.Subscribe([this](unsigned) { ++refreshes; });
        app.Boxes = &boxes;
        // The form reads and writes vorla.ini and places.dat in this temporary folder.
        app.Folder = dir.path().toStdString();
        // The form uses this entry for angles; it is the same object the script watches.
        form.setAngleEntry(&entry);
        mainWindow.setGeometry(100, 80, 625, 475);
        // The files are written after construction but before any FormCreate, so nothing has been
        // read yet.
        write("vorla.ini", settings);
        write("places.dat", places);
    }

    // Every line, the last included, gets CR LF, which is the layout lines() expects.
    void write(const QString& name, const Lines& lines)
    {
        QFile file(dir.filePath(name));
        // QVERIFY in a helper returns only from write; the calling test carries on and fails later
        // on the file contents.
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const QByteArray& line : lines)
            file.write(line + "\r\n");
    }

    QByteArray bytes(const QString& name) const
    {
        QFile file(dir.filePath(name));
        // The "<missing>" marker keeps a removed file from comparing equal to expected empty
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The lines of a file written with CR LF after every line.
    Lines lines(const QString& name) const
    {
        // For example, "a\r\nb\r\n" splits into "a\r", "b\r" and "", which becomes "a", "b". Only
        // one trailing empty element is dropped, so the empty fifth line of a rewritten vorla.ini
        // stays, which is why accept compares only mid(0, 4).
        Lines result = bytes(name).split('\n');
        if (!result.isEmpty() && result.back().isEmpty())
            result.pop_back();
        for (QByteArray& line : result) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
        return result;
    }

    // The main window's opening of the dialog.
    void open()
    {
        // Disable, show, then Load, as the main window does. Resetting refreshes afterwards means
        // only changes made after the opening are counted.
        mainWindow.setEnabled(false);
        form.show();
        form.FormCreate();
        refreshes = 0;
    }

    QStringList listed() const
    {
        QStringList names;
        for (int row = 0; row < form.ListBox1->count(); ++row)
            names.append(form.ListBox1->item(row)->text());
        return names;
    }

    // Sets the current item programmatically. As the tests show, this reaches the form's selection
    // handling just as a click does. QVERIFY2 prints the name if it is not listed.
    void select(const QString& name)
    {
        const QList<QListWidgetItem*> items = form.ListBox1->findItems(name, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(name));
        form.ListBox1->setCurrentItem(items.front());
    }

    // Labels 4, 5 and 6 hold the name, latitude and longitude of the place in the frame.
    QStringList frame() const { return {form.Label4->text(), form.Label5->text(), form.Label6->text()}; }
};

// Both range texts are expected in boxes with the exclamation icon; other errors use the error
// icon.
const QString LatitudeRange =
    QStringLiteral("Beobachtungsorte auf der Erde haben alle eine geographische Breite zwischen -90° und +90°");
const QString LongitudeRange =
    QStringLiteral("Beobachtungsorte auf der Erde haben alle eine geographische Länge zwischen -180° und +180°");

// Truncation of 51,3333333333333: the fraction × 60 is 19.999999999998 minutes, which gives 19',
// and the remainder × 60 gives 59". The longitude gives 22' 59" the same way.
const QStringList LeipzigTruncated{"Leipzig", "51° 19' 59\"", "12° 22' 59\""};
// Sorting ignores case, so lowercase "berlin" falls between Aachen and Köln. Köln appears decoded
// from its Windows-1252 bytes.
const QStringList SortedNames{"Aachen", "berlin", "Köln", "Leipzig", "Nullbreite", "Sydney"};

} // namespace

// These declarations let QTest::addColumn and QFETCH carry these types.
Q_DECLARE_METATYPE(EntryAnswer)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Dialogs::Answer)

class TestUnit3 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadReadsTheCurrentPlace();
    void selectShowsThePlaceRounded();
    void focusAloneChoosesNothing();
    void enterPressesTheFocusedButton();
    void accept_data();
    void accept();
    void cancelRestoresTheCurrentPlace();
    void newPlace_data();
    void newPlace();
    void editPlace_data();
    void editPlace();
    void removePlace_data();
    void removePlace();
    void badCatalogueCoordinate();
    void missingSettingsFile();
};

void TestUnit3::initTestCase()
{
    // The application style is applied once, before any test runs.
    ApplyApplicationStyle(*qApp);
}

void TestUnit3::loadReadsTheCurrentPlace()
{
    // No show and no disabling of the main window here: only the start-up Load is exercised.
    Fixture f;
    // At start-up the hidden dialog loads the current place.
    f.form.FormCreate();
    QCOMPARE(f.app.Observation.Context().PlaceName, std::string("Leipzig"));
    QCOMPARE(f.app.Observation.Context().Latitude, 51.3333333333333);
    QCOMPARE(f.app.Observation.Context().Longitude, 12.3833333333333);
    QCOMPARE(f.form.CoordinateTexts().LatitudeText, std::string("51,3333333333333"));
    QCOMPARE(f.form.CoordinateTexts().LongitudeText, std::string("12,3833333333333"));
    QCOMPARE(f.listed(), SortedNames);
    QCOMPARE(f.frame(), LeipzigTruncated);
    QVERIFY(!f.form.Button3->isEnabled());
    QVERIFY(!f.form.Button4->isEnabled());
    // After Load no row is current, which is why remove and edit stay disabled.
    QCOMPARE(f.form.ListBox1->currentRow(), -1);
    // The expected position is x = 100 + (625 − 305) / 2 = 260 and y = 80 + (475 − 271) / 2 = 182.
    QCOMPARE(f.form.size(), QSize(305, 271));
    QCOMPARE(f.form.windowTitle(), QStringLiteral("Beobachtungsort"));
    QCOMPARE(f.form.pos(), QPoint(100 + (625 - 305) / 2, 80 + (475 - 271) / 2));
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestUnit3::selectShowsThePlaceRounded()
{
    Fixture f;
    f.open();
    const Rechn::ObservationContext before = f.app.Observation.Context();

    // A mouse click on the list selects.
    QListWidget* list = f.form.ListBox1;
    const QListWidgetItem* leipzig = list->findItems(QStringLiteral("Leipzig"), Qt::MatchExactly).front();
    // A real mouse click on the centre of the item's rectangle, sent to the viewport where the
    // list receives mouse input.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(leipzig).center());
    QCOMPARE(list->currentItem(), leipzig);
    // The same place as after Load, rounded: 51° 20' 0" where Load truncates to 51° 19' 59".
    QCOMPARE(f.frame(), (QStringList{"Leipzig", "51° 20' 0\"", "12° 23' 0\""}));
    QVERIFY(f.form.Button3->isEnabled());
    QVERIFY(f.form.Button4->isEnabled());

    f.select(QStringLiteral("Köln"));
    // Rounding of Köln: 0.9375 × 60 = 56.25, giving 56', and 0.25 × 60 = 15". For the longitude,
    // 0.96 × 60 = 57.6, giving 57', and 0.6 × 60 = 36".
    QCOMPARE(f.frame(), (QStringList{"Köln", "50° 56' 15\"", "6° 57' 36\""}));
    // The coordinate texts keep the file's spelling, trailing zero included, rather than a
    // reformatted number.
    QCOMPARE(f.form.CoordinateTexts().LatitudeText, std::string("50,93750"));
    QCOMPARE(f.form.CoordinateTexts().LongitudeText, std::string("6,96"));
    // The context changes only on "Ok".
    QCOMPARE(f.app.Observation.Context().PlaceName, before.PlaceName);
    QCOMPARE(f.app.Observation.Context().Latitude, before.Latitude);
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(f.form.isVisible());
}

// The dialog as the user meets it: shown and activated, the focus moves into
// the list (first in the tab order). That gives the list a current row, but
// no place is chosen: the frame keeps the current place, both catalogue
// buttons stay disabled, and Tab, Tab, Enter reaches and presses "Ok", which
// leaves vorla.ini byte for byte as it was. The same holds after a "neuer Ort"
// round trip whose angle entry was cancelled. (Later openings under a real
// window manager: tests/ui/walk/window_walk.sh.)
void TestUnit3::focusAloneChoosesNothing()
{
    Fixture f;
    const QByteArray settingsBefore = f.bytes("vorla.ini");
    // QVERIFY2 inside the lambda returns only from the lambda. Each failure message names the
    // moment it was checked.
    const auto checkNothingChosen = [&f](const char* when) {
        QVERIFY2(f.form.ListBox1->selectedItems().isEmpty(), when);
        QVERIFY2(!f.form.Button3->isEnabled(), when);
        QVERIFY2(!f.form.Button4->isEnabled(), when);
        QVERIFY2(f.frame() == LeipzigTruncated, when);
    };
    {
        f.open();
        f.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        // TabFocusReason makes the focus arrive as it does through the tab order.
        f.form.ListBox1->setFocus(Qt::TabFocusReason);
        // Focus can arrive asynchronously after activation, so the check waits and retries.
        QTRY_VERIFY(f.form.ListBox1->hasFocus());
        checkNothingChosen("after the list took the focus");

        // A new place whose latitude entry is cancelled: back in the dialog
        // the focus returns to the list.
        f.boxes.inputAnswers.push_back(QStringLiteral("Neustadt"));
        f.script.answers.push_back(Cancel);
        f.form.Button5->click();
        f.form.activateWindow(); // the entry is gone: the dialog is active again
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.form.ListBox1->setFocus(Qt::TabFocusReason);
        // Queued focus and activation events are delivered before the state is checked.
        QCoreApplication::processEvents();
        checkNothingChosen("after a cancelled new place");

        // From the list, two Tabs are expected to reach "Ok". On failure, the message names the
        // widget that actually holds the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == f.form.Button1,
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!f.form.isVisible());
        QCOMPARE(f.bytes("vorla.ini"), settingsBefore);
        QCOMPARE(f.app.Observation.Context().PlaceName, std::string("Leipzig"));
    }
    // "Ok" still produces one refresh, although the place and vorla.ini are unchanged.
    QCOMPARE(f.refreshes, 1);
}

// Enter on a focused button presses it, as Space does.
void TestUnit3::enterPressesTheFocusedButton()
{
    // Return and keypad Enter are both tried, each with a fresh fixture, because the dialog is
    // hidden after the first press.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        Fixture f;
        f.open();
        f.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.form.Button2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.form.Button2, key);
        QVERIFY(!f.form.isVisible()); // "Abbrechen"
        QVERIFY(f.mainWindow.isEnabled());
        QCOMPARE(f.refreshes, 0);
    }
}

void TestUnit3::accept_data()
{
    QTest::addColumn<QString>("selected"); // empty: accept without a selection
    QTest::addColumn<QString>("name");
    QTest::addColumn<Lines>("settings");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("selected place, texts written as they are")
        << "Köln" << "Köln" << Lines{"Art", "K\xF6ln", "50,93750", "6,96"} << 50.9375 << 6.96;
    QTest::newRow("no selection keeps the current place, vorla.ini untouched")
        << "" << "Leipzig" << Settings << 51.3333333333333 << 12.3833333333333;
}

void TestUnit3::accept()
{
    QFETCH(QString, selected);
    QFETCH(QString, name);
    QFETCH(Lines, settings);
    QFETCH(double, latitude);
    QFETCH(double, longitude);

    Fixture f;
    const QByteArray settingsBefore = f.bytes("vorla.ini");
    f.open();
    // An empty "selected" accepts without touching the list.
    if (!selected.isEmpty())
        f.select(selected);
    f.form.Button1->click();
    // Only without a selection is the file expected byte for byte unchanged; a selection rewrites
    // it.
    if (selected.isEmpty())
        QCOMPARE(f.bytes("vorla.ini"), settingsBefore);

    QVERIFY(f.boxes.shown.isEmpty());
    // vorla.ini: line 1 kept, the place in lines 2 to 4 (a rewrite adds an
    // empty fifth line).
    QCOMPARE(f.lines("vorla.ini").mid(0, 4), settings);
    QCOMPARE(f.app.Observation.Context().PlaceName, name.toStdString());
    QCOMPARE(f.app.Observation.Context().Latitude, latitude);
    QCOMPARE(f.app.Observation.Context().Longitude, longitude);
    QVERIFY(!f.form.isVisible());
    QVERIFY(f.mainWindow.isEnabled());
    QCOMPARE(f.refreshes, 1);

    // The next opening shows the new current place.
    f.open();
    QCOMPARE(f.form.Label4->text(), name);
}

void TestUnit3::cancelRestoresTheCurrentPlace()
{
    Fixture f;
    f.open();
    const QByteArray settings = f.bytes("vorla.ini");
    f.select(QStringLiteral("Sydney"));
    QCOMPARE(f.form.Label4->text(), QStringLiteral("Sydney"));

    // Cancel runs Load again: the frame returns to the truncated current place and no row stays
    // current.
    f.form.Button2->click();
    QVERIFY(!f.form.isVisible());
    QVERIFY(f.mainWindow.isEnabled());
    QCOMPARE(f.refreshes, 0);
    QCOMPARE(f.frame(), LeipzigTruncated);
    QCOMPARE(f.form.CoordinateTexts().LatitudeText, std::string("51,3333333333333"));
    QCOMPARE(f.form.ListBox1->currentRow(), -1);
    QVERIFY(!f.form.Button4->isEnabled());
    QCOMPARE(f.bytes("vorla.ini"), settings);
    QCOMPARE(f.app.Observation.Context().PlaceName, std::string("Leipzig"));
    QVERIFY(f.boxes.shown.isEmpty());

    // A close from the window manager (the dialog has no close button)
    // cancels too, so that the main window does not stay disabled.
    f.open();
    f.select(QStringLiteral("Sydney"));
    // close() stands in for a close request from the window manager.
    f.form.close();
    QVERIFY(!f.form.isVisible());
    QVERIFY(f.mainWindow.isEnabled());
    QCOMPARE(f.form.Label4->text(), QStringLiteral("Leipzig"));
    QCOMPARE(f.refreshes, 0);
}

void TestUnit3::newPlace_data()
{
    QTest::addColumn<std::optional<QString>>("name");   // the name box's answer
    QTest::addColumn<QList<EntryAnswer>>("answers");    // latitude, then longitude
    QTest::addColumn<QList<QStringList>>("shown");      // the edits at each request
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Lines>("stored");                   // the appended record; empty: none
    // What a fresh request shows: all three edits empty, even though newPlace sets Edit1 to "12"
    // first.
    const QStringList empty{"", "", ""};
    const QString neustadt = QStringLiteral("Neustadt an der Weinstraße");

    // 49° 21' = 49 + 21/60 = 49.35, and 8° 8' 24" = 8 + 8/60 + 24/3600 = 8.14. The literal "\xDF"
    // "e" is split so the hex escape does not absorb the "e"; \xDF is ß in Windows-1252.
    QTest::newRow("out-of-range latitude asked again with the rejected entry")
        << std::optional(neustadt) << QList<EntryAnswer>{Type("91", "0", "0"), Type("49", "21", "0"), Type("8", "8", "24")}
        << QList<QStringList>{empty, {"91", "0", "0"}, empty} << QStringList{LatitudeRange}
        << Lines{"Neustadt an der Weinstra\xDF" "e", "49,35", "8,14"};
    // Whole degrees are stored as typed, for example "90" with no decimal part.
    QTest::newRow("bounds 90 and 180, degrees stored as typed")
        << std::optional<QString>("Nordpol") << QList<EntryAnswer>{Type("90"), Type("180")}
        << QList<QStringList>{empty, empty} << QStringList{} << Lines{"Nordpol", "90", "180"};
    QTest::newRow("bounds -90 and -180")
        << std::optional<QString>("Suedpol") << QList<EntryAnswer>{Type("-90"), Type("-180")}
        << QList<QStringList>{empty, empty} << QStringList{} << Lines{"Suedpol", "-90", "-180"};
    // 90° 30' is 90.5, beyond +90, so it is refused. The retry 89° 30' is stored as 89,5.
    QTest::newRow("90 30' refused")
        << std::optional<QString>("Nord") << QList<EntryAnswer>{Type("90", "30"), Type("89", "30"), Type("0")}
        << QList<QStringList>{empty, {"90", "30", ""}, empty} << QStringList{LatitudeRange}
        << Lines{"Nord", "89,5", "0"};
    // −180° 1' is about −180.0167, beyond −180, so it is refused. −179° 59' is stored as
    // −179,983333333333; the expected texts carry at most 15 significant digits.
    QTest::newRow("-180 1' refused")
        << std::optional<QString>("West") << QList<EntryAnswer>{Type("10"), Type("-180", "1"), Type("-179", "59")}
        << QList<QStringList>{empty, empty, {"-180", "1", ""}} << QStringList{LongitudeRange}
        << Lines{"West", "10", "-179,983333333333"};
    // The minus on the degrees applies to the whole angle: −0° 30' is −0.5, and −0° 0' 30" is
    // −30/3600.
    QTest::newRow("-0 30 0 is south")
        << std::optional<QString>("Aequator") << QList<EntryAnswer>{Type("-0", "30", "0"), Type("-0", "0", "30")}
        << QList<QStringList>{empty, empty} << QStringList{} << Lines{"Aequator", "-0,5", "-0,00833333333333333"};
    // Only one request is made and nothing is stored.
    QTest::newRow("cancelled latitude: no longitude, nothing stored")
        << std::optional<QString>("Nirgendwo") << QList<EntryAnswer>{Cancel} << QList<QStringList>{empty}
        << QStringList{} << Lines{};
    QTest::newRow("longitude closed by the title bar")
        << std::optional<QString>("Nirgendwo") << QList<EntryAnswer>{Type("10"), CloseButton}
        << QList<QStringList>{empty, empty} << QStringList{} << Lines{};
    // OK with all edits empty counts as cancel: one request, no message, nothing stored.
    QTest::newRow("OK with empty edits counts as cancel")
        << std::optional<QString>("Nirgendwo") << QList<EntryAnswer>{Type("")} << QList<QStringList>{empty}
        << QStringList{} << Lines{};
    // Cancelling the name box means no angle entry is requested at all.
    QTest::newRow("name box cancelled") << std::optional<QString>() << QList<EntryAnswer>{}
                                        << QList<QStringList>{} << QStringList{} << Lines{};
    // Unlike bad minutes, invalid degrees end the action after the message, with only one request
    // made.
    QTest::newRow("degrees not a number")
        << std::optional<QString>("Nirgendwo") << QList<EntryAnswer>{Type("abc")} << QList<QStringList>{empty}
        << QStringList{"'abc' ist kein gültiger Gleitkommawert."} << Lines{};
    // 50° 44' = 50.7333333333333 and 7° 6' = 7.1.
    QTest::newRow("bad minutes keep the entry open")
        << std::optional<QString>("Bonn") << QList<EntryAnswer>{Type("50", "4x"), Type("50", "44"), Type("7", "6")}
        << QList<QStringList>{empty, {"50", "4x", ""}, empty}
        << QStringList{"'4x' ist kein gültiger Integerwert."} << Lines{"Bonn", "50,7333333333333", "7,1"};
    // Only the text before the line break is kept as the name.
    QTest::newRow("a pasted line break ends the name")
        << std::optional<QString>("Gotha\r\nMitte") << QList<EntryAnswer>{Type("50"), Type("10")}
        << QList<QStringList>{empty, empty} << QStringList{} << Lines{"Gotha", "50", "10"};
}

void TestUnit3::newPlace()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(QList<EntryAnswer>, answers);
    QFETCH(QList<QStringList>, shown);
    QFETCH(QStringList, messages);
    QFETCH(Lines, stored);

    Fixture f;
    f.open();
    // Left-overs of an earlier entry are emptied first.
    f.entry.Edit1->setText(QStringLiteral("12"));
    f.entry.EnteredLongitude = QStringLiteral("99");
    f.boxes.inputAnswers.push_back(name);
    // Answers must be queued before the click, because the click runs the whole entry sequence
    // before it returns.
    f.script.answers.assign(answers.begin(), answers.end());
    f.form.Button5->click();

    // No unexpected request and no unused answer means the number of requests matched the script
    // exactly.
    QCOMPARE(f.script.unexpected, 0);
    QVERIFY(f.script.answers.empty());
    QCOMPARE(f.script.requests.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        const EntryRequest& request = f.script.requests[i];
        QCOMPARE(request.edits, shown[i]);
        QCOMPARE(request.caption, QStringLiteral("Neuer Beobachtungsort"));
        QVERIFY(!request.placeDialogEnabled);
    }
    // The last request is checked for the longitude label only when a record was stored, because
    // otherwise the sequence may end at the latitude.
    if (shown.size() > 0)
        QCOMPARE(f.script.requests.front().label, QStringLiteral("Breitengrad:"));
    if (!stored.isEmpty())
        QCOMPARE(f.script.requests.back().label, QStringLiteral("Längengrad:"));
    QVERIFY(f.form.isEnabled());
    QVERIFY(!f.entry.isVisible());

    QCOMPARE(f.boxes.shown.front().kind, ScriptedDialogs::Kind::Input);
    QCOMPARE(f.boxes.shown.front().caption, QStringLiteral("Neuer Beobachtungsort"));
    QCOMPARE(f.boxes.shown.front().text, QStringLiteral("Bitte geben Sie den Namen des neuen Ortes ein:"));
    QCOMPARE(f.boxes.shown.front().defaultText, QString());
    QCOMPARE(f.boxes.messageTexts(), messages);
    // Every box after the name box has the caption Vorla-Nusk. Range messages use the exclamation
    // icon; parse errors use the error icon.
    for (const ScriptedDialogs::Shown& box : f.boxes.shown.mid(1)) {
        const bool range = box.text == LatitudeRange || box.text == LongitudeRange;
        QCOMPARE(box.caption, QStringLiteral("Vorla-Nusk"));
        QCOMPARE(box.icon, range ? Dialogs::Icon::Exclamation : Dialogs::Icon::Error);
    }

    // The new record is appended at the end of the file, not sorted into it.
    QCOMPARE(f.lines("places.dat"), Places + stored);
    if (!stored.isEmpty()) {
        // The list shows the name converted from Windows-1252 to UTF-8.
        QVERIFY(f.listed().contains(QString::fromStdString(DataFiles::Cp1252ToUtf8(stored[0].toStdString()))));
        QCOMPARE(f.form.ListBox1->currentRow(), -1);
    } else {
        QCOMPARE(f.listed(), SortedNames);
    }
    // Not selected, not current.
    QCOMPARE(f.frame(), LeipzigTruncated);
    QCOMPARE(f.app.Observation.Context().PlaceName, std::string("Leipzig"));
    QCOMPARE(f.lines("vorla.ini"), Settings);
    QCOMPARE(f.refreshes, 0);
}

void TestUnit3::editPlace_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<QList<EntryAnswer>>("answers");
    QTest::addColumn<QList<QStringList>>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<Lines>("places"); // the whole catalogue afterwards

    // Records have three lines, so index 9 is Sydney's name and index 10 its latitude.
    Lines renamed = Places;
    renamed[9] = "Sydney (NSW)";
    // Sydney is pre-filled as −33° 52' 12" (0.87 × 60 = 52.2) and 151° 12' 36". After 95 is
    // rejected, the retry shows the stored angle, not the rejected entry, unlike a new place. The
    // texts in the file stay as they were.
    QTest::newRow("rejected latitude replaced by the stored value")
        << "Sydney" << std::optional<QString>("Sydney (NSW)")
        << QList<EntryAnswer>{Type("95", "0", "0"), KeepShown, KeepShown}
        << QList<QStringList>{{"-33", "52", "12"}, {"-33", "52", "12"}, {"151", "12", "36"}}
        << QStringList{LatitudeRange} << renamed;

    Lines moved = Places;
    // The typed latitude −34 is stored as typed. With the name box cancelled, the name stays as it
    // was.
    moved[10] = "-34";
    QTest::newRow("name box cancelled goes on with the old name")
        << "Sydney" << std::optional<QString>() << QList<EntryAnswer>{Type("-34"), KeepShown}
        << QList<QStringList>{{"-33", "52", "12"}, {"151", "12", "36"}} << QStringList{} << moved;

    Lines nullbreite = Places;
    nullbreite[13] = "-0,5";
    nullbreite[14] = "-78,5";
    // The minus sign sits on the degrees even for −0, and keeping the shown values leaves both
    // texts as they are in the file.
    QTest::newRow("-0,5 pre-filled as -0 30 0 and kept south")
        << "Nullbreite" << std::optional<QString>() << QList<EntryAnswer>{KeepShown, KeepShown}
        << QList<QStringList>{{"-0", "30", "0"}, {"-78", "30", "0"}} << QStringList{} << nullbreite;

    Lines leipzig = Places;
    leipzig[0] = "Leipzig-Mitte";
    leipzig[1] = "51,3333333333333";
    leipzig[2] = "12,3833333333333";
    // The pre-filled angles are rounded (51° 20' 0"), yet keeping them writes the original texts
    // back rather than recomputed values.
    QTest::newRow("the current place, renamed, stays current")
        << "Leipzig" << std::optional<QString>("Leipzig-Mitte") << QList<EntryAnswer>{KeepShown, KeepShown}
        << QList<QStringList>{{"51", "20", "0"}, {"12", "23", "0"}} << QStringList{} << leipzig;

    // A cancelled longitude discards the new name as well.
    QTest::newRow("cancelled longitude changes nothing")
        << "Sydney" << std::optional<QString>("Sydney (NSW)") << QList<EntryAnswer>{KeepShown, Cancel}
        << QList<QStringList>{{"-33", "52", "12"}, {"151", "12", "36"}} << QStringList{} << Places;

    // With an empty name, no angle entry is requested and the catalogue stays as it is.
    QTest::newRow("an empty name ends the action")
        << "Sydney" << std::optional<QString>("") << QList<EntryAnswer>{} << QList<QStringList>{} << QStringList{}
        << Places;
}

void TestUnit3::editPlace()
{
    QFETCH(QString, selected);
    QFETCH(std::optional<QString>, name);
    QFETCH(QList<EntryAnswer>, answers);
    QFETCH(QList<QStringList>, shown);
    QFETCH(QStringList, messages);
    QFETCH(Lines, places);

    Fixture f;
    f.open();
    f.select(selected);
    f.boxes.inputAnswers.push_back(name);
    f.script.answers.assign(answers.begin(), answers.end());
    f.form.Button4->click();

    QCOMPARE(f.script.unexpected, 0);
    QVERIFY(f.script.answers.empty());
    QCOMPARE(f.script.requests.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(f.script.requests[i].edits, shown[i]);
        QCOMPARE(f.script.requests[i].caption, QStringLiteral("Ortsdaten ändern"));
        // Only the last request of a sequence with more than one request is for the longitude; a
        // rejected latitude adds a second latitude request.
        QCOMPARE(f.script.requests[i].label,
                 i + 1 == shown.size() && shown.size() > 1 ? QStringLiteral("Längengrad:")
                                                             : QStringLiteral("Breitengrad:"));
    }
    QCOMPARE(f.boxes.shown.front().kind, ScriptedDialogs::Kind::Input);
    QCOMPARE(f.boxes.shown.front().caption, QStringLiteral("Ortsdaten ändern"));
    QCOMPARE(f.boxes.shown.front().text, QStringLiteral("Bitte geben Sie einen neuen Namen ein:"));
    // The name box is pre-filled with the selected place's name.
    QCOMPARE(f.boxes.shown.front().defaultText, selected);
    QCOMPARE(f.boxes.messageTexts(), messages);

    QCOMPARE(f.lines("places.dat"), places);
    // The current place is not changed, even when it was the edited one.
    QCOMPARE(f.lines("vorla.ini"), Settings);
    QCOMPARE(f.app.Observation.Context().PlaceName, std::string("Leipzig"));
    // Only when the catalogue changed is Load expected to have run again.
    if (places != Places) {
        // Load ran again: the current place in the frame, nothing selected.
        QCOMPARE(f.frame(), LeipzigTruncated);
        QVERIFY(!f.form.Button4->isEnabled());
    }
}

void TestUnit3::removePlace_data()
{
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<Lines>("places");
    // Yes drops the first three lines, which are Leipzig's record.
    QTest::newRow("Yes") << Dialogs::Answer::Yes << Places.mid(3);
    QTest::newRow("No") << Dialogs::Answer::No << Places;
}

void TestUnit3::removePlace()
{
    QFETCH(Dialogs::Answer, answer);
    QFETCH(Lines, places);

    Fixture f;
    f.open();
    f.select(QStringLiteral("Leipzig")); // the current place
    // This answers the confirmation box.
    f.boxes.messageAnswers.push_back(answer);
    f.form.Button3->click();

    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Eintrag löschen"));
    QCOMPARE(f.boxes.shown[0].text, QStringLiteral("Soll der Ort Leipzig wirklich aus der Liste gelöscht werden?"));
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Exclamation);
    QCOMPARE(f.boxes.shown[0].buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(f.lines("places.dat"), places);
    // Leipzig stays listed only when the answer was No.
    QCOMPARE(f.listed().contains(QStringLiteral("Leipzig")), answer == Dialogs::Answer::No);
    // The current place stays current and in the frame, listed or not.
    QCOMPARE(f.lines("vorla.ini"), Settings);
    QCOMPARE(f.form.Label4->text(), QStringLiteral("Leipzig"));
    QCOMPARE(f.app.Observation.Context().PlaceName, std::string("Leipzig"));
}

void TestUnit3::badCatalogueCoordinate()
{
    Lines places = Places;
    places[10] = "-33.87"; // a point, not a decimal comma
    Fixture f(places);
    f.open();
    f.select(QStringLiteral("Sydney"));
    // Selecting Sydney parses its latitude, and the failure shows this message.
    QCOMPARE(f.boxes.messageTexts(), QStringList{"'-33.87' ist kein gültiger Gleitkommawert."});
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Error);
    // The frame keeps the place it showed; "Ok" takes that one.
    QCOMPARE(f.frame(), LeipzigTruncated);
    f.form.Button1->click();
    QCOMPARE(f.lines("vorla.ini").mid(0, 4), Settings);
    QCOMPARE(f.refreshes, 1);
}

void TestUnit3::missingSettingsFile()
{
    Fixture f;
    QVERIFY(QFile::remove(f.dir.filePath(QStringLiteral("vorla.ini"))));
    f.open();
    // The list stays empty although places.dat is present.
    QCOMPARE(f.boxes.messageTexts(), QStringList{"Datei nicht gefunden."});
    QVERIFY(f.listed().isEmpty());
    QVERIFY(f.app.Observation.Context().PlaceName.empty());
    // "Abbrechen" still leaves the dialog, so that the main window is usable.
    f.boxes.clearShown();
    f.form.Button2->click();
    QCOMPARE(f.boxes.messageTexts(), QStringList{"Datei nicht gefunden."});
    QVERIFY(!f.form.isVisible());
    QVERIFY(f.mainWindow.isEnabled());
    QCOMPARE(f.refreshes, 0);
}

// QTEST_MAIN creates the application and runs the slots in order. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestUnit3)
#include "test_unit3.moc"
