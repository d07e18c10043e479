// The main window's frame and the program around it: the controls of the
// layout, the menu, the tool bar, the status-bar hints, the fonts, the
// start-up of all windows, the commands that open the other windows, the
// exit and the error guard.
//
//   VorlaProgram(app)   creates TForm1, 2, 3, 4, 5, 6, 7, 9 in this order and
//                       runs each FormCreate; only the main window is shown
//   GuardHandler        error box "Vorla-Nusk", error icon, full stop after a
//                       letter or digit
#include "ui/AppStyle.h"
#include "ui/HandlerGuard.h"
#include "ui/MainWindowProgram.h"
#include "ui/MainWindowWidgets.h"
#include "engine/RuntimeError.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit9.h"
#include "tests/ui/Unit1Fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

using namespace Unit1Fixture;

namespace {

// Looks up a descendant widget of the form by its object name. If no widget has that name, qFatal
// aborts the whole test run, so a misspelt row in controls_data stops at once instead of
// dereferencing null.
QWidget* Control(TForm1& form, const QString& name)
{
    auto* w = form.findChild<QWidget*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// Returns the text a user sees on the widget: a label's text, a button's text (QAbstractButton
// covers push and tool buttons) or a group box's title. Any other widget gives an empty string,
// which controls() matches against the "" captions and noCaptionIsCutOff skips.
QString Caption(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    return {};
}

} // namespace

// Tests the main window's layout, menu, tool bar, hints, fonts and colours, the error guard, and
// the start-up and window handling of the whole program. QTest runs the private slots in
// declaration order; a slot ending in _data supplies the rows for the slot of the same name.
class TestUnit1Window : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test function, so every window built in every test gets the same
    // application style and font metrics.
    void initTestCase() { ApplyApplicationStyle(*qApp); }

    void windowFrame();
    void controls_data();
    void controls();
    void toolBar();
    void menu();
    void stackingOrderOnTheMap();
    void fontsAndColours();
    void noCaptionIsCutOff();
    void statusBarShowsTheHintUnderTheMouse();

    void errorBoxText_data();
    void errorBoxText();
    void guardEndsTheHandlerAndShowsTheError();

    void startUpCreatesEveryWindowInOrder();
    void commandsOpenTheirWindowsOverTheDisabledMainWindow_data();
    void commandsOpenTheirWindowsOverTheDisabledMainWindow();
    void aboutBoxIsCentredOverTheMainWindow();
    void helpWithoutAViewerShowsTheNotice();
    void closingTheMainWindowEndsTheProgram();
    void closeIsRefusedWhileAnotherWindowIsShown();
    void everyWindowIsOwnedByTheMainWindow();
    void statusBarNamesPlaceAndTime();
    void valuesStayReadableOnDarkPalettes_data();
    void valuesStayReadableOnDarkPalettes();
};

// ---------------------------------------------------------------- layout

void TestUnit1Window::windowFrame()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("<<< Vorla-Nusk >>>"));
    // The client area is 625 by 475 and sits directly below the menu bar, so the window's height
    // is 475 plus whatever height the menu bar takes under the current style.
    QCOMPARE(form.ClientArea->size(), QSize(625, 475));
    QCOMPARE(form.ClientArea->pos(), QPoint(0, form.MainMenu1->height()));
    QCOMPARE(form.size(), QSize(625, 475 + form.MainMenu1->height()));
    QCOMPARE(form.minimumSize(), form.maximumSize()); // fixed size
    // Only minimise and close are offered; with min and max sizes equal, a maximise button would
    // have nothing to do.
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);

    // Centred on the monitor by its outer size, division toward zero (the
    // frame is known once the window is shown).
    const QRect monitor = form.screen()->geometry();
    // frameGeometry includes the title bar and borders, so this is the outer size that the
    // centring divides.
    const QSize outer = form.frameGeometry().size();
    // Moving to the origin first makes the check show that FormCreate really centred the window
    // again, not that an earlier position was left in place.
    form.move(0, 0);
    form.FormCreate(); // re-running centres again
    // Example: a 1920 by 1080 monitor at (0, 0) and an outer size of 631 by 520 give x = 1289 / 2
    // = 644 (644.5 cut toward zero) and y = 560 / 2 = 280.
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(monitor.x() + (monitor.width() - outer.width()) / 2,
                                                   monitor.y() + (monitor.height() - outer.height()) / 2));
}

// One row per control, named after the control: its parent's object name, position and size,
// whether it is shown at start-up, its caption and its status-bar hint.
void TestUnit1Window::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry"); // width or height 0: sized to its text
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    // Plain C strings keep the table compact; they are turned into QString with fromUtf8 when the
    // rows are added, so the umlauts arrive intact.
    struct Row {
        const char* name;
        const char* parent;
        QRect geometry;
        bool visible;
        const char* caption;
        const char* hint;
    };
    // Hint texts shared by several rows: each label of the coordinate entry carries the same hint
    // as its neighbours.
    const char* map = "Wählen Sie ein Objekt an";
    const char* lat = "selenographische Breite";
    const char* lon = "selenographische Länge";
    const char* latEntry = "Selenographische Breite (Richtwert für aktuelle Auswahl - bitte spezifizieren Sie möglichst "
                           "einen genaueren Kartenwert)";
    const char* lonEntry = "Selenographische Länge (Richtwert für aktuelle Auswahl - bitte spezifizieren Sie möglichst "
                           "einen genaueren Kartenwert)";
    // The three markers start hidden at x 603, to the right of the map. GroupBox2 and GroupBox3
    // start hidden, and GroupBox3 takes the same top-left as ComboBox1 with a height of 401,
    // covering the list, the delete button and both other boxes when shown.
    const Row rows[] = {
        {"Panel2", "ClientArea", {0, 0, 633, 40}, true, "", ""},
        {"MoonImage", "ClientArea", {8, 48, 401, 401}, true, "", map},
        {"Cursor2", "ClientArea", {603, 104, 22, 22}, false, "", map},
        {"Cursor1", "ClientArea", {603, 72, 22, 22}, false, "", map},
        {"Cursor3", "ClientArea", {603, 136, 22, 22}, false, "", "Markieren Sie einen Bereich"},
        {"ComboBox1", "ClientArea", {424, 48, 153, 21}, true, "", "Wählen Sie ein Objekt aus"},
        {"Button5", "ClientArea", {580, 48, 36, 21}, true, "entf.",
         "Objekt löschen (funktioniert nur mit selbst definierten Objekten)"},
        {"GroupBox1", "ClientArea", {424, 78, 193, 161}, true, "Objekt", ""},
        {"GroupBox2", "ClientArea", {424, 248, 193, 201}, false, "Höhenberechnung", ""},
        {"GroupBox3", "ClientArea", {424, 48, 193, 401}, false, "Neues Objekt", ""},
        {"Panel1", "ClientArea", {0, 456, 625, 2}, true, "", ""},
        {"StatusBar1", "ClientArea", {0, 456, 625, 19}, true, "", ""},
        // Info box.
        {"Label4", "GroupBox1", {16, 20, 0, 0}, true, "Name:", ""},
        {"Label5", "GroupBox1", {72, 20, 0, 0}, true, "", ""},
        {"Label7", "GroupBox1", {16, 36, 0, 0}, true, "Breite:", lat},
        {"Label9", "GroupBox1", {72, 36, 0, 0}, true, "", ""},
        {"Label6", "GroupBox1", {16, 52, 0, 0}, true, "Länge:", lon},
        {"Label10", "GroupBox1", {72, 52, 0, 0}, true, "", ""},
        {"Label8", "GroupBox1", {16, 68, 0, 0}, true, "Höhe:", ""},
        {"Label11", "GroupBox1", {72, 68, 0, 0}, true, "", ""},
        {"Label12", "GroupBox1", {16, 92, 0, 0}, true, "Beschreibung:", ""},
        {"Label13", "GroupBox1", {24, 108, 0, 0}, true, "", ""},
        {"Label14", "GroupBox1", {24, 124, 0, 0}, true, "", ""},
        {"Label15", "GroupBox1", {24, 140, 0, 0}, true, "", ""},
        // Height panel.
        {"Label19", "GroupBox2", {16, 24, 0, 0}, true, "Gemessene Durchgangszeit des", ""},
        {"Label28", "GroupBox2", {16, 40, 0, 0}, true, "Bergschattens in Sekunden:", ""},
        {"Edit1", "GroupBox2", {16, 56, 65, 21}, true, "",
         "Geben Sie die gemessene Durchgangszeit des Schattens durchs Teleskopvisier ein"},
        {"Label29", "GroupBox2", {96, 56, 0, 0}, true, "(Intervall 0 bis 5,", ""},
        {"Label30", "GroupBox2", {96, 66, 0, 0}, true, " dez. Schreibweise)", ""},
        {"Panel8", "GroupBox2", {16, 88, 164, 73}, true, "", ""},
        {"Label31", "Panel8", {6, 7, 0, 0}, true, "Errechnete Höhe:", ""},
        {"Label35", "Panel8", {96, 5, 0, 0}, true, "", ""},
        {"Label32", "Panel8", {7, 24, 0, 0}, true, "Abweichung", ""},
        {"Label33", "Panel8", {6, 37, 0, 0}, true, "vom Kartenwert:", ""},
        {"Label34", "Panel8", {96, 35, 0, 0}, true, "", ""},
        {"Label2", "Panel8", {7, 54, 0, 0}, true, "Aktuelle Libration:", ""},
        {"Label1", "Panel8", {96, 51, 0, 0}, true, "", ""},
        {"Label26", "GroupBox2", {16, 168, 0, 0}, true, "", ""},
        {"Label27", "GroupBox2", {16, 184, 0, 0}, true, "", ""},
        // Definition panel.
        {"Label3", "GroupBox3", {16, 24, 0, 0}, true, "Bitte ziehen Sie in der Grafik mit", ""},
        {"Label16", "GroupBox3", {16, 40, 0, 0}, true, "Hilfe des Cursors", ""},
        // The red cross follows "Cursors" by 3 pixels, "einen Rahmen" the
        // cross (positions for the window font; the gaps are checked in
        // noCaptionIsCutOff).
        {"Image1", "GroupBox3", {104, 41, 11, 11}, true, "", ""},
        {"Label17", "GroupBox3", {118, 40, 0, 0}, true, "einen Rahmen", ""},
        {"Label18", "GroupBox3", {16, 56, 0, 0}, true, "um das Objekt.", ""},
        {"Button4", "GroupBox3", {16, 80, 161, 25}, true, "Auswahl bestätigen", "Die aktuelle Markierung übernehmen"},
        {"Label20", "GroupBox3", {16, 120, 0, 0}, true, "Name des neuen Objekts:", ""},
        {"Edit2", "GroupBox3", {16, 136, 161, 21}, true, "", "Geben Sie einen Namen für das Objekt ein"},
        {"Label21", "GroupBox3", {16, 168, 0, 0}, true, "Weitere Daten (falls bekannt):", ""},
        {"Label22", "GroupBox3", {16, 186, 0, 0}, true, "Breite:", lat},
        {"Edit3", "GroupBox3", {64, 184, 25, 21}, true, "", latEntry},
        {"Label37", "GroupBox3", {91, 186, 0, 0}, true, "°", lat},
        {"Edit9", "GroupBox3", {104, 184, 25, 21}, true, "", latEntry},
        {"Label39", "GroupBox3", {131, 186, 0, 0}, true, "'", lat},
        {"Edit11", "GroupBox3", {144, 184, 25, 21}, true, "", latEntry},
        {"Label41", "GroupBox3", {171, 186, 0, 0}, true, "\"", lat},
        {"Label23", "GroupBox3", {16, 210, 0, 0}, true, "Länge:", lon},
        {"Edit4", "GroupBox3", {64, 208, 25, 21}, true, "", lonEntry},
        {"Label38", "GroupBox3", {91, 210, 0, 0}, true, "°", lon},
        {"Edit10", "GroupBox3", {104, 208, 25, 21}, true, "", lonEntry},
        {"Label40", "GroupBox3", {131, 210, 0, 0}, true, "'", lon},
        {"Edit12", "GroupBox3", {144, 208, 25, 21}, true, "", lonEntry},
        {"Label42", "GroupBox3", {171, 210, 0, 0}, true, "\"", lon},
        {"Label24", "GroupBox3", {16, 234, 0, 0}, true, "Höhe:", ""},
        {"Edit5", "GroupBox3", {64, 232, 105, 21}, true, "", "Höhe des Objekts (falls bekannt)"},
        {"Label36", "GroupBox3", {171, 234, 0, 0}, true, "m", ""},
        {"Label25", "GroupBox3", {16, 258, 0, 0}, true, "Beschreibung:", ""},
        {"Edit6", "GroupBox3", {24, 276, 153, 13}, true, "", "Beschreibung des Objekts (optional)"},
        {"Edit7", "GroupBox3", {24, 290, 153, 13}, true, "", "Beschreibung des Objekts (optional)"},
        {"Edit8", "GroupBox3", {24, 304, 153, 13}, true, "", "Beschreibung des Objekts (optional)"},
        {"Button2", "GroupBox3", {16, 336, 161, 25}, true, "Neues Objekt speichern", "Ok"},
        {"Button3", "GroupBox3", {16, 368, 161, 25}, true, "Abbrechen", "Abbruch"},
    };
    // newRow takes the control's name, so a failing row is reported under that control's object
    // name.
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.name << r.parent << r.geometry << r.visible << QString::fromUtf8(r.caption)
                              << QString::fromUtf8(r.hint);
}

void TestUnit1Window::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    MainWindowOnFolder f;
    QWidget* w = Control(*f.form, name);
    // Position is relative to the parent, so the parent is checked first: a control placed in the
    // wrong box could otherwise still match its coordinates.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->pos(), geometry.topLeft());
    // A zero width in the row means the label sizes itself to its text and font, so only its
    // position is compared.
    if (geometry.width() > 0)
        QCOMPARE(w->size(), geometry.size());
    // isHidden reports only an explicit hide, while isVisible would also depend on whether the
    // window itself has been shown.
    QCOMPARE(!w->isHidden(), visible);
    QCOMPARE(Caption(w), caption);
    // The status-bar hint is read through the form's own accessor and compared apart from the
    // tooltip checked next.
    QCOMPARE(TForm1::hintOf(w), hint);
    // Labels with a hint show it as a tooltip too; nothing else has one.
    QCOMPARE(w->toolTip(), qobject_cast<QLabel*>(w) ? hint : QString());
}

// Nine tool buttons in three groups of three, 40 pixels apart within a group (19, 59, 99; 154,
// 194, 234; 289, 329, 369). The wider gaps leave room for the sunken strips at 143, 278 and 413:
// 99 + 34 = 133, then the strip at 143, then the next button at 154.
void TestUnit1Window::toolBar()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    const struct {
        QToolButton* button;
        int left;
        const char* hint;
    } buttons[] = {
        {form.SpeedButton1, 19, "Beobachtungsort auswählen"},
        {form.SpeedButton2, 59, "Datum und Uhrzeit festlegen"},
        {form.SpeedButton3, 99, "Neues Objekt definieren"},
        {form.SpeedButton4, 154, "Sichtverhältnisse einschätzen"},
        {form.SpeedButton5, 194, "Physische Ephemeriden"},
        {form.SpeedButton6, 234, "Mondposition"},
        {form.SpeedButton7, 289, "Hilfe"},
        {form.SpeedButton8, 329, "About"},
        {form.SpeedButton9, 369, "Programm beenden"},
    };
    for (const auto& b : buttons) {
        QCOMPARE(b.button->parentWidget(), form.Panel2);
        QCOMPARE(b.button->geometry(), QRect(b.left, 3, 34, 34));
        QCOMPARE(b.button->iconSize(), QSize(32, 32));
        // The hint serves as the failure message, so a missing icon names its button.
        QVERIFY2(!b.button->icon().isNull(), b.hint);
        QVERIFY(b.button->autoRaise());
        // Tool buttons have no tooltip; their hint appears only in the status bar.
        QCOMPARE(b.button->toolTip(), QString());
        QCOMPARE(TForm1::hintOf(b.button), QString::fromUtf8(b.hint));
    }
    const struct {
        QFrame* panel;
        QRect geometry;
        QFrame::Shadow shadow;
    } strips[] = {
        {form.Panel4, {4, 3, 3, 35}, QFrame::Raised},  {form.Panel3, {8, 3, 3, 35}, QFrame::Raised},
        {form.Panel5, {143, 3, 2, 35}, QFrame::Sunken}, {form.Panel6, {278, 3, 2, 35}, QFrame::Sunken},
        {form.Panel7, {413, 3, 2, 35}, QFrame::Sunken},
    };
    // Two raised strips 3 pixels wide at x 4 and 8 start the bar, and three sunken strips 2 pixels
    // wide divide the groups.
    for (const auto& s : strips) {
        QCOMPARE(s.panel->geometry(), s.geometry);
        QCOMPARE(s.panel->frameShadow(), s.shadow);
    }
}

void TestUnit1Window::menu()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    QStringList bar;
    // Each top-level entry is recorded as its submenu's object name and its text, with & marking
    // the mnemonic letter. a->menu() is taken for every entry, so each of the four is expected to
    // open a submenu.
    for (QAction* a : form.MainMenu1->actions())
        bar << a->menu()->objectName() + QLatin1Char('=') + a->text();
    QCOMPARE(bar, (QStringList{"Datei1=&Datei", "Mondzustand1=&Mondzustand...", "Teleskop1=&Teleskop", "Info1=&Info"}));

    // A separator has no text, so it is written as "-". The object name is part of each entry, so
    // renaming an action fails as surely as changing its text.
    auto items = [](QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions())
            list << a->objectName() + QLatin1Char('=') + (a->isSeparator() ? QStringLiteral("-") : a->text());
        return list;
    };
    QCOMPARE(items(form.Datei1), (QStringList{"Beobachtungsortauswhlen1=B&eobachtungsort auswählen",
                                              "DatumundUhrzeitfestlegen1=D&atum und Uhrzeit festlegen",
                                              "NeuesObjektdefinieren1=&Neues Objekt definieren", "N3=-",
                                              "Objektlistealphabetischsortieren1=Objektliste alphabetisch sortieren",
                                              "ObjektlistenachArtsortieren1=Objektliste nach Art sortieren", "N2=-",
                                              "Beenden1=&Beenden", "N4=-",
                                              "Formationsuchen1=&Formation suchen...", "Fotovermessen1=F&oto vermessen..."}));
    QCOMPARE(items(form.Mondzustand1),
             (QStringList{"Sichtverhltnisseeinschtzen1=&Sichtverhältnisse einschätzen",
                          "PhysEphemeriden1=&Physische Ephemeriden", "Mondposition2=M&ondposition",
                          "Messreihe1=&Messreihe...", "N5=-", "TerminatorAnzeigen1=&Terminator anzeigen",
                          "Beobachtungsplaner1=&Beobachtungsplaner...", "Jetzt1=&Jetzt",
                          "Nachtmodus1=&Nachtmodus"}));
    // "Jetzt" is the only item whose key is checked here: F5.
    QCOMPARE(form.Jetzt1->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(items(form.Info1), (QStringList{"Hilfe1=&Hilfe", "N1=-", "About1=Ab&out"}));
}

void TestUnit1Window::stackingOrderOnTheMap()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    const QObjectList children = form.ClientArea->children();
    // The order of a parent's children is Qt's stacking order (raise moves a widget to the end),
    // so a higher index means painted above.
    const auto level = [&](QWidget* w) { return children.indexOf(w); };
    QVERIFY(level(form.MoonImage) < level(form.Cursor2));
    QVERIFY(level(form.Cursor2) < level(form.Cursor1));
    QVERIFY(level(form.Cursor1) < level(form.Cursor3));
    // The click at a formation's centre hides the selection marker behind the pointer.
    form.MoonImageMouseOver(170, 140);
    // The click selects Kopernikus, and the selection marker is centred on the same pixel,
    // directly under the pointer marker.
    form.Cursor1Click();
    // childAt returns the topmost child at that point, so Cursor1 here proves it lies above
    // Cursor2.
    QCOMPARE(form.ClientArea->childAt(form.MoonImage->pos() + QPoint(170, 140)), form.Cursor1);
    for (QWidget* marker : {static_cast<QWidget*>(form.Cursor1), static_cast<QWidget*>(form.Cursor2),
                            static_cast<QWidget*>(form.Cursor3)}) {
        // Each marker is taken to be a MarkerPicture widget holding a 22 by 22 picture with
        // transparency, so the map shows through around the mark.
        const QPixmap picture = static_cast<MarkerPicture*>(marker)->picture();
        QCOMPARE(picture.size(), QSize(22, 22));
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(marker->cursor().shape(), Qt::BlankCursor);
    }
    QCOMPARE(form.MoonImage->picture().size(), QSize(401, 401));
    // qRgb gives cyan with a full alpha byte; masking with 0xFFFFFF keeps only the colour bits,
    // 0x00FFFF, which the map's brush colour must equal.
    QCOMPARE(form.MoonImage->brushColor(), qRgb(0, 255, 255) & 0xFFFFFFu);
}

void TestUnit1Window::fontsAndColours()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    // Pure blue marks the value labels; every other control in the table must use a different
    // WindowText colour.
    const QColor blue(0, 0, 255);
    const struct {
        QWidget* control;
        int points;
        bool bold, italic, underline, isBlue;
    } rows[] = {
        {form.GroupBox1, 10, true, false, false, false}, {form.GroupBox2, 10, true, false, false, false},
        {form.GroupBox3, 10, true, false, false, false}, {form.Label4, 8, false, false, false, false},
        {form.Label5, 8, false, false, false, true},     {form.Label13, 8, false, false, false, true},
        {form.ComboBox1, 8, true, false, false, false},  {form.Label19, 8, false, false, false, false},
        {form.Label29, 7, false, false, false, false},   {form.Label31, 8, false, false, true, false},
        {form.Label35, 10, true, false, false, true},     {form.Label34, 10, false, false, false, true},
        {form.Label1, 10, false, false, false, true},    {form.Label26, 7, false, true, false, false},
        {form.Label20, 8, true, false, false, false},    {form.Label37, 10, false, false, false, false},
        {form.Label36, 8, false, false, false, false},   {form.Edit2, 8, false, false, false, false},
    };
    for (const auto& r : rows) {
        const QFont font = r.control->font();
        const char* name = qPrintable(r.control->objectName());
        QVERIFY2(font.pointSize() == r.points, name);
        QVERIFY2(font.bold() == r.bold, name);
        QVERIFY2(font.italic() == r.italic, name);
        QVERIFY2(font.underline() == r.underline, name);
        QVERIFY2((r.control->palette().color(QPalette::WindowText) == blue) == r.isBlue, name);
    }
}

void TestUnit1Window::noCaptionIsCutOff()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    // The red cross between "Hilfe des Cursors" and "einen Rahmen" covers
    // neither text.
    const int cursorsEnd = form.Label16->x() + QFontMetrics(form.Label16->font()).horizontalAdvance(form.Label16->text());
    // The red cross starts at least two pixels after the end of "Hilfe des Cursors", measured with
    // that label's own font, and "einen Rahmen" starts at least two pixels after the cross.
    QVERIFY(form.Image1->x() >= cursorsEnd + 2);
    QVERIFY(form.Label17->x() >= form.Image1->x() + form.Image1->width() + 2);
    // Fill the value labels with long but real texts, then look at every
    // caption: it fits its own size and its container.
    form.ComboBox1->lineEdit()->setText(QStringLiteral("Kopernikus"));
    form.ComboBox1Change();
    form.Edit1->setText(QStringLiteral("5"));
    QCoreApplication::processEvents(); // the status bar lays out its new note
    // findChildren searches all descendants, so labels inside GroupBox2, GroupBox3 and Panel8 are
    // included.
    for (QWidget* w : form.ClientArea->findChildren<QWidget*>()) {
        const QString text = Caption(w);
        if (text.isEmpty())
            continue;
        const QFontMetrics metrics(w->font());
        const int needed = metrics.horizontalAdvance(text);
        const char* name = qPrintable(w->objectName() + QLatin1String(": ") + text);
        // Group boxes are allowed 16 extra pixels for the frame around the title and buttons 8 for
        // their border; other captions must fit their width and the font's line height.
        if (qobject_cast<QGroupBox*>(w))
            QVERIFY2(needed + 16 <= w->width(), name);
        else if (qobject_cast<QAbstractButton*>(w))
            QVERIFY2(needed + 8 <= w->width(), name);
        else
            QVERIFY2(needed <= w->width() && metrics.height() <= w->height(), name);
        // Within the parent's frame.
        QVERIFY2(w->geometry().right() < w->parentWidget()->width() - 1 || w->parentWidget() == form.ClientArea, name);
    }
}

void TestUnit1Window::statusBarShowsTheHintUnderTheMouse()
{
    MainWindowOnFolder f;
    TForm1& form = *f.form;
    form.ComboBox1->lineEdit()->setText(QStringLiteral("Kopernikus"));
    form.ComboBox1Change(); // height panel visible
    // Synthetic mouse moves only reach widgets of a window that is shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Each step moves the mouse over a widget at a point in that widget's own coordinates and
    // expects the bar's message; an empty hint, as over Label4 or a bare part of Panel2, must
    // clear the bar. Button5 is disabled here but still shows its hint.
    const struct {
        QWidget* over;
        QPoint at;
        const char* hint;
    } path[] = {
        {form.SpeedButton1, {17, 17}, "Beobachtungsort auswählen"},
        {form.Panel2, {500, 20}, ""},
        {form.SpeedButton9, {17, 17}, "Programm beenden"},
        {form.MoonImage, {5, 5}, "Wählen Sie ein Objekt an"},
        {form.Label4, {3, 3}, ""},
        {form.Label7, {3, 3}, "selenographische Breite"},
        {form.GroupBox1, {150, 140}, ""},
        {form.ComboBox1, {20, 10}, "Wählen Sie ein Objekt aus"},
        {form.Button5, {10, 10}, "Objekt löschen (funktioniert nur mit selbst definierten Objekten)"}, // disabled
        {form.Edit1, {10, 10}, "Geben Sie die gemessene Durchgangszeit des Schattens durchs Teleskopvisier ein"},
        {form.Panel8, {80, 65}, ""},
        {form.StatusBar1, {300, 10}, ""},
    };
    for (const auto& step : path) {
        MouseMove(step.over, step.at);
        QCOMPARE(form.StatusBar1->currentMessage(), QString::fromUtf8(step.hint));
    }
}

// ---------------------------------------------------------------- error guard

void TestUnit1Window::errorBoxText_data()
{
    // ErrorBoxText adds a full stop only when the message ends in a letter or digit; "ä" counts as
    // a letter, while a quote, full stop, blank or empty message is left as it is.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "Datei nicht gefunden" << "Datei nicht gefunden.";
    QTest::newRow("ends in a digit") << "E/A-Fehler 106" << "E/A-Fehler 106.";
    QTest::newRow("ends in an umlaut") << "Fehler in Höhe ä" << "Fehler in Höhe ä.";
    QTest::newRow("ends in a quote") << "'x' ist 'y'" << "'x' ist 'y'";
    QTest::newRow("ends in a full stop") << "Schon da." << "Schon da.";
    QTest::newRow("ends in a blank") << "Fehler " << "Fehler ";
    QTest::newRow("empty") << "" << "";
}

void TestUnit1Window::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
}

void TestUnit1Window::guardEndsTheHandlerAndShowsTheError()
{
    ScriptedDialogs boxes;
    QWidget parent;
    QStringList done;
    // GuardHandler runs the handler, catches what it throws, shows the message in a box and
    // returns false. The throw ends the lambda, so "second" is never recorded.
    const bool ok = GuardHandler(boxes, &parent, [&] {
        done << "first";
        throw Rechn::FloatConversionError("2.5");
        done << "second";
    });
    QVERIFY(!ok);
    QCOMPARE(done, QStringList{"first"}); // what was done stays done
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("Vorla-Nusk"));
    QCOMPARE(boxes.shown[0].text, QStringLiteral("'2.5' ist kein gültiger Gleitkommawert."));
    QCOMPARE(boxes.shown[0].icon, Dialogs::Icon::Error);
    // The error box is parented to the widget given to the guard.
    QCOMPARE(boxes.shown[0].parent, &parent);

    // Other library errors are shown the same way instead of ending the program.
    QVERIFY(!GuardHandler(boxes, &parent, [] { throw std::runtime_error("Speicher voll"); }));
    QCOMPARE(boxes.shown.last().text, QStringLiteral("Speicher voll."));

    // A handler that throws nothing gives true and adds no box: the count stays at two.
    QVERIFY(GuardHandler(boxes, &parent, [&] { done << "third"; }));
    QCOMPARE(boxes.shown.size(), 2);
    QCOMPARE(done.last(), QStringLiteral("third"));

    // Memory running out (a huge file, a huge entry) is a German message too.
    for (const auto& exhaust : std::initializer_list<std::function<void()>>{
             [] { throw std::bad_alloc(); },
             [] { std::vector<char> huge(std::numeric_limits<std::ptrdiff_t>::max() / 2); },
             [] { std::string text; text.reserve(text.max_size() + 1); }}) {
        QVERIFY(!GuardHandler(boxes, &parent, exhaust));
        QCOMPARE(boxes.shown.last().text, QStringLiteral("Zu wenig Arbeitsspeicher."));
        QCOMPARE(boxes.shown.last().icon, Dialogs::Icon::Error);
    }
}

// ---------------------------------------------------------------- the program

namespace {

// Builds the whole program on a temporary folder holding the catalogue, the settings and the
// places. Members are destroyed in reverse order, so the program goes first, while the dialogs it
// points to and the folder are still alive.
struct ProgramOnFolder {
    QTemporaryDir folder;
    ScriptedDialogs boxes;
    AppState app;
    std::unique_ptr<VorlaProgram> program;

    ProgramOnFolder()
    {
        WriteFile(folder.filePath("objects.dat"), CatalogueBytes());
        // "Alph" selects alphabetical order, which is why the list starts with "albategnius".
        WriteFile(folder.filePath("vorla.ini"), SettingsBytes("Alph"));
        WriteFile(folder.filePath("places.dat"), PlacesBytes());
        app.Folder = folder.path().toStdString();
        app.Boxes = &boxes;
        program = std::make_unique<VorlaProgram>(app);
        // Only the main window is shown; the other windows exist but stay hidden until a command
        // opens them.
        program->mainWindow().show();
    }
};

// A window the main window opens, with the menu handler that opens it.
struct OpenedWindow {
    // Calls the main window's handler that opens the window.
    std::function<void()> open;
    QWidget* window;
};

// Every window the main window opens: the place and time dialogs, the three
// reports and the About box.
std::vector<OpenedWindow> WindowsOfTheMainWindow(VorlaProgram& program)
{
    // The lambdas hold the raw form pointer, so the list can only be used while the program it
    // came from is alive.
    TForm1* form = program.Form1.get();
    return {
        {[form] { form->Beobachtungsortauswhlen1Click(); }, program.Form3.get()},
        {[form] { form->DatumundUhrzeitfestlegen1Click(); }, program.Form4.get()},
        {[form] { form->Mondposition2Click(); }, program.Form5.get()},
        {[form] { form->PhysEphemeriden1Click(); }, program.Form6.get()},
        {[form] { form->Sichtverhltnisseeinschtzen1Click(); }, program.Form7.get()},
        {[form] { form->About1Click(); }, program.Form2.get()},
    };
}

} // namespace

void TestUnit1Window::startUpCreatesEveryWindowInOrder()
{
    // The date is taken before the program starts; the year check accepts this year or the
    // previous one.
    const QDate today = QDate::currentDate();
    ProgramOnFolder p;
    VorlaProgram& program = *p.program;
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Vorla-Nusk"));
    QVERIFY(p.boxes.shown.isEmpty());

    // Only the main window is visible.
    QVERIFY(program.Form1->isVisible());
    const QList<QWidget*> others{program.Form2.get(), program.Form3.get(), program.Form4.get(), program.Form5.get(),
                                 program.Form6.get(), program.Form7.get(), program.Form9.get()};
    for (QWidget* window : others) {
        QVERIFY(window);
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        QVERIFY(window->isWindow());
        // Without WA_QuitOnClose a window does not count toward ending the event loop, so only
        // closing the main window quits the program.
        QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
    }
    QVERIFY(program.Form1->testAttribute(Qt::WA_QuitOnClose));

    // The main window read the list order and the catalogue ...
    QCOMPARE(program.Form1->ComboBox1->itemText(0), QStringLiteral("albategnius"));
    QCOMPARE(program.Form1->ComboBox1->currentText(), QStringLiteral("[Objekt wählen]"));
    // ... the About box set the time from the clock, the place dialog loaded
    // the place, and only then did the reports compute: the position report
    // already names the place.
    QCOMPARE(p.app.Observation.Context().PlaceName, std::string("Aachen"));
    // The place comes from places.dat in the fixture; the latitude must match exactly, with no
    // rounding.
    QCOMPARE(p.app.Observation.Context().Latitude, 50.7741);
    QVERIFY(p.app.Observation.Context().Year == today.year() || p.app.Observation.Context().Year == today.year() - 1);
    QVERIFY(p.app.Observation.Context().Day >= 1 && p.app.Observation.Context().Month >= 1);
    // Form5 names the place, so it computed after the place dialog had loaded it.
    QCOMPARE(program.Form5->findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("in Aachen"));
}

void TestUnit1Window::commandsOpenTheirWindowsOverTheDisabledMainWindow_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("window"); // 3, 4, 5, 6, 7
    QTest::newRow("place") << "Beobachtungsortauswhlen1" << 3;
    QTest::newRow("time") << "DatumundUhrzeitfestlegen1" << 4;
    QTest::newRow("position") << "Mondposition2" << 5;
    QTest::newRow("physical") << "PhysEphemeriden1" << 6;
    QTest::newRow("visibility") << "Sichtverhltnisseeinschtzen1" << 7;
    QTest::newRow("tool button place") << "SpeedButton1" << 3;
    QTest::newRow("tool button time") << "SpeedButton2" << 4;
    QTest::newRow("tool button visibility") << "SpeedButton4" << 7;
    QTest::newRow("tool button physical") << "SpeedButton5" << 6;
    QTest::newRow("tool button position") << "SpeedButton6" << 5;
}

void TestUnit1Window::commandsOpenTheirWindowsOverTheDisabledMainWindow()
{
    QFETCH(QString, command);
    QFETCH(int, window);

    ProgramOnFolder p;
    VorlaProgram& program = *p.program;
    TForm1& form = *program.Form1;
    // Menu commands are actions and are triggered; tool buttons are not actions, so they are found
    // as buttons and clicked with the mouse.
    if (auto* action = form.findChild<QAction*>(command))
        action->trigger();
    else
        QTest::mouseClick(form.findChild<QToolButton*>(command), Qt::LeftButton);

    QWidget* opened = nullptr;
    std::function<void()> close;
    // Maps the window number to the window and the button that closes it: Button2 for the place
    // and time dialogs, Button1 for the three reports.
    switch (window) {
    case 3:
        opened = program.Form3.get();
        close = [&] { program.Form3->Button2Click(); };
        break;
    case 4:
        opened = program.Form4.get();
        close = [&] { program.Form4->Button2Click(); };
        break;
    case 5:
        opened = program.Form5.get();
        close = [&] { program.Form5->Button1Click(); };
        break;
    case 6:
        opened = program.Form6.get();
        close = [&] { program.Form6->Button1Click(); };
        break;
    case 7:
        opened = program.Form7.get();
        close = [&] { program.Form7->Button1Click(); };
        break;
    }
    // While another window is open the main window is disabled, so none of its commands can run.
    QVERIFY(!form.isEnabled());
    QVERIFY(opened->isVisible());
    // Placed over the main window by its FormCreate.
    const QRect main = form.frameGeometry();
    // The second argument true makes the containment strict: the centre must lie inside the frame,
    // not on its edge.
    QVERIFY(main.contains(opened->frameGeometry().center(), true));
    QVERIFY(p.boxes.shown.isEmpty());
    // Closing through the window's own button enables the main window again and hides the opened
    // window.
    close();
    QVERIFY(form.isEnabled());
    QVERIFY(!opened->isVisible());
}

void TestUnit1Window::aboutBoxIsCentredOverTheMainWindow()
{
    ProgramOnFolder p;
    VorlaProgram& program = *p.program;
    TForm1& form = *program.Form1;
    // Moving the main window off the monitor's centre makes the check show centring over the main
    // window rather than over the screen.
    form.move(40, 30);
    QTest::mouseClick(form.SpeedButton8, Qt::LeftButton);
    const QRect main = form.frameGeometry();
    const QRect about = program.Form2->frameGeometry();
    // Example: a main frame at (40, 30), 631 by 520, and an About box 300 by 200 give (40 + 331 /
    // 2, 30 + 320 / 2) = (205, 190), with the division cut toward zero.
    QCOMPARE(about.topLeft(), QPoint(main.x() + (main.width() - about.width()) / 2,
                                     main.y() + (main.height() - about.height()) / 2));
    QVERIFY(program.Form2->isVisible());
    QVERIFY(!form.isEnabled());
    program.Form2->Button1Click();
    QVERIFY(form.isEnabled());
    QVERIFY(!program.Form2->isVisible());

    // The menu item opens the same box as the tool button.
    form.About1->trigger();
    QVERIFY(program.Form2->isVisible());
    program.Form2->Button1Click();
}

void TestUnit1Window::helpWithoutAViewerShowsTheNotice()
{
    QTemporaryDir empty;
    // Pointing every XDG configuration and data path at an empty folder leaves no program
    // registered for PDF files, so opening the help file fails and the notice is shown.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
        qputenv(variable, empty.path().toLocal8Bit());
    MainWindowOnFolder f;
    f.form->Hilfe1->trigger();
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Hinweis"));
    QCOMPARE(f.boxes.shown[0].icon, Dialogs::Icon::Exclamation);
    QCOMPARE(f.boxes.shown[0].text,
             QStringLiteral("Zum Betrachten der Vorla-Nusk Hilfedatei muss ein Anzeigeprogramm für PDF-Dateien "
                            "installiert und mit diesen verknüpft sein."));
    // Only a notice box appears; no window was opened, so the main window stays enabled.
    QVERIFY(f.form->isEnabled());
}

void TestUnit1Window::closingTheMainWindowEndsTheProgram()
{
    ProgramOnFolder p;
    VorlaProgram& program = *p.program;
    // After a report was shown and closed, the main window's close box ends
    // the event loop; the hidden windows do not keep it running.
    program.Form1->Mondposition2Click();
    QVERIFY(program.Form5->isVisible());
    program.Form5->Button1Click();
    // The close is queued so that it runs inside the event loop started below.
    QTimer::singleShot(0, program.Form1.get(), [&] { program.Form1->close(); });
    // A safety timer: if the loop has not ended after 5 seconds, exit(1) stops it, and the
    // comparison with 0 fails instead of the test hanging.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    stuck.start(5000);
    // exec returns 0 only when the loop ended through the normal quit after the main window
    // closed.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!program.Form1->isVisible());

    // "Programm beenden" closes it the same way.
    ProgramOnFolder again;
    // The "Programm beenden" button closes the main window with no event loop running.
    QTest::mouseClick(again.program->Form1->SpeedButton9, Qt::LeftButton);
    QVERIFY(!again.program->Form1->isVisible());
}

// While a dialog, a report or the About box is shown, the main window is
// disabled and its close box changes nothing: the entry in progress stays.
void TestUnit1Window::closeIsRefusedWhileAnotherWindowIsShown()
{
    ProgramOnFolder p;
    VorlaProgram& program = *p.program;
    program.Form1->show();
    for (const auto& [open, window] : WindowsOfTheMainWindow(program)) {
        open();
        QVERIFY(window->isVisible());
        // close() returns false when the close was refused, and the main window stays on screen.
        QVERIFY(!program.Form1->close());
        QVERIFY(program.Form1->isVisible());
        QVERIFY(window->isVisible());
        // Hiding the window directly and enabling the main window resets the state for the next
        // window without going through that window's own buttons.
        window->hide();
        program.Form1->setEnabled(true);
    }
}

// The window manager keeps a window above its owner; every window the main
// window opens is owned by it, the angle entry by the place dialog.
void TestUnit1Window::everyWindowIsOwnedByTheMainWindow()
{
    ProgramOnFolder p;
    VorlaProgram& program = *p.program;
    program.Form1->show();
    for (const auto& [open, window] : WindowsOfTheMainWindow(program)) {
        open();
        // A native window handle exists once the window has been shown; the owner relation is set
        // on that handle.
        QVERIFY(window->windowHandle());
        QCOMPARE(window->windowHandle()->transientParent(), program.Form1->windowHandle());
        window->hide();
        program.Form1->setEnabled(true);
    }
}

// The right section of the status bar names the place and the time that
// everything is computed for, and follows the place and time dialogs.
void TestUnit1Window::statusBarNamesPlaceAndTime()
{
    ProgramOnFolder p;
    VorlaProgram& program = *p.program;
    TForm1& form = *program.Form1;
    const Rechn::ObservationContext& c = p.app.Observation.Context();
    // Example: Aachen on 16 December 2026 at 21:05 gives "Aachen · 16.12.2026 21:05 MEZ". Hour and
    // minute are padded to two digits; day and month are not.
    const QString expected = QStringLiteral("%1 \u00B7 %2.%3.%4 %5:%6 MEZ")
                                 .arg(QString::fromStdString(c.PlaceName))
                                 .arg(c.Day)
                                 .arg(c.Month)
                                 .arg(c.Year)
                                 .arg(c.Hour, 2, 10, QLatin1Char('0'))
                                 .arg(c.Minute, 2, 10, QLatin1Char('0'));
    QCOMPARE(form.ContextPanel->text(), expected);

    form.DatumundUhrzeitfestlegen1Click();
    // The dialog's entries in order: day, month, year, hour, minute; Button1Click applies them.
    program.Form4->Edit1->setText(QStringLiteral("16"));
    program.Form4->Edit2->setText(QStringLiteral("12"));
    program.Form4->Edit3->setText(QStringLiteral("2026"));
    program.Form4->Edit4->setText(QStringLiteral("21"));
    program.Form4->Edit5->setText(QStringLiteral("5"));
    program.Form4->Button1Click();
    QVERIFY(form.ContextPanel->text().endsWith(QStringLiteral(" \u00B7 16.12.2026 21:05 MEZ")));
    // Changing the time leaves the place part of the text as it was.
    QVERIFY(form.ContextPanel->text().startsWith(QString::fromStdString(c.PlaceName)));
    // The hints keep the left part of the bar.
    QVERIFY(form.ContextPanel->geometry().left() > form.StatusBar1->width() / 2);
}

void TestUnit1Window::valuesStayReadableOnDarkPalettes_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("pureBlue");
    QTest::newRow("classic light grey") << QColor(240, 240, 240) << true;
    QTest::newRow("white") << QColor(255, 255, 255) << true;
    QTest::newRow("dark grey (Breeze Dark)") << QColor(49, 54, 59) << false;
    QTest::newRow("Adwaita dark") << QColor(53, 53, 53) << false;
    QTest::newRow("black") << QColor(0, 0, 0) << false;
}

// Values are pure blue on a light window colour; on a dark one a light blue
// with a contrast of at least 4.5 : 1 (pure blue there is about 1.4 : 1).
void TestUnit1Window::valuesStayReadableOnDarkPalettes()
{
    QFETCH(QColor, window);
    QFETCH(bool, pureBlue);
    // Only the window colour is set; ValueBlue chooses the value colour from it alone.
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    const QColor value = ValueBlue(palette);
    QCOMPARE(value == QColor(0, 0, 255), pureBlue);
    QVERIFY2(ContrastRatio(value, window) >= 4.5, qPrintable(QString::number(ContrastRatio(value, window))));
    // Any lighter blue keeps blue at 255 and raises red and green equally, so it stays a blue hue.
    QVERIFY(value.blue() == 255 && value.red() == value.green()); // still a blue
    // The ratio itself, against published values: white on black 21, pure
    // blue on white 8.59.
    QCOMPARE(qRound(ContrastRatio(Qt::white, Qt::black) * 100), 2100);
    QCOMPARE(qRound(ContrastRatio(QColor(0, 0, 255), Qt::white) * 100), 859);

    // A window built under a dark palette shows its values that way.
    const QPalette before = QApplication::palette();
    QApplication::setPalette(palette);
    {
        MainWindowOnFolder f;
        // A window built under a dark palette takes the lighter value colour at creation.
        QCOMPARE(f.form->Label5->palette().color(QPalette::WindowText), value);
    }
    QApplication::setPalette(before);
}

// QTEST_MAIN creates the QApplication and runs the slots of TestUnit1Window.
QTEST_MAIN(TestUnit1Window)
#include "test_unit1_window.moc"
