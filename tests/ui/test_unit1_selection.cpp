// The main window's formation list and map: start-up and list order, choice
// by name, the map click, the pointer marker's limits and deletion.
//
//   FormCreate        reads the list order from vorla.ini and the names from
//                     objects.dat; list text "[Objekt wählen]"
//   ComboBox1Change   FindFormationByName(list text) -> info box, Cursor2
//   Cursor1Click      FindFormationAt(marker centre) -> info box, Cursor2
//   Button5Click      asks, removes the user formation, reloads the list
//
// Fixture: Unit1Fixture.h (a catalogue of nine records with known frames).
#include "ui/AppStyle.h"
#include "ui/MainWindowWidgets.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Unit1.h"
#include "tests/ui/Unit1Fixture.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <limits>

using namespace Unit1Fixture;

namespace {

QStringList ListItems(const TForm1& form)
{
    QStringList items;
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        items << form.ComboBox1->itemText(i);
    return items;
}

// The seven value labels of the info box, in the order Label5, 9, 10, 11, 13, 14, 15.
QStringList InfoBox(const TForm1& form)
{
    return {form.Label5->text(),  form.Label9->text(),  form.Label10->text(), form.Label11->text(),
            form.Label13->text(), form.Label14->text(), form.Label15->text()};
}

// The centre of the selection marker in map pixels.
QPoint Cursor2Centre(const TForm1& form)
{
    return form.Cursor2->pos() - form.MoonImage->pos() + QPoint(11, 11);
}

// Points at a map pixel with the mouse and clicks there: the pointer marker
// comes under the mouse and takes the click.
void ClickMap(TForm1& form, QPoint mapPoint)
{
    MouseMove(form.MoonImage, mapPoint);
    MouseClick(form.Cursor1, QPoint(11, 11));
}

// Chooses a name as the user does: types it into the list's edit.
void TypeName(TForm1& form, const QString& name)
{
    form.ComboBox1->lineEdit()->setFocus();
    form.ComboBox1->lineEdit()->clear();
    for (const QChar c : name)
        QTest::sendKeyEvent(QTest::Click, form.ComboBox1->lineEdit(), Qt::Key_unknown, QString(c), {});
}

const QStringList FileOrder = {"Kopernikus", "Eratosthenes", "Mare Imbrium", "Mons Rümker", "albategnius",
                               "Umgekehrt",  "Mein Fleck",   "Kopernikus",   "Punktfehler"};
// Sorted without regard to case ("albategnius" first), equal names side by side.
const QStringList Alphabetical = {"albategnius", "Eratosthenes", "Kopernikus", "Kopernikus", "Mare Imbrium",
                                  "Mein Fleck",  "Mons Rümker",  "Punktfehler", "Umgekehrt"};

} // namespace

class TestUnit1Selection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyApplicationStyle(*qApp); }

    void startUpListOrder_data();
    void startUpListOrder();
    void listOrderCommandsRewriteTheSettingAndReload();
    void missingCatalogueShowsTheFileErrorAndAnEmptyList();

    void choosingANameShowsTheFormation();
    void typingShowsNothingUntilANameIsComplete();
    void userFormationWithoutCoordinatesOffersNoHeightPanel();
    void badCoordinateTextEndsTheHandlerWithTheConversionError();
    void nameChoiceFindsAFrameTheMapCannot();
    void framesAndCoordinatesAtTheLimits();
    void longNamesAndDescriptionsFitTheInfoBox();

    void mapClick_data();
    void mapClick();
    void mapClickOnNothingMarksThePointAndEmptiesTheBox();
    void selectionEmptiesTheShadowTimeEntry();

    void pointerMarkerRanges_data();
    void pointerMarkerRanges();
    void pointerMarkerStopsElevenPixelsInside();
    void selectionMarkerHandsThePointerBack();

    void deletion_data();
    void deletion();
};

// ---------------------------------------------------------------- list order

void TestUnit1Selection::startUpListOrder_data()
{
    QTest::addColumn<QByteArray>("sortLine");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("alphabeticalMark");
    QTest::addColumn<bool>("byKindMark");
    QTest::newRow("Art: file order") << QByteArray("Art") << FileOrder << false << true;
    QTest::newRow("Alph: sorted") << QByteArray("Alph") << Alphabetical << true << false;
    QTest::newRow("alph (case) is unknown") << QByteArray("alph") << FileOrder << false << false;
    QTest::newRow("'Art ' (blank) is unknown") << QByteArray("Art ") << FileOrder << false << false;
    QTest::newRow("empty first line") << QByteArray("") << FileOrder << false << false;
}

void TestUnit1Selection::startUpListOrder()
{
    QFETCH(QByteArray, sortLine);
    QFETCH(QStringList, items);
    QFETCH(bool, alphabeticalMark);
    QFETCH(bool, byKindMark);

    MainWindowOnFolder f(sortLine);
    QCOMPARE(ListItems(*f.form), items);
    QCOMPARE(f.form->ComboBox1->currentText(), QStringLiteral("[Objekt wählen]"));
    QCOMPARE(f.form->Objektlistealphabetischsortieren1->isChecked(), alphabeticalMark);
    QCOMPARE(f.form->ObjektlistenachArtsortieren1->isChecked(), byKindMark);
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestUnit1Selection::listOrderCommandsRewriteTheSettingAndReload()
{
    MainWindowOnFolder f("Art");
    TForm1& form = *f.form;
    // A name typed into the list goes: the list is rebuilt with the prompt.
    TypeName(form, QStringLiteral("Kop"));

    form.Objektlistealphabetischsortieren1->trigger();
    QCOMPARE(ListItems(form), Alphabetical);
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("[Objekt wählen]"));
    QVERIFY(form.Objektlistealphabetischsortieren1->isChecked());
    QVERIFY(!form.ObjektlistenachArtsortieren1->isChecked());
    // Only the first line changes; the place lines stay.
    QCOMPARE(ReadFile(f.path("vorla.ini")), SettingsBytes("Alph"));

    // Choosing the order already set rewrites the file all the same and keeps the mark.
    form.Objektlistealphabetischsortieren1->trigger();
    QVERIFY(form.Objektlistealphabetischsortieren1->isChecked());
    QCOMPARE(ReadFile(f.path("vorla.ini")), SettingsBytes("Alph"));

    form.ObjektlistenachArtsortieren1->trigger();
    QCOMPARE(ListItems(form), FileOrder);
    QVERIFY(!form.Objektlistealphabetischsortieren1->isChecked());
    QVERIFY(form.ObjektlistenachArtsortieren1->isChecked());
    QCOMPARE(ReadFile(f.path("vorla.ini")), SettingsBytes("Art"));

    // Without a settings file the command ends with the file error, and the
    // menu click has not moved the check marks.
    QFile::remove(f.path("vorla.ini"));
    form.Objektlistealphabetischsortieren1->trigger();
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Error);
    QCOMPARE(f.boxes.shown[0].text, QStringLiteral("Datei nicht gefunden."));
    QVERIFY(!form.Objektlistealphabetischsortieren1->isChecked());
    QVERIFY(form.ObjektlistenachArtsortieren1->isChecked());
    QCOMPARE(ListItems(form), FileOrder);
}

void TestUnit1Selection::missingCatalogueShowsTheFileErrorAndAnEmptyList()
{
    QTemporaryDir folder;
    WriteFile(folder.filePath("vorla.ini"), SettingsBytes("Alph"));
    ScriptedDialogs boxes;
    AppState app;
    app.Folder = folder.path().toStdString();
    app.Boxes = &boxes;
    TForm1 form(app);
    form.FormCreate();
    QCOMPARE(boxes.messageTexts(), QStringList{QStringLiteral("Datei nicht gefunden.")});
    QCOMPARE(boxes.shown[0].icon, Dialogs::Icon::Error);
    QCOMPARE(form.ComboBox1->count(), 0);
    // Steps before the failure are done: the order was read.
    QVERIFY(form.Objektlistealphabetischsortieren1->isChecked());
}

// ---------------------------------------------------------------- choice by name

// A long name and 30-character description lines stay whole inside the info
// box: where the box's width is not enough the label's font shrinks. The
// drop-down list is as wide as its longest name.
void TestUnit1Selection::longNamesAndDescriptionsFitTheInfoBox()
{
    const Record longOnes[] = {
        {150, 190, 120, 160, "Promontorium Heraclides", "40,6", "-34,1", "", "Kap, Ausdehnung 50 km",
         "ohne Höhenangabe", "", '0'},
        {180, 210, 150, 180, "Mons Bradley", "21,73", "0,38", "4200", "Berg, Ø 77 km",
         "Gipfel 4200 m über Umgebung", "Gipfel 4200 m über Umgebung xy", '1'},
        {60, 80, 90, 110, "Kurz", "1", "2", "", "Krater", "", "", '1'},
    };
    QByteArray catalogue;
    for (const Record& r : longOnes)
        catalogue += RecordBytes(r);
    MainWindowOnFolder f("Art", catalogue);
    TForm1& form = *f.form;
    const int boxWidth = form.GroupBox1->width();
    const QFont normal = form.Label4->font();
    for (const char* name : {"Promontorium Heraclides", "Mons Bradley", "Kurz"}) {
        TypeName(form, QString::fromUtf8(name));
        QCOMPARE(form.Label5->text(), QString::fromUtf8(name));
        for (const QLabel* label : {form.Label5, form.Label9, form.Label10, form.Label11, form.Label13, form.Label14,
                                    form.Label15}) {
            const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
            QVERIFY2(label->x() + textWidth <= boxWidth - 2, qPrintable(label->objectName() + ": " + label->text()));
            QVERIFY2(label->width() >= textWidth, qPrintable(label->objectName()));
            // Only a text that needs it gets the smaller font.
            if (QFontMetrics(normal).horizontalAdvance(label->text()) + label->x() <= boxWidth - 4)
                QCOMPARE(QFontInfo(label->font()).pixelSize(), QFontInfo(normal).pixelSize());
        }
    }
    const int widest = QFontMetrics(form.ComboBox1->view()->font())
                           .horizontalAdvance(QStringLiteral("Promontorium Heraclides"));
    QVERIFY(form.ComboBox1->view()->minimumWidth() > widest);
    QCOMPARE(form.ComboBox1->view()->textElideMode(), Qt::ElideNone);
}

void TestUnit1Selection::choosingANameShowsTheFormation()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;

    // From the drop-down list: the first record of the name (the delivered one).
    form.ComboBox1->setCurrentIndex(0);
    emit form.ComboBox1->activated(0);
    QCOMPARE(InfoBox(form), (QStringList{"Kopernikus", "9° 37' 12\"", "-20° 4' 48\"", "3760m", "Krater, Ø 93 km",
                                         "Zentralberge", "Strahlensystem"}));
    QVERIFY(!form.Cursor2->isHidden());
    QCOMPARE(Cursor2Centre(form), QPoint(170, 140));
    QVERIFY(!form.GroupBox2->isHidden());
    QVERIFY(!form.Button5->isEnabled());
    QCOMPARE(f.app.Observation.Selection()->Name, std::string("Kopernikus"));

    // The next formation replaces every value label; an empty height empties Label11.
    TypeName(form, QStringLiteral("Mare Imbrium"));
    QCOMPARE(InfoBox(form), (QStringList{"Mare Imbrium", "32° 48' 0\"", "-15° 36' 0\"", "", "Mare", "", ""}));
    QCOMPARE(Cursor2Centre(form), QPoint(150, 90));
    QVERIFY(form.GroupBox2->isHidden()); // Kind 0: no height panel
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Mare Imbrium"));

    // Windows-1252 names and texts arrive as Unicode.
    TypeName(form, QStringLiteral("Mons Rümker"));
    QCOMPARE(form.Label5->text(), QStringLiteral("Mons Rümker"));
    QCOMPARE(form.Label11->text(), QStringLiteral("1300 mm"));
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestUnit1Selection::typingShowsNothingUntilANameIsComplete()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    TypeName(form, QStringLiteral("Mein Fleck"));
    QVERIFY(form.Button5->isEnabled());
    const QStringList shown = InfoBox(form);
    const QPoint marker = Cursor2Centre(form);

    // Each keystroke that does not complete a name disables the delete
    // button and hides the panel but leaves the info box and marker alone;
    // the search is exact and case-sensitive.
    form.ComboBox1->lineEdit()->clear();
    for (const QChar c : QStringLiteral("koperniku")) {
        QTest::sendKeyEvent(QTest::Click, form.ComboBox1->lineEdit(), Qt::Key_unknown, QString(c), {});
        QCOMPARE(InfoBox(form), shown);
        QCOMPARE(Cursor2Centre(form), marker);
        QVERIFY(!form.Button5->isEnabled());
        QVERIFY(form.GroupBox2->isHidden());
    }
    QTest::keyClick(form.ComboBox1->lineEdit(), Qt::Key_S);
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("kopernikus"));
    QCOMPARE(InfoBox(form), shown);
    // The list text is never changed by the handler.
    TypeName(form, QStringLiteral("Kopernikus"));
    QCOMPARE(form.Label5->text(), QStringLiteral("Kopernikus"));
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Kopernikus"));
    QCOMPARE(form.ComboBox1->count(), FileOrder.size()); // typing inserts nothing
}

void TestUnit1Selection::userFormationWithoutCoordinatesOffersNoHeightPanel()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    TypeName(form, QStringLiteral("Kopernikus"));
    QVERIFY(!form.GroupBox2->isHidden());
    ClickMap(form, QPoint(330, 190)); // Mein Fleck, Kind 2, no coordinates
    QCOMPARE(InfoBox(form), (QStringList{"Mein Fleck", "", "", "", "selbst", "", ""}));
    QVERIFY(form.Button5->isEnabled());
    QVERIFY(form.GroupBox2->isHidden());
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Mein Fleck"));

    // A user formation with both coordinates offers the panel.
    ClickMap(form, QPoint(265, 265));
    QCOMPARE(form.Label9->text(), QStringLiteral("-10° 30' 0\""));
    QVERIFY(form.Button5->isEnabled());
    QVERIFY(!form.GroupBox2->isHidden());
}

void TestUnit1Selection::badCoordinateTextEndsTheHandlerWithTheConversionError()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    TypeName(form, QStringLiteral("Eratosthenes"));
    form.Edit1->setText(QStringLiteral("1"));
    f.boxes.clearShown();

    form.ComboBox1->lineEdit()->setText(QStringLiteral("Punktfehler"));
    form.ComboBox1Change();
    QCOMPARE(f.boxes.messageTexts(), QStringList{QStringLiteral("'9.62' ist kein gültiger Gleitkommawert.")});
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Error);
    // Done before the failure: the record, the marker and the name.
    QCOMPARE(f.app.Observation.Selection()->Name, std::string("Punktfehler"));
    QCOMPARE(Cursor2Centre(form), QPoint(105, 305));
    QCOMPARE(form.Label5->text(), QStringLiteral("Punktfehler"));
    // Not done: the rest of the labels and the emptying of the entry.
    QCOMPARE(form.Label9->text(), QStringLiteral("14° 28' 12\""));
    QCOMPARE(form.Edit1->text(), QStringLiteral("1"));
}

void TestUnit1Selection::nameChoiceFindsAFrameTheMapCannot()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    // "Umgekehrt" has Left 300 > Right 280: no map point lies in its frame.
    ClickMap(form, QPoint(290, 310));
    QCOMPARE(form.Label5->text(), QString());
    TypeName(form, QStringLiteral("Umgekehrt"));
    QCOMPARE(form.Label5->text(), QStringLiteral("Umgekehrt"));
    // Centre column 300 + (280 - 300) div 2 = 290.
    QCOMPARE(Cursor2Centre(form), QPoint(290, 310));
}

// A damaged or hostile catalogue: frames at the ends of the 32-bit range and
// a latitude of 1e300. The marker lands at the frame's true centre (or far
// off the map, where that centre is beyond any widget position), and the
// coordinate shows exactly, digit for digit.
void TestUnit1Selection::framesAndCoordinatesAtTheLimits()
{
    const int low = std::numeric_limits<int>::min();
    const int high = std::numeric_limits<int>::max();
    const Record whole{low, high, low, high, "Riesig", "1e300", "-0,5", "", "", "", "", '0'};
    const Record corner{high - 10, high, high - 10, high, "Ecke", "", "", "", "", "", "", '0'};
    MainWindowOnFolder f("Art", RecordBytes(whole) + RecordBytes(corner));
    TForm1& form = *f.form;

    ClickMap(form, QPoint(200, 200));
    QCOMPARE(form.Label5->text(), QStringLiteral("Riesig"));
    // The centre of -2147483648 .. 2147483647: -2147483648 + 4294967295 div 2 = -1.
    QCOMPARE(Cursor2Centre(form), QPoint(-1, -1));
    // 1e300 as a double, exactly (exact rational arithmetic, Python's fractions).
    QCOMPARE(form.Label9->text(),
             QStringLiteral("1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371"
                            "3750804478640437044438328838781769425232353604305756447921847867069828483872009265758037"
                            "3783023379478809005936895323497079994508111903896764088007465274278014249457925878882005"
                            "6842838115669472196386865459400540160° 0' 0\""));
    QCOMPARE(form.Label10->text(), QStringLiteral("-0° 30' 0\""));

    TypeName(form, QStringLiteral("Ecke"));
    QCOMPARE(form.Label5->text(), QStringLiteral("Ecke"));
    QVERIFY2(Cursor2Centre(form).x() > 400 && Cursor2Centre(form).y() > 400, "the marker lies beyond the map");
    QCOMPARE(f.boxes.shown.size(), 0);
}

// ---------------------------------------------------------------- the map click

void TestUnit1Selection::mapClick_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("marker");
    QTest::addColumn<bool>("deletable");
    QTest::addColumn<bool>("heightPanel");
    QTest::newRow("inside one frame") << QPoint(170, 140) << "Kopernikus" << QPoint(170, 140) << false << true;
    QTest::newRow("frame corner counts (inclusive)") << QPoint(150, 121) << "Kopernikus" << QPoint(170, 140) << false << true;
    QTest::newRow("two frames: the first in the file") << QPoint(185, 155) << "Kopernikus" << QPoint(170, 140) << false << true;
    QTest::newRow("second frame alone") << QPoint(200, 170) << "Eratosthenes" << QPoint(195, 165) << false << true;
    QTest::newRow("delivered without panel") << QPoint(120, 80) << "Mare Imbrium" << QPoint(150, 90) << false << false;
    QTest::newRow("user formation named like a delivered one") << QPoint(262, 268) << "Kopernikus" << QPoint(265, 265) << true << true;
}

void TestUnit1Selection::mapClick()
{
    QFETCH(QPoint, point);
    QFETCH(QString, name);
    QFETCH(QPoint, marker);
    QFETCH(bool, deletable);
    QFETCH(bool, heightPanel);

    MainWindowOnFolder f;
    TForm1& form = *f.form;
    ClickMap(form, point);
    QCOMPARE(QPoint(form.MarkerLeft + 11, form.MarkerTop + 11), point);
    QCOMPARE(form.Label5->text(), name);
    QCOMPARE(form.ComboBox1->currentText(), name);
    QVERIFY(!form.Cursor2->isHidden());
    QCOMPARE(Cursor2Centre(form), marker);
    QCOMPARE(form.Button5->isEnabled(), deletable);
    QCOMPARE(!form.GroupBox2->isHidden(), heightPanel);
    QVERIFY(f.boxes.shown.isEmpty());
}

void TestUnit1Selection::mapClickOnNothingMarksThePointAndEmptiesTheBox()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    ClickMap(form, QPoint(265, 265)); // the user's Kopernikus: everything on
    QVERIFY(form.Button5->isEnabled());

    ClickMap(form, QPoint(40, 330));
    QCOMPARE(Cursor2Centre(form), QPoint(40, 330));
    QCOMPARE(InfoBox(form), QStringList(7, QString()));
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("[Objekt wählen]"));
    QVERIFY(!form.Button5->isEnabled());
    QVERIFY(form.GroupBox2->isHidden());
    // Nothing is selected any more.
    QVERIFY(!f.app.Observation.Selection());
}

void TestUnit1Selection::selectionEmptiesTheShadowTimeEntry()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    ClickMap(form, QPoint(170, 140));
    form.Edit1->setText(QStringLiteral("2"));
    QVERIFY(!form.Label35->text().isEmpty());
    ClickMap(form, QPoint(170, 140));
    QCOMPARE(form.Edit1->text(), QString());
    QCOMPARE(form.Label35->text(), QString()); // emptied through Edit1Change

    form.Edit1->setText(QStringLiteral("2"));
    form.ComboBox1Change(); // as the place and time dialogs call it
    QCOMPARE(form.Edit1->text(), QString());
    QCOMPARE(form.Label35->text(), QString());
    QCOMPARE(form.Label5->text(), QStringLiteral("Kopernikus"));
}

// ---------------------------------------------------------------- pointer marker

void TestUnit1Selection::pointerMarkerRanges_data()
{
    // handler: 0 MoonImageMouseOver(v, v), 1 Cursor1MouseOver(v, v) from a
    // marker corner 'start'; expected corner afterwards.
    QTest::addColumn<int>("handler");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("corner");
    QTest::newRow("map 10 is outside") << 0 << 50 << 10 << 50;
    QTest::newRow("map 11 is inside") << 0 << 50 << 11 << 0;
    QTest::newRow("map 389 is inside") << 0 << 50 << 389 << 378;
    QTest::newRow("map 390 is outside") << 0 << 50 << 390 << 50;
    QTest::newRow("marker to column 0") << 1 << 5 << 6 << 0;
    QTest::newRow("marker below 0 stays") << 1 << 5 << 5 << 5;
    QTest::newRow("marker to 379") << 1 << 370 << 20 << 379;
    QTest::newRow("marker beyond 379 stays") << 1 << 370 << 21 << 370;
}

void TestUnit1Selection::pointerMarkerRanges()
{
    QFETCH(int, handler);
    QFETCH(int, start);
    QFETCH(int, v);
    QFETCH(int, corner);

    MainWindowOnFolder f;
    TForm1& form = *f.form;
    form.MarkerLeft = form.MarkerTop = start;
    form.Cursor1->move(form.MoonImage->pos() + QPoint(start, start));
    if (handler == 0)
        form.MoonImageMouseOver(v, v);
    else
        form.Cursor1MouseOver(v, v);
    QCOMPARE(QPoint(form.MarkerLeft, form.MarkerTop), QPoint(corner, corner));
    QCOMPARE(form.Cursor1->pos(), form.MoonImage->pos() + QPoint(corner, corner));
    // Only the map's handler shows the marker.
    QCOMPARE(form.Cursor1->isHidden(), handler == 1);
}

void TestUnit1Selection::pointerMarkerStopsElevenPixelsInside()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    QVERIFY(form.Cursor1->isHidden());
    // The mouse runs pixel by pixel from the centre to a corner and beyond
    // the map's edge: the marked point stops 11 pixels inside.
    const struct {
        QPoint step;
        QPoint stop;
    } runs[] = {{{-1, -1}, {11, 11}}, {{1, 1}, {390, 390}}, {{1, -1}, {390, 11}}};
    for (const auto& run : runs) {
        QPoint p(200, 200);
        MouseMove(form.MoonImage, p);
        for (int i = 0; i < 215; ++i) {
            p += run.step;
            MouseMove(form.MoonImage, p);
        }
        QCOMPARE(QPoint(form.MarkerLeft + 11, form.MarkerTop + 11), run.stop);
        QCOMPARE(form.Cursor1->pos(), form.MoonImage->pos() + run.stop - QPoint(11, 11));
    }
    QVERIFY(!form.Cursor1->isHidden());
    QCOMPARE(form.MoonImage->cursor().shape(), Qt::BlankCursor);
    QCOMPARE(form.Cursor1->cursor().shape(), Qt::BlankCursor);
}

void TestUnit1Selection::selectionMarkerHandsThePointerBack()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    form.Cursor2->move(form.MoonImage->pos() + QPoint(100, 100));
    form.Cursor2MouseOver(3, 20);
    // Cursor1 moves so that its centre is under the mouse; no range test.
    QCOMPARE(form.Cursor1->pos(), form.Cursor2->pos() + QPoint(3 - 11, 20 - 11));
    QCOMPARE(QPoint(form.MarkerLeft, form.MarkerTop), QPoint(100 + 3 - 11, 100 + 20 - 11));
    QVERIFY(form.Cursor1->isHidden()); // not shown by this handler
}

// ---------------------------------------------------------------- deletion

void TestUnit1Selection::deletion_data()
{
    QTest::addColumn<QByteArray>("sortLine");
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps everything") << QByteArray("Art") << false;
    QTest::newRow("Yes removes the user record (by kind)") << QByteArray("Art") << true;
    QTest::newRow("Yes removes the user record (alphabetical)") << QByteArray("Alph") << true;
}

void TestUnit1Selection::deletion()
{
    QFETCH(QByteArray, sortLine);
    QFETCH(bool, yes);

    MainWindowOnFolder f(sortLine);
    TForm1& form = *f.form;
    const QStringList before = ListItems(form);
    ClickMap(form, QPoint(265, 265)); // the user's "Kopernikus"
    QVERIFY(form.Button5->isEnabled());
    const QStringList shown = InfoBox(form);

    f.boxes.messageAnswers.push_back(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    QCOMPARE(f.boxes.shown.size(), 1);
    const ScriptedDialogs::Shown& question = f.boxes.shown[0];
    QCOMPARE(question.caption, QStringLiteral("Eintrag löschen"));
    QCOMPARE(question.text, QStringLiteral("Soll das Objekt Kopernikus wirklich gelöscht werden?"));
    QCOMPARE(question.icon, Dialogs::Icon::Exclamation);
    QCOMPARE(question.buttons, Dialogs::Buttons::YesNo);

    if (!yes) {
        QCOMPARE(f.objects(), CatalogueBytes());
        QCOMPARE(ListItems(form), before);
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("Kopernikus"));
        QVERIFY(form.Button5->isEnabled());
        QCOMPARE(InfoBox(form), shown);
        return;
    }
    // Only the user record goes; the delivered Kopernikus stays.
    QByteArray expected;
    for (const Record& r : Catalogue)
        if (!(r.kind == '2' && QByteArray(r.name) == "Kopernikus"))
            expected += RecordBytes(r);
    QCOMPARE(f.objects(), expected);
    QStringList after = before;
    after.removeAt(after.lastIndexOf(QStringLiteral("Kopernikus")));
    QCOMPARE(ListItems(form), after);
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("[Objekt wählen]"));
    QVERIFY(!form.Button5->isEnabled());
    // Nothing of the deleted formation stays on show, and no height can be
    // computed for it.
    QCOMPARE(InfoBox(form), QStringList(7, QString()));
    QVERIFY(form.GroupBox2->isHidden());
    QVERIFY(form.Edit1->text().isEmpty());
    QVERIFY(!f.app.Observation.Selection());
    TypeName(form, QStringLiteral("Kopernikus"));
    QCOMPARE(form.Label9->text(), QStringLiteral("9° 37' 12\""));
    QVERIFY(!form.Button5->isEnabled());
}

QTEST_MAIN(TestUnit1Selection)
#include "test_unit1_selection.moc"
