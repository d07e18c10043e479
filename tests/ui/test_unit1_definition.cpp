// Definition mode: marking a region on the map, the proposal of its
// coordinates, the checks of "Neues Objekt speichern", storing the record and
// finding it again, and the dotted exclusive-or frame.
//
//   NeuesObjektdefinieren1Click  right column -> "Neues Objekt", menus off
//   Cursor3MouseDown/Over/Up     SelectionStart, frame, SelectionEnd
//   Button4Click                 accepts a marking (no coordinate 0)
//   Button2Click                 nine checks, whole numbers, AppendFormation
//   Button3Click                 leaves the mode
//
// Proposals: MapToSelenographic by hand (phi = asin(y/193), longitude =
// asin(x/(193 cos phi)), + 7.35 and + 6.3333), rounded to whole degrees.
#include "ui/AppStyle.h"
#include "ui/MainWindowWidgets.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Unit1.h"
#include "tests/ui/Unit1Fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace Unit1Fixture;

namespace {

using PixelSet = QSet<QPair<int, int>>;

// The pixels in which two pictures differ.
PixelSet Changed(const QImage& before, const QImage& after)
{
    // Walks every pixel of before and reads after at the same coordinates, so after must be at
    // least as large; the result holds (x, y) pairs and can be compared directly with Frame.
    PixelSet changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.insert({x, y});
    return changed;
}

// The dotted frame between two corners: the border pixels of the rectangle
// from the smaller to the larger coordinates (larger ones exclusive) whose
// column + row is even.
PixelSet Frame(QPoint a, QPoint b)
{
    // Example: corners (310, 160) and (250, 100) give columns 250 to 309 and rows 100 to 159;
    // pixel (250, 100) sums to 350, which is even, so it is a dot, as the inversion check in the
    // drag test expects.
    PixelSet pixels;
    const int left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
    // When both corners share a column or a row the loops run zero times and the set is empty,
    // which is why a click without dragging leaves the map unchanged.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((x == left || x == right - 1 || y == top || y == bottom - 1) && (x + y) % 2 == 0)
                pixels.insert({x, y});
    return pixels;
}

// Drags with the mouse on the map from one point to another, as the user does.
void Drag(TForm1& form, QPoint from, QPoint to)
{
    // Moving to the start first puts the marker there, so the press at the marker's centre (11,
    // 11) starts the selection on that map point.
    MouseMove(form.MoonImage, from);
    MousePress(form.Cursor3, QPoint(11, 11));
    QPoint p = from;
    // Each step moves at most two pixels per axis and never overshoots, so the loop ends exactly
    // on to; from (100, 100) to (140, 130) that is 15 diagonal steps to (130, 130), then 5 steps
    // along x.
    while (p != to) {
        p += QPoint(qBound(-2, to.x() - p.x(), 2), qBound(-2, to.y() - p.y(), 2));
        MouseMove(form.MoonImage, p);
    }
    MouseRelease(form.Cursor3, QPoint(11, 11));
}

// Marks from start to end through the handlers, the marker centred on each point.
void Mark(TForm1& form, QPoint start, QPoint end)
{
    // The marker's position is set directly, with no mouse moves and so no frame drawn in between;
    // the centre (11, 11) inside the marker lands on start, then on end.
    form.MarkerLeft = start.x() - 11;
    form.MarkerTop = start.y() - 11;
    form.Cursor3MouseDown(11, 11);
    form.MarkerLeft = end.x() - 11;
    form.MarkerTop = end.y() - 11;
    form.Cursor3MouseUp(11, 11);
}

// Expects every line to end in CR LF: the element after the last LF is dropped as the empty
// remainder and one byte, the CR, is cut from each line.
QList<QByteArray> Lines(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1); // CR
    return lines;
}

// The seven texts of the definition panel; the name is read as UTF-8, the coordinate parts as
// Latin-1.
struct Entry {
    const char* name;
    const char* latD;
    const char* latM;
    const char* latS;
    const char* lonD;
    const char* lonM;
    const char* lonS;
};

// Latitude degrees, minutes and seconds go to Edit3, Edit9 and Edit11, longitude to Edit4, Edit10
// and Edit12; the height and description edits are left as they are.
void Fill(TForm1& form, const Entry& e)
{
    form.Edit2->setText(QString::fromUtf8(e.name));
    form.Edit3->setText(QString::fromLatin1(e.latD));
    form.Edit9->setText(QString::fromLatin1(e.latM));
    form.Edit11->setText(QString::fromLatin1(e.latS));
    form.Edit4->setText(QString::fromLatin1(e.lonD));
    form.Edit10->setText(QString::fromLatin1(e.lonM));
    form.Edit12->setText(QString::fromLatin1(e.lonS));
}

// Enters definition mode and confirms a marking at the disc centre.
void MarkedAndConfirmed(TForm1& form)
{
    // A point mark at the disc centre is a valid selection whose proposal is 7 and 6; Button4Click
    // then enables the entry group so the tests can type into it.
    form.NeuesObjektdefinieren1->trigger();
    Mark(form, QPoint(200, 200), QPoint(200, 200));
    form.Button4Click();
}

} // namespace

class TestUnit1Definition : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyApplicationStyle(*qApp); }
    void enteringAndLeavingTheMode();
    void dragFromLowerRightToUpperLeftStoresAndFindsTheFormation_data();
    void dragFromLowerRightToUpperLeftStoresAndFindsTheFormation();
    void proposal_data();
    void proposal();
    void clickWithoutDraggingIsASelection();
    void frameDisappearsOnANewFrameAndOnLeaving();
    void confirmWithoutSelection();
    void enterPressesTheFocusedButton();
    void checks_data();
    void checks();
    void composedCoordinates_data();
    void composedCoordinates();
    void missingCatalogueKeepsTheEntry();
    void tabOrder();
};

void TestUnit1Definition::enteringAndLeavingTheMode()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    // The pointer is placed on the map first, so the click on the normal cursor selects the
    // formation lying there.
    form.MoonImageMouseOver(265, 265);
    form.Cursor1Click(); // the user's Kopernikus: delete button and height panel on
    QVERIFY(form.Button5->isEnabled());

    // The mode is entered through SpeedButton3 here instead of the menu action; the checks below
    // show the state it leaves.
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    for (QWidget* hidden : std::initializer_list<QWidget*>{form.Cursor1, form.Cursor2, form.GroupBox1, form.GroupBox2,
                                                           form.ComboBox1, form.Button5})
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(!form.GroupBox3->isHidden());
    for (QMenu* menu : {form.Datei1, form.Mondzustand1, form.Info1})
        QVERIFY(!menu->menuAction()->isEnabled());
    QVERIFY(!form.Panel2->isEnabled());
    QVERIFY(!form.SpeedButton1->isEnabled());
    // All three points start at zero, the same state a rejected marking leaves behind in the
    // proposal test.
    QCOMPARE(form.SelectionStart, QPoint(0, 0));
    QCOMPARE(form.SelectionEnd, QPoint(0, 0));
    QCOMPARE(form.RubberBandCorner, QPoint(0, 0));
    QVERIFY(!form.Edit2->isEnabled());
    QVERIFY(!form.Button2->isEnabled());
    QVERIFY(!form.Label37->isEnabled());
    QVERIFY(form.Button4->isEnabled());
    QVERIFY(form.Button3->isEnabled());

    // In this mode the map moves the red cross.
    MouseMove(form.MoonImage, QPoint(100, 120));
    QVERIFY(!form.Cursor3->isHidden());
    QVERIFY(form.Cursor1->isHidden());
    // The red cross is centred on the pointer: (100, 120) less the marker's offset (11, 11) gives
    // (89, 109).
    QCOMPARE(form.Cursor3->pos(), form.MoonImage->pos() + QPoint(89, 109));

    // A height typed during the mode must be gone after leaving it, as checked below.
    form.Edit5->setText(QStringLiteral("12"));
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    QVERIFY(form.GroupBox3->isHidden());
    QVERIFY(!form.GroupBox1->isHidden());
    QVERIFY(!form.ComboBox1->isHidden());
    QVERIFY(!form.Button5->isHidden());
    QVERIFY(form.Button5->isEnabled()); // keeps its state
    QVERIFY(form.GroupBox2->isHidden());
    QVERIFY(form.Cursor2->isHidden());
    QVERIFY(form.Cursor3->isHidden());
    for (QMenu* menu : {form.Datei1, form.Mondzustand1, form.Info1})
        QVERIFY(menu->menuAction()->isEnabled());
    QVERIFY(form.Panel2->isEnabled());
    QCOMPARE(form.Edit5->text(), QString());
    QCOMPARE(form.Label5->text(), QStringLiteral("Kopernikus")); // as before the mode
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestUnit1Definition::dragFromLowerRightToUpperLeftStoresAndFindsTheFormation_data()
{
    // The sort line is handed to the fixture; listIndex is where the new record lands in the
    // rebuilt list of ten entries.
    QTest::addColumn<QByteArray>("sortLine");
    QTest::addColumn<int>("listIndex");
    QTest::newRow("by kind: listed last") << QByteArray("Art") << 9;
    QTest::newRow("alphabetical: at its place") << QByteArray("Alph") << 7; // before "Punktfehler"
}

void TestUnit1Definition::dragFromLowerRightToUpperLeftStoresAndFindsTheFormation()
{
    QFETCH(QByteArray, sortLine);
    QFETCH(int, listIndex);

    MainWindowOnFolder f(sortLine);
    TForm1& form = *f.form;
    const QImage map = form.MoonImage->picture();
    form.NeuesObjektdefinieren1->trigger();

    Drag(form, QPoint(310, 160), QPoint(250, 100));
    // The start keeps the press point and the end the release point, whatever the drag direction;
    // the rubber-band corner follows the last move.
    QCOMPARE(form.SelectionStart, QPoint(310, 160));
    QCOMPARE(form.SelectionEnd, QPoint(250, 100));
    QCOMPARE(form.RubberBandCorner, QPoint(250, 100));
    // Only the last frame is on the map, every dot inverted against cyan.
    const QImage marked = form.MoonImage->picture();
    // Equality with one frame shows that every frame drawn at an intermediate step was erased
    // again before the next.
    QCOMPARE(Changed(map, marked), Frame(QPoint(310, 160), QPoint(250, 100)));
    // Exclusive-or with 0x00FFFF inverts green and blue; the mask drops the alpha byte from the
    // comparison.
    QCOMPARE(marked.pixel(250, 100) & 0xFFFFFFu, (map.pixel(250, 100) ^ 0x00FFFFu) & 0xFFFFFFu);
    // Centre (280, 130): x = 80, y = 70 -> 28,62 and 32,74.
    QCOMPARE(form.Edit3->text(), QStringLiteral("29"));
    QCOMPARE(form.Edit4->text(), QStringLiteral("33"));
    for (QLineEdit* edit : {form.Edit9, form.Edit10, form.Edit11, form.Edit12})
        QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(!form.Edit2->isEnabled()); // written while the entry group is off

    // With a valid selection confirming shows no message and enables the entry group.
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(form.Edit2->isEnabled());
    QVERIFY(form.Label37->isEnabled());
    QTest::keyClicks(form.Edit2, QStringLiteral("Neuer Krater"));
    form.Edit5->setText(QStringLiteral("ca. 800"));
    form.Edit6->setText(QStringLiteral("Zeile eins"));
    form.Edit8->setText(QStringLiteral("Zeile drei"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);

    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    QCOMPARE(f.boxes.shown[0].text, QStringLiteral("Daten wurden hinzugefügt."));
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Information);
    // The same frame as a drag from the upper left, appended as a user record.
    const Record stored{250, 310, 100, 160, "Neuer Krater", "29", "33", "ca. 800",
                        "Zeile eins", "", "Zeile drei", '2'};
    // The file must be exactly the catalogue followed by one record, so nothing before it was
    // rewritten.
    QCOMPARE(f.objects(), CatalogueBytes() + RecordBytes(stored));

    // Back to normal with the list rebuilt; the frame is gone.
    QVERIFY(form.GroupBox3->isHidden());
    QCOMPARE(form.MoonImage->picture(), map);
    QCOMPARE(form.ComboBox1->count(), 10);
    QCOMPARE(form.ComboBox1->itemText(listIndex), QStringLiteral("Neuer Krater"));
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("[Objekt wählen]"));
    QCOMPARE(form.Edit2->text(), QString());

    // Found again by a click inside the frame.
    MouseMove(form.MoonImage, QPoint(260, 150));
    MouseClick(form.Cursor1, QPoint(11, 11));
    QCOMPARE(form.Label5->text(), QStringLiteral("Neuer Krater"));
    // The stored whole degrees come back as degrees, minutes and seconds; the height text is shown
    // with "m" appended.
    QCOMPARE(form.Label9->text(), QStringLiteral("29° 0' 0\""));
    QCOMPARE(form.Label10->text(), QStringLiteral("33° 0' 0\""));
    QCOMPARE(form.Label11->text(), QStringLiteral("ca. 800m"));
    QVERIFY(form.Button5->isEnabled());
    QVERIFY(!form.GroupBox2->isHidden());
}

void TestUnit1Definition::proposal_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QString>("latitude"); // empty: rejected
    QTest::addColumn<QString>("longitude");
    // At the centre x and y are 0, so only the offsets 7,35 and 6,3333 remain, rounded to 7 and 6.
    QTest::newRow("disc centre: 7,35 and 6,33") << QPoint(200, 200) << QPoint(200, 200) << "7" << "6";
    // Column 207 + (200 - 207) div 2 = 204 (x = 4: 7,52); rounding down would give 203 (x = 3: 7,22).
    QTest::newRow("centre from an odd span (div toward zero)") << QPoint(207, 200) << QPoint(200, 200) << "7" << "8";
    // Row 8 is y = 192: asin(192/193) is about 84,17°, plus 7,35 gives 91,52, proposed as 92.
    QTest::newRow("192 from the centre is on the disc") << QPoint(200, 8) << QPoint(200, 8) << "92" << "6";
    // At y = 193 the point lies on the rim and is rejected: both fields end empty.
    QTest::newRow("193 from the centre is off") << QPoint(200, 7) << QPoint(200, 7) << "" << "";
    // The centre is (30 + (25 - 30) div 2, same) = (28, 28), about 243 pixels from the disc
    // centre, so the mark is rejected.
    QTest::newRow("dark corner") << QPoint(30, 30) << QPoint(25, 25) << "" << "";
}

void TestUnit1Definition::proposal()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);

    MainWindowOnFolder f;
    TForm1& form = *f.form;
    form.NeuesObjektdefinieren1Click();
    // All six coordinate fields start at "5", so the test sees them overwritten: an accepted mark
    // writes the proposal and "0", a rejected one clears them.
    for (QLineEdit* edit : {form.Edit3, form.Edit4, form.Edit9, form.Edit10, form.Edit11, form.Edit12})
        edit->setText(QStringLiteral("5"));
    Mark(form, start, end);
    QCOMPARE(form.Edit3->text(), latitude);
    QCOMPARE(form.Edit4->text(), longitude);
    const QString minutes = latitude.isEmpty() ? QString() : QStringLiteral("0");
    for (QLineEdit* edit : {form.Edit9, form.Edit10, form.Edit11, form.Edit12})
        QCOMPARE(edit->text(), minutes);
    // A rejected mark resets the selection and the rubber-band corner to zero, the state that
    // confirming reports as no selection.
    if (latitude.isEmpty()) {
        QCOMPARE(form.SelectionStart, QPoint(0, 0));
        QCOMPARE(form.SelectionEnd, QPoint(0, 0));
        QCOMPARE(form.RubberBandCorner, QPoint(0, 0));
    } else {
        QCOMPARE(form.SelectionStart, start);
        QCOMPARE(form.SelectionEnd, end);
    }
}

void TestUnit1Definition::clickWithoutDraggingIsASelection()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    const QImage map = form.MoonImage->picture();
    form.NeuesObjektdefinieren1->trigger();
    MouseMove(form.MoonImage, QPoint(200, 200));
    MouseClick(form.Cursor3, QPoint(11, 11));
    // Start and end coincide, the frame has no pixels, and yet the point counts as a selection
    // with its proposal.
    QCOMPARE(form.SelectionStart, QPoint(200, 200));
    QCOMPARE(form.SelectionEnd, QPoint(200, 200));
    QCOMPARE(form.MoonImage->picture(), map); // no frame to see
    QCOMPARE(form.Edit3->text(), QStringLiteral("7"));
    QCOMPARE(form.Edit4->text(), QStringLiteral("6"));
    form.Button4Click();
    QVERIFY(f.boxes.shown.isEmpty());
    QVERIFY(form.Edit2->isEnabled());
}

void TestUnit1Definition::frameDisappearsOnANewFrameAndOnLeaving()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    const QImage map = form.MoonImage->picture();
    form.NeuesObjektdefinieren1->trigger();
    Drag(form, QPoint(100, 100), QPoint(140, 130));
    QCOMPARE(Changed(map, form.MoonImage->picture()), Frame(QPoint(100, 100), QPoint(140, 130)));
    form.Button4Click();
    QVERIFY(form.Edit2->isEnabled());

    // A new press erases the frame and switches the entry group off again.
    MouseMove(form.MoonImage, QPoint(300, 300));
    MousePress(form.Cursor3, QPoint(11, 11));
    QCOMPARE(form.MoonImage->picture(), map);
    QVERIFY(!form.Edit2->isEnabled());
    MouseRelease(form.Cursor3, QPoint(11, 11));

    // Moves with another button or a modifier draw nothing.
    form.Cursor3MouseOver(Qt::LeftButton, Qt::ShiftModifier, 5, 5);
    form.Cursor3MouseOver(Qt::LeftButton | Qt::RightButton, Qt::NoModifier, 5, 5);
    form.Cursor3MouseOver(Qt::NoButton, Qt::NoModifier, 5, 5);
    QCOMPARE(form.MoonImage->picture(), map);
    QCOMPARE(form.RubberBandCorner, QPoint(301, 301));

    // Dragging toward the lower left gives the same dotted frame as any other direction; leaving
    // the mode with Button3 restores the map.
    Drag(form, QPoint(250, 250), QPoint(220, 280));
    QCOMPARE(Changed(map, form.MoonImage->picture()), Frame(QPoint(250, 250), QPoint(220, 280)));
    form.Button3Click();
    QCOMPARE(form.MoonImage->picture(), map);

    // A frame whose centre is off the disc is erased on release.
    form.NeuesObjektdefinieren1->trigger();
    // The centre (30, 30) is off the disc, so release erases the frame and clears the proposal.
    Drag(form, QPoint(40, 40), QPoint(20, 20));
    QCOMPARE(form.MoonImage->picture(), map);
    QCOMPARE(form.Edit3->text(), QString());
}

// Enter on a focused button of the panel presses it, as Space does; Enter in
// an edit presses nothing.
void TestUnit1Definition::enterPressesTheFocusedButton()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    // The window must be shown and active for key events to reach the focused widgets.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.NeuesObjektdefinieren1->trigger();
    form.Button4->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Button4, Qt::Key_Return);
    QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Keine oder ungültige Auswahl")});
    // The keypad Enter acts as Return does: a second message.
    QTest::keyClick(form.Button4, Qt::Key_Enter);
    QCOMPARE(f.boxes.messageTexts().size(), 2);

    Mark(form, QPoint(150, 150), QPoint(170, 170));
    form.Button4Click();
    form.Edit2->setFocus(Qt::TabFocusReason);
    // A press of Button2 would have shown the missing-name message, so the count staying at 2
    // shows that Return in an edit pressed nothing.
    QTest::keyClick(form.Edit2, Qt::Key_Return);
    QVERIFY(!form.GroupBox3->isHidden());
    QCOMPARE(f.boxes.messageTexts().size(), 2);

    form.Button3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.Button3, Qt::Key_Return); // "Abbrechen"
    QVERIFY(form.GroupBox3->isHidden());
}

void TestUnit1Definition::confirmWithoutSelection()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    form.NeuesObjektdefinieren1->trigger();
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    QCOMPARE(f.boxes.shown[0].text, QStringLiteral("Keine oder ungültige Auswahl"));
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Exclamation);
    QVERIFY(!form.Edit2->isEnabled());

    // A rejected frame clears the selection: the same message.
    Mark(form, QPoint(200, 200), QPoint(200, 200));
    Mark(form, QPoint(20, 20), QPoint(20, 20));
    form.Button4Click();
    QCOMPARE(f.boxes.messageTexts().size(), 2);
    QCOMPARE(f.boxes.shown[1].text, QStringLiteral("Keine oder ungültige Auswahl"));
    QVERIFY(!form.Edit2->isEnabled());
}

void TestUnit1Definition::checks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("latitude");  // degrees, minutes, seconds
    QTest::addColumn<QStringList>("longitude"); // degrees, minutes, seconds
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("error"); // error icon (conversion), else exclamation

    const QStringList lat{"10", "20", "30"};
    const QStringList lon{"-5", "6", "7"};
    // Returns a copy of a valid entry with one part replaced, so each row breaks exactly one rule
    // unless it says otherwise.
    auto with = [](QStringList parts, int i, const char* text) {
        parts[i] = QString::fromLatin1(text);
        return parts;
    };
    QTest::newRow("1 name") << "" << lat << lon << "Bitte geben Sie einen Namen für das Objekt ein!" << false;
    QTest::newRow("2 latitude") << "X" << with(lat, 0, "") << lon
                                << "Für Höhenberechnungen wird die selenographische Breite des Objekts benötigt." << false;
    QTest::newRow("3 longitude") << "X" << lat << with(lon, 0, "")
                                 << "Für Höhenberechnungen wird die selenographische Länge des Objekts benötigt." << false;
    const QString latitudeRange =
        QStringLiteral("Beobachtbare Objekte auf dem Mond haben eine selenographische Breite zwischen -90° und +90°");
    // Minutes 75 and seconds 99 would fail checks 6 and 8, but the range check comes first and
    // only its message is shown.
    QTest::newRow("4 latitude 91, minutes bad too") << "X" << QStringList{"91", "75", "99"} << lon << latitudeRange << false;
    QTest::newRow("4 latitude -91") << "X" << with(lat, 0, "-91") << lon << latitudeRange << false;
    QTest::newRow("5 longitude -91") << "X" << lat << with(lon, 0, "-91")
                                     << "Beobachtbare Objekte auf dem Mond haben eine selenographische Länge zwischen -90° und +90°"
                                     << false;
    QTest::newRow("6 latitude minutes 60") << "X" << with(lat, 1, "60") << lon
                                           << "Ungültige Eingabe für den Minutenwert der selenographischen Breite" << false;
    QTest::newRow("7 longitude minutes -1") << "X" << lat << with(lon, 1, "-1")
                                            << "Ungültige Eingabe für den Minutenwert der selenographischen Länge" << false;
    QTest::newRow("8 latitude seconds 60") << "X" << with(lat, 2, "60") << lon
                                           << "Ungültige Eingabe für den Sekundenwert der selenographischen Breite" << false;
    QTest::newRow("9 longitude seconds 99") << "X" << lat << with(lon, 2, "99")
                                            << "Ungültige Eingabe für den Sekundenwert der selenographischen Länge" << false;
    // The two conversion messages differ: "x" is reported as not a floating value, "1,5" as not an
    // integer.
    QTest::newRow("no number: conversion error") << "X" << with(lat, 0, "x") << lon
                                                 << "'x' ist kein gültiger Gleitkommawert." << true;
    QTest::newRow("fractional latitude degrees") << "X" << with(lat, 0, "1,5") << lon
                                                 << "'1,5' ist kein gültiger Integerwert." << true;
    QTest::newRow("minutes with a comma") << "X" << lat << with(lon, 1, "5,")
                                          << "'5,' ist kein gültiger Integerwert." << true;
    QTest::newRow("fractional degrees") << "X" << lat << with(lon, 0, "1,5")
                                        << "'1,5' ist kein gültiger Integerwert." << true;
}

void TestUnit1Definition::checks()
{
    QFETCH(QString, name);
    QFETCH(QStringList, latitude);
    QFETCH(QStringList, longitude);
    QFETCH(QString, message);
    QFETCH(bool, error);

    MainWindowOnFolder f;
    TForm1& form = *f.form;
    // The record must not be written and the panel must keep every entry, so the user can correct
    // the one field named in the message.
    MarkedAndConfirmed(form);
    form.Edit2->setText(name);
    form.Edit3->setText(latitude[0]);
    form.Edit9->setText(latitude[1]);
    form.Edit11->setText(latitude[2]);
    form.Edit4->setText(longitude[0]);
    form.Edit10->setText(longitude[1]);
    form.Edit12->setText(longitude[2]);
    form.Button2Click();

    QCOMPARE(f.boxes.messageTexts(), QStringList{message});
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    QCOMPARE(f.boxes.shown[0].icon, error ? Dialogs::Icon::Error : Dialogs::Icon::Exclamation);
    QCOMPARE(f.objects(), CatalogueBytes()); // nothing written
    QVERIFY(!form.GroupBox3->isHidden());    // still defining
    QCOMPARE(form.Edit2->text(), name);      // the entry stays
    QCOMPARE(form.Edit3->text(), latitude[0]);
}

void TestUnit1Definition::composedCoordinates_data()
{
    QTest::addColumn<QStringList>("latitude");
    QTest::addColumn<QStringList>("longitude");
    QTest::addColumn<QByteArray>("latitudeText");
    QTest::addColumn<QByteArray>("longitudeText");
    QTest::addColumn<QString>("latitudeShown");
    // Values by hand: d +/- m/60 +/- s/3600, German general format.
    QTest::newRow("-10 30 0") << QStringList{"-10", "30", "0"} << QStringList{"5", "", ""} << QByteArray("-10,5")
                              << QByteArray("5") << "-10° 30' 0\"";
    // The sign is taken from the text, so "-0" still gives -0,5; 36 seconds are 36/3600 = 0,01.
    QTest::newRow("-0 30 0 stays negative") << QStringList{"-0", "30", "0"} << QStringList{"0", "0", "36"}
                                            << QByteArray("-0,5") << QByteArray("0,01") << "-0° 30' 0\"";
    // -(33 + 52/60 + 12/3600) = -33,8703, written as -33,87.
    QTest::newRow("51 30 0") << QStringList{"51", "30", ""} << QStringList{"-33", "52", "12"} << QByteArray("51,5")
                             << QByteArray("-33,87") << "51° 30' 0\"";
    QTest::newRow("empty minutes and seconds are 0") << QStringList{"12", "", ""} << QStringList{"-90", "", ""}
                                                     << QByteArray("12") << QByteArray("-90") << "12° 0' 0\"";
}

void TestUnit1Definition::composedCoordinates()
{
    QFETCH(QStringList, latitude);
    QFETCH(QStringList, longitude);
    QFETCH(QByteArray, latitudeText);
    QFETCH(QByteArray, longitudeText);
    QFETCH(QString, latitudeShown);

    MainWindowOnFolder f;
    TForm1& form = *f.form;
    MarkedAndConfirmed(form);
    Fill(form, {"", latitude[0].toLatin1().constData(), latitude[1].toLatin1().constData(),
                latitude[2].toLatin1().constData(), longitude[0].toLatin1().constData(),
                longitude[1].toLatin1().constData(), longitude[2].toLatin1().constData()});

    // Without a name the first check fails, after empty minute and second
    // fields were set to "0" for the user to see.
    form.Button2Click();
    QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Bitte geben Sie einen Namen für das Objekt ein!")});
    for (QLineEdit* edit : {form.Edit9, form.Edit10, form.Edit11, form.Edit12})
        QVERIFY(!edit->text().isEmpty());
    if (latitude[1].isEmpty())
        QCOMPARE(form.Edit9->text(), QStringLiteral("0"));

    form.Edit2->setText(QStringLiteral("Mein Ärger"));
    form.Button2Click();
    QCOMPARE(f.boxes.shown.last().text, QStringLiteral("Daten wurden hinzugefügt."));
    const QList<QByteArray> lines = Lines(f.objects());
    QCOMPARE(lines.size(), 12 * 10);
    // The four frame coordinates are all 200, the point mark at the disc centre.
    QCOMPARE(lines.mid(108, 4), (QList<QByteArray>{"200", "200", "200", "200"}));
    // Ä is stored as the single byte 0xC4.
    QCOMPARE(lines[112], QByteArray("Mein \xC4rger")); // Windows-1252
    QCOMPARE(lines[113], latitudeText);
    QCOMPARE(lines[114], longitudeText);
    // No height was entered, so its line is empty.
    QCOMPARE(lines[115], QByteArray());
    QCOMPARE(lines[119], QByteArray("2"));

    // Typing the name into the list and firing its change handler selects the new record, whose
    // latitude is shown again in degrees, minutes and seconds, keeping "-0".
    form.ComboBox1->lineEdit()->setText(QStringLiteral("Mein Ärger"));
    form.ComboBox1Change();
    QCOMPARE(form.Label9->text(), latitudeShown);
}

void TestUnit1Definition::missingCatalogueKeepsTheEntry()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    MarkedAndConfirmed(form);
    Fill(form, {"Verloren", "10", "0", "0", "20", "0", "0"});
    // The catalogue is removed just before saving: Button2 reports the missing file with the error
    // icon and does not create it.
    QFile::remove(f.path("objects.dat"));
    form.Button2Click();
    QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("Datei nicht gefunden.")});
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Error);
    QVERIFY(!QFile::exists(f.path("objects.dat"))); // nothing written
    QVERIFY(!form.GroupBox3->isHidden());            // still defining, entry kept
    QCOMPARE(form.Edit2->text(), QStringLiteral("Verloren"));
}

void TestUnit1Definition::tabOrder()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    QList<QWidget*> order;
    QWidget* w = form.Edit2;
    // Walks the focus chain once round from Edit2, keeping only tab-focusable widgets whose parent
    // is the definition panel; the loop relies on the chain leading back to Edit2.
    do {
        if (w->parentWidget() == form.GroupBox3 && (w->focusPolicy() & Qt::TabFocus))
            order << w;
        w = w->nextInFocusChain();
    } while (w != form.Edit2);
    // Latitude degrees, minutes and seconds, then the same for longitude, the height, three
    // description lines, then save, cancel and confirm.
    const QList<QWidget*> expected{form.Edit2, form.Edit3, form.Edit9, form.Edit11, form.Edit4,
                                   form.Edit10, form.Edit12, form.Edit5, form.Edit6, form.Edit7,
                                   form.Edit8, form.Button2, form.Button3, form.Button4};
    QCOMPARE(order, expected);
}

QTEST_MAIN(TestUnit1Definition)
#include "test_unit1_definition.moc"
