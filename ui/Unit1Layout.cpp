// TForm1's controls: positions, sizes, fonts, hints and the menu.
#include "ui/Unit1.h"

#include "ui/TerminatorOverlay.h"

#include "ui/AppStyle.h"
#include "ui/Colours.h"
#include "ui/MainWindowWidgets.h"
#include "ui/TelescopeMenu.h"
#include "ui/Unit11.h"
#include "ui/Unit12.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

namespace {

// The central widget is fixed at this size; the status bar at top 456 with height 19 ends exactly
// at 475, and the map, info boxes and status bar all fit inside 625 pixels of width.
constexpr int ClientWidth = 625;
constexpr int ClientHeight = 475;


// A font of the window's family with every attribute set, so that it does
// not inherit boldness or size from a group box caption.
QFont WindowFont(int pointSize, bool bold = false, bool italic = false, bool underline = false)
{
    QFont font = QApplication::font();
    font.setFamily(QApplication::font().family());
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// The hint is kept as a dynamic property named "hint", not as a tooltip; only MakeLabel also
// copies it into the tooltip, so tool buttons, edits and buttons show no tooltip from it.
void SetHint(QWidget* control, const QString& hint) { control->setProperty("hint", hint); }

// Gives the control its object name and absolute geometry and returns it with its own type, so
// callers can keep configuring the concrete widget in one expression.
template <typename Widget>
Widget* Place(Widget* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A label that sizes itself to its text; a hint on a label also shows as tooltip.
QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                  const QFont& font, const QString& hint = {})
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(left, top);
    // Sizing after the text and font are set makes the label exactly as wide as its text; value
    // labels start empty, so they get the size of an empty string here.
    label->adjustSize();
    if (!hint.isEmpty()) {
        SetHint(label, hint);
        label->setToolTip(hint);
    }
    return label;
}

QLabel* MakeValueLabel(QWidget* parent, const char* name, int left, int top, const QFont& font)
{
    // A value label is an ordinary label with no text and no hint, painted in the Value role so
    // values stand apart from their captions.
    QLabel* label = MakeLabel(parent, name, left, top, QString(), font);
    Colours::Paint(*label, Colours::Role::Value);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height, int maxLength,
                    const QString& hint)
{
    auto* edit = Place(new QLineEdit(parent), name, left, top, width, height);
    edit->setFont(WindowFont(8));
    // The maximum length limits typing; for example, Edit1 takes at most five characters, enough
    // for a value such as 4,25 in the 0 to 5 interval its note gives.
    edit->setMaxLength(maxLength);
    SetHint(edit, hint);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption, const QString& hint)
{
    auto* button = Place(new QPushButton(caption, parent), name, left, top, width, height);
    button->setFont(WindowFont(8));
    button->setAutoDefault(true); // Enter presses the focused button
    SetHint(button, hint);
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QString& caption)
{
    auto* box = Place(new QGroupBox(caption, parent), name, left, top, width, height);
    // Group box captions are bold 10-point; the controls inside set their own WindowFont, so they
    // don't pick up that boldness.
    box->setFont(WindowFont(10, true));
    return box;
}

// A bevelled panel; raised or lowered.
QFrame* MakePanel(QWidget* parent, const char* name, int left, int top, int width, int height, bool raised)
{
    auto* panel = Place(new QFrame(parent), name, left, top, width, height);
    // Raised panels form the tool bar and its grip, and sunken ones form the separators, Panel8
    // and the line above the status bar.
    panel->setFrameStyle(QFrame::Panel | (raised ? QFrame::Raised : QFrame::Sunken));
    panel->setLineWidth(1);
    return panel;
}

QPixmap Picture(const char* resource)
{
    // A resource path that cannot be loaded gives a null pixmap, so the button or marker simply
    // shows no picture; only the map gets a fallback image.
    return QPixmap(QString::fromLatin1(resource));
}

} // namespace

void TForm1::createMenu()
{
    // QMainWindow::menuBar creates the bar on first use; the window's fixed size later grows by
    // its height.
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setFont(WindowFont(8));

    // Both helpers give each action an object name as well as a caption, so every menu entry and
    // separator is named like the form's other controls.
    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    // The ampersand marks the letter used with Alt as the menu's mnemonic.
    Datei1 = MainMenu1->addMenu(QStringLiteral("&Datei"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Beobachtungsortauswhlen1 = item(Datei1, "Beobachtungsortauswhlen1", QStringLiteral("B&eobachtungsort auswählen"));
    DatumundUhrzeitfestlegen1 = item(Datei1, "DatumundUhrzeitfestlegen1", QStringLiteral("D&atum und Uhrzeit festlegen"));
    NeuesObjektdefinieren1 = item(Datei1, "NeuesObjektdefinieren1", QStringLiteral("&Neues Objekt definieren"));
    N3 = separator(Datei1, "N3");
    Objektlistealphabetischsortieren1 =
        item(Datei1, "Objektlistealphabetischsortieren1", QStringLiteral("Objektliste alphabetisch sortieren"));
    ObjektlistenachArtsortieren1 =
        item(Datei1, "ObjektlistenachArtsortieren1", QStringLiteral("Objektliste nach Art sortieren"));
    N2 = separator(Datei1, "N2");
    Beenden1 = item(Datei1, "Beenden1", QStringLiteral("&Beenden"));
    N4 = separator(Datei1, "N4");
    Formationsuchen1 = item(Datei1, "Formationsuchen1", QStringLiteral("&Formation suchen..."));
    // Ctrl+F reaches the formation search without opening the menu.
    Formationsuchen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    Fotovermessen1 = item(Datei1, "Fotovermessen1", QStringLiteral("F&oto vermessen..."));

    Mondzustand1 = MainMenu1->addMenu(QStringLiteral("&Mondzustand..."));
    Mondzustand1->setObjectName(QStringLiteral("Mondzustand1"));
    Sichtverhltnisseeinschtzen1 =
        item(Mondzustand1, "Sichtverhltnisseeinschtzen1", QStringLiteral("&Sichtverhältnisse einschätzen"));
    PhysEphemeriden1 = item(Mondzustand1, "PhysEphemeriden1", QStringLiteral("&Physische Ephemeriden"));
    Mondposition2 = item(Mondzustand1, "Mondposition2", QStringLiteral("M&ondposition"));
    Messreihe1 = item(Mondzustand1, "Messreihe1", QStringLiteral("&Messreihe..."));
    N5 = separator(Mondzustand1, "N5");
    TerminatorAnzeigen1 = item(Mondzustand1, "TerminatorAnzeigen1", QStringLiteral("&Terminator anzeigen"));
    // Checkable, so the entry shows whether the terminator is on; the constructor sets its initial
    // state from the stored choice.
    TerminatorAnzeigen1->setCheckable(true);
    Beobachtungsplaner1 = item(Mondzustand1, "Beobachtungsplaner1", QStringLiteral("&Beobachtungsplaner..."));
    Jetzt1 = item(Mondzustand1, "Jetzt1", QStringLiteral("&Jetzt"));
    Jetzt1->setShortcut(QKeySequence(Qt::Key_F5));
    Nachtmodus1 = item(Mondzustand1, "Nachtmodus1", QStringLiteral("&Nachtmodus"));
    Nachtmodus1->setCheckable(true);

    Info1 = MainMenu1->addMenu(QStringLiteral("&Info"));
    Info1->setObjectName(QStringLiteral("Info1"));
    Hilfe1 = item(Info1, "Hilfe1", QStringLiteral("&Hilfe"));
    N1 = separator(Info1, "N1");
    About1 = item(Info1, "About1", QStringLiteral("Ab&out"));

    // The three menus get the 8-point window font after their entries exist.
    for (QMenu* menu : {Datei1, Mondzustand1, Info1})
        menu->setFont(WindowFont(8));
}

void TForm1::createToolBar()
{
    // The tool bar strip spans the top 40 pixels of the client area; the map and the object list
    // begin below it at top 48.
    Panel2 = MakePanel(ClientArea, "Panel2", 0, 0, 633, 40, true);
    // The grip and the separators.
    Panel4 = MakePanel(Panel2, "Panel4", 4, 3, 3, 35, true);
    Panel3 = MakePanel(Panel2, "Panel3", 8, 3, 3, 35, true);
    // The separators at 143, 278 and 413 split the buttons into groups of three: buttons 34 wide
    // at 19, 59 and 99 end at 133, before the first separator, and the one at 234 ends at 268,
    // before the second.
    Panel5 = MakePanel(Panel2, "Panel5", 143, 3, 2, 35, false);
    Panel6 = MakePanel(Panel2, "Panel6", 278, 3, 2, 35, false);
    Panel7 = MakePanel(Panel2, "Panel7", 413, 3, 2, 35, false);

    // Each entry holds the address of the form's member pointer, so the loop can create the button
    // and store it in the right field.
    struct ToolButton {
        QToolButton** button;
        const char* name;
        int left;
        const char* picture;
        QString hint;
    };
    const ToolButton buttons[] = {
        {&SpeedButton1, "SpeedButton1", 19, ":/tool_place.png", QStringLiteral("Beobachtungsort auswählen")},
        {&SpeedButton2, "SpeedButton2", 59, ":/tool_time.png", QStringLiteral("Datum und Uhrzeit festlegen")},
        {&SpeedButton3, "SpeedButton3", 99, ":/tool_new.png", QStringLiteral("Neues Objekt definieren")},
        {&SpeedButton4, "SpeedButton4", 154, ":/tool_visibility.png", QStringLiteral("Sichtverhältnisse einschätzen")},
        {&SpeedButton5, "SpeedButton5", 194, ":/tool_physical.png", QStringLiteral("Physische Ephemeriden")},
        {&SpeedButton6, "SpeedButton6", 234, ":/tool_position.png", QStringLiteral("Mondposition")},
        {&SpeedButton7, "SpeedButton7", 289, ":/tool_help.png", QStringLiteral("Hilfe")},
        {&SpeedButton8, "SpeedButton8", 329, ":/tool_about.png", QStringLiteral("About")},
        {&SpeedButton9, "SpeedButton9", 369, ":/tool_exit.png", QStringLiteral("Programm beenden")},
    };
    for (const ToolButton& b : buttons) {
        // Every button is 34 by 34 at top 3, centred in the 40-pixel strip with a 32-pixel icon.
        auto* button = Place(new QToolButton(Panel2), b.name, b.left, 3, 34, 34);
        button->setAutoRaise(true);
        button->setIcon(QIcon(Picture(b.picture)));
        button->setIconSize(QSize(32, 32));
        // NoFocus keeps a click on a tool button from taking keyboard focus away from an entry
        // field or the object list.
        button->setFocusPolicy(Qt::NoFocus);
        SetHint(button, b.hint); // status bar only, no tooltip
        *b.button = button;
    }
}

void TForm1::createMap()
{
    const QString mapHint = QStringLiteral("Wählen Sie ein Objekt an");

    // The map is 401 by 401 at (8, 48), ending at x 409 and y 449, left of the right-hand column
    // that starts at x 424.
    MoonImage = Place(new MapPicture(ClientArea), "MoonImage", 8, 48, 401, 401);
    QImage map(QStringLiteral(":/moon_map.png"));
    // If the map resource cannot be loaded, a black image of the same 401 by 401 size takes its
    // place, so the picture and its coordinates keep their size.
    if (map.isNull()) {
        map = QImage(401, 401, QImage::Format_RGB32);
        map.fill(Qt::black);
    }
    MoonImage->setPicture(map);
    SetHint(MoonImage, mapHint);

    // Stacking order from bottom to top: MoonImage, Cursor2, Cursor1, Cursor3.
    Cursor2 = Place(new MarkerPicture(ClientArea), "Cursor2", 603, 104, 22, 22);
    // Siblings created later are drawn above earlier ones, so creating Cursor2, then Cursor1, then
    // Cursor3 gives the stacking order described above.
    Cursor2->setPicture(Picture(":/cursor2.png"));
    SetHint(Cursor2, mapHint);
    Cursor1 = Place(new MarkerPicture(ClientArea), "Cursor1", 603, 72, 22, 22);
    Cursor1->setPicture(Picture(":/cursor1.png"));
    SetHint(Cursor1, mapHint);
    Cursor3 = Place(new MarkerPicture(ClientArea), "Cursor3", 603, 136, 22, 22);
    Cursor3->setPicture(Picture(":/cursor3.png"));
    SetHint(Cursor3, QStringLiteral("Markieren Sie einen Bereich"));
    // All three markers start hidden, parked at the right edge of the client area (603 + 22 =
    // 625).
    for (QWidget* marker : {static_cast<QWidget*>(Cursor2), static_cast<QWidget*>(Cursor1),
                            static_cast<QWidget*>(Cursor3)})
        marker->hide();

    // The list is 153 wide at x 424 and ends at 577, leaving room for the delete button at 580 to
    // 616.
    ComboBox1 = Place(new QComboBox(ClientArea), "ComboBox1", 424, 48, 153, 21);
    ComboBox1->setLineEdit(new ListEdit(ComboBox1));
    // NoInsert keeps typed text from ever being added to the list as a new entry.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr); // names are typed letter by letter, not completed
    ComboBox1->setFont(WindowFont(8, true));
    ComboBox1->setMaxVisibleItems(8);
    SetHint(ComboBox1, QStringLiteral("Wählen Sie ein Objekt aus"));

    Button5 = MakeButton(ClientArea, "Button5", 580, 48, 36, 21, QStringLiteral("entf."),
                         QStringLiteral("Objekt löschen (funktioniert nur mit selbst definierten Objekten)"));
    // The delete button starts disabled.
    Button5->setEnabled(false);
}

void TForm1::createInfoBox()
{
    // The object box runs from y 78 to 239, just above the height box that starts at 248.
    GroupBox1 = MakeGroupBox(ClientArea, "GroupBox1", 424, 78, 193, 161, QStringLiteral("Objekt"));
    const QFont normal = WindowFont(8);
    // Captions sit at x 16 and values at x 72, one row every 16 pixels; the three description
    // lines sit at x 24.
    Label4 = MakeLabel(GroupBox1, "Label4", 16, 20, QStringLiteral("Name:"), normal);
    Label5 = MakeValueLabel(GroupBox1, "Label5", 72, 20, normal);
    Label7 = MakeLabel(GroupBox1, "Label7", 16, 36, QStringLiteral("Breite:"), normal,
                       QStringLiteral("selenographische Breite"));
    Label9 = MakeValueLabel(GroupBox1, "Label9", 72, 36, normal);
    Label6 = MakeLabel(GroupBox1, "Label6", 16, 52, QStringLiteral("Länge:"), normal,
                       QStringLiteral("selenographische Länge"));
    Label10 = MakeValueLabel(GroupBox1, "Label10", 72, 52, normal);
    Label8 = MakeLabel(GroupBox1, "Label8", 16, 68, QStringLiteral("Höhe:"), normal);
    Label11 = MakeValueLabel(GroupBox1, "Label11", 72, 68, normal);
    Label12 = MakeLabel(GroupBox1, "Label12", 16, 92, QStringLiteral("Beschreibung:"), normal);
    Label13 = MakeValueLabel(GroupBox1, "Label13", 24, 108, normal);
    Label14 = MakeValueLabel(GroupBox1, "Label14", 24, 124, normal);
    Label15 = MakeValueLabel(GroupBox1, "Label15", 24, 140, normal);
}

void TForm1::createHeightPanel()
{
    // The height box starts hidden, in the same column below the object box.
    GroupBox2 = MakeGroupBox(ClientArea, "GroupBox2", 424, 248, 193, 201, QStringLiteral("Höhenberechnung"));
    GroupBox2->hide();
    const QFont normal = WindowFont(8);
    const QFont small = WindowFont(7);
    Label19 = MakeLabel(GroupBox2, "Label19", 16, 24, QStringLiteral("Gemessene Durchgangszeit des"), normal);
    Label28 = MakeLabel(GroupBox2, "Label28", 16, 40, QStringLiteral("Bergschattens in Sekunden:"), normal);
    Edit1 = MakeEdit(GroupBox2, "Edit1", 16, 56, 65, 21, 5,
                     QStringLiteral("Geben Sie die gemessene Durchgangszeit des Schattens durchs Teleskopvisier ein"));
    // In the gap between the entry and its interval note, nothing moved: a
    // button too narrow for a caption shows three dots.
    Button6 = MakeButton(GroupBox2, "Button6", 83, 57, 11, 19, QString(),
                         QStringLiteral("Messreihe: mehrere Zeiten messen, mitteln und protokollieren"));
    // The icon is 8 by 2 pixels: three black 2-by-2 squares at x 0, 3 and 6 with one-pixel gaps,
    // narrow enough for the 11-pixel button.
    QPixmap dots(8, 2);
    dots.fill(Qt::transparent);
    {
        // The painter lives in its own block, so it finishes painting before the pixmap is turned
        // into an icon.
        QPainter painter(&dots);
        for (const int x : {0, 3, 6})
            painter.fillRect(x, 0, 2, 2, Qt::black);
    }
    Button6->setIcon(QIcon(dots));
    Button6->setIconSize(dots.size());
    // With no caption, the accessible name gives screen readers a name for the button.
    Button6->setAccessibleName(QStringLiteral("Messreihe"));
    // Zero padding keeps the style from pushing the 8-pixel icon out of the 11-pixel button.
    Button6->setStyleSheet(QStringLiteral("padding: 0px;"));
    Label29 = MakeLabel(GroupBox2, "Label29", 96, 56, QStringLiteral("(Intervall 0 bis 5,"), small);
    Label30 = MakeLabel(GroupBox2, "Label30", 96, 66, QStringLiteral(" dez. Schreibweise)"), small);

    Panel8 = MakePanel(GroupBox2, "Panel8", 16, 88, 164, 73, false);
    // The caption of the computed height is the only underlined text in the panel.
    Label31 = MakeLabel(Panel8, "Label31", 6, 7, QStringLiteral("Errechnete Höhe:"), WindowFont(8, false, false, true));
    Label35 = MakeValueLabel(Panel8, "Label35", 96, 5, WindowFont(10, true));
    Label32 = MakeLabel(Panel8, "Label32", 7, 24, QStringLiteral("Abweichung"), normal);
    Label33 = MakeLabel(Panel8, "Label33", 6, 37, QStringLiteral("vom Kartenwert:"), normal);
    Label34 = MakeValueLabel(Panel8, "Label34", 96, 35, WindowFont(10));
    Label2 = MakeLabel(Panel8, "Label2", 7, 54, QStringLiteral("Aktuelle Libration:"), normal);
    Label1 = MakeValueLabel(Panel8, "Label1", 96, 51, WindowFont(10));

    // The geometric height fits in the gap between Panel8 and the note, in
    // the note's small size and the values' colour.
    Label43 = MakeLabel(GroupBox2, "Label43", 16, 159, QString(), WindowFont(7));
    Colours::Paint(*Label43, Colours::Role::Value);
    // Labels 26 and 27 start empty, in small italic type, at the bottom of the box.
    Label26 = MakeLabel(GroupBox2, "Label26", 16, 168, QString(), WindowFont(7, false, true));
    Label27 = MakeLabel(GroupBox2, "Label27", 16, 184, QString(), WindowFont(7, false, true));
}

void TForm1::createDefinitionPanel()
{
    // The definition box covers the whole column from y 48 to 449, over the object list, the
    // object box and the height box; being created after them, it lies above them when shown.
    GroupBox3 = MakeGroupBox(ClientArea, "GroupBox3", 424, 48, 193, 401, QStringLiteral("Neues Objekt"));
    GroupBox3->hide();
    const QFont normal = WindowFont(8);
    const QFont bold = WindowFont(8, true);
    const QFont unit = WindowFont(10);
    const QString latitude = QStringLiteral("selenographische Breite");
    const QString longitude = QStringLiteral("selenographische Länge");
    const QString latitudeEntry = QStringLiteral(
        "Selenographische Breite (Richtwert für aktuelle Auswahl - bitte spezifizieren Sie möglichst einen "
        "genaueren Kartenwert)");
    const QString longitudeEntry = QStringLiteral(
        "Selenographische Länge (Richtwert für aktuelle Auswahl - bitte spezifizieren Sie möglichst einen "
        "genaueren Kartenwert)");
    const QString description = QStringLiteral("Beschreibung des Objekts (optional)");

    Label3 = MakeLabel(GroupBox3, "Label3", 16, 24, QStringLiteral("Bitte ziehen Sie in der Grafik mit"), normal);
    Label16 = MakeLabel(GroupBox3, "Label16", 16, 40, QStringLiteral("Hilfe des Cursors"), normal);
    // The red cross stands between "Cursors" and "einen Rahmen", a few
    // pixels from each, whatever width the font gives the words.
    const int crossLeft = Label16->x() + Label16->width() + 3;
    // The cross is an 11-by-11 copy of the Cursor3 picture, at the x computed from the label's
    // real width.
    Image1 = Place(new QLabel(GroupBox3), "Image1", crossLeft, 41, 11, 11);
    Image1->setPixmap(Picture(":/cursor3.png").scaled(11, 11, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // For example, if Label16 at x 16 is 90 pixels wide, the cross starts at 109 and "einen
    // Rahmen" at 109 + 11 + 3 = 123.
    Label17 = MakeLabel(GroupBox3, "Label17", crossLeft + 11 + 3, 40, QStringLiteral("einen Rahmen"), normal);
    Label18 = MakeLabel(GroupBox3, "Label18", 16, 56, QStringLiteral("um das Objekt."), normal);
    Button4 = MakeButton(GroupBox3, "Button4", 16, 80, 161, 25, QStringLiteral("Auswahl bestätigen"),
                         QStringLiteral("Die aktuelle Markierung übernehmen"));

    Label20 = MakeLabel(GroupBox3, "Label20", 16, 120, QStringLiteral("Name des neuen Objekts:"), bold);
    // A name is limited to 30 characters, the same limit as each description line.
    Edit2 = MakeEdit(GroupBox3, "Edit2", 16, 136, 161, 21, 30, QStringLiteral("Geben Sie einen Namen für das Objekt ein"));
    Label21 = MakeLabel(GroupBox3, "Label21", 16, 168, QStringLiteral("Weitere Daten (falls bekannt):"), bold);

    Label22 = MakeLabel(GroupBox3, "Label22", 16, 186, QStringLiteral("Breite:"), normal, latitude);
    // Degrees take up to three characters and minutes and seconds two each, in three boxes 40
    // pixels apart, each followed by its unit sign.
    Edit3 = MakeEdit(GroupBox3, "Edit3", 64, 184, 25, 21, 3, latitudeEntry);
    Label37 = MakeLabel(GroupBox3, "Label37", 91, 186, QStringLiteral("°"), unit, latitude);
    Edit9 = MakeEdit(GroupBox3, "Edit9", 104, 184, 25, 21, 2, latitudeEntry);
    Label39 = MakeLabel(GroupBox3, "Label39", 131, 186, QStringLiteral("'"), unit, latitude);
    Edit11 = MakeEdit(GroupBox3, "Edit11", 144, 184, 25, 21, 2, latitudeEntry);
    Label41 = MakeLabel(GroupBox3, "Label41", 171, 186, QStringLiteral("\""), unit, latitude);

    Label23 = MakeLabel(GroupBox3, "Label23", 16, 210, QStringLiteral("Länge:"), normal, longitude);
    Edit4 = MakeEdit(GroupBox3, "Edit4", 64, 208, 25, 21, 3, longitudeEntry);
    Label38 = MakeLabel(GroupBox3, "Label38", 91, 210, QStringLiteral("°"), unit, longitude);
    Edit10 = MakeEdit(GroupBox3, "Edit10", 104, 208, 25, 21, 2, longitudeEntry);
    Label40 = MakeLabel(GroupBox3, "Label40", 131, 210, QStringLiteral("'"), unit, longitude);
    Edit12 = MakeEdit(GroupBox3, "Edit12", 144, 208, 25, 21, 2, longitudeEntry);
    Label42 = MakeLabel(GroupBox3, "Label42", 171, 210, QStringLiteral("\""), unit, longitude);

    Label24 = MakeLabel(GroupBox3, "Label24", 16, 234, QStringLiteral("Höhe:"), normal);
    // The height entry accepts up to 14 characters, followed by its unit, metres.
    Edit5 = MakeEdit(GroupBox3, "Edit5", 64, 232, 105, 21, 14, QStringLiteral("Höhe des Objekts (falls bekannt)"));
    Label36 = MakeLabel(GroupBox3, "Label36", 171, 234, QStringLiteral("m"), normal);

    Label25 = MakeLabel(GroupBox3, "Label25", 16, 258, QStringLiteral("Beschreibung:"), normal);
    // The three description lines are 13 high and 14 apart, and frameless with no margins below,
    // so they read as one block of text.
    Edit6 = MakeEdit(GroupBox3, "Edit6", 24, 276, 153, 13, 30, description);
    Edit7 = MakeEdit(GroupBox3, "Edit7", 24, 290, 153, 13, 30, description);
    Edit8 = MakeEdit(GroupBox3, "Edit8", 24, 304, 153, 13, 30, description);
    for (QLineEdit* line : {Edit6, Edit7, Edit8}) {
        line->setFrame(false);
        line->setTextMargins(0, 0, 0, 0);
        line->setContentsMargins(0, 0, 0, 0);
    }

    Button2 = MakeButton(GroupBox3, "Button2", 16, 336, 161, 25, QStringLiteral("Neues Objekt speichern"),
                         QStringLiteral("Ok"));
    Button3 = MakeButton(GroupBox3, "Button3", 16, 368, 161, 25, QStringLiteral("Abbrechen"),
                         QStringLiteral("Abbruch"));

    // Tab moves from the name through latitude, longitude, height and description to Save and
    // Cancel, then to the confirm button, which sits above the name.
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit9);
    QWidget::setTabOrder(Edit9, Edit11);
    QWidget::setTabOrder(Edit11, Edit4);
    QWidget::setTabOrder(Edit4, Edit10);
    QWidget::setTabOrder(Edit10, Edit12);
    QWidget::setTabOrder(Edit12, Edit5);
    QWidget::setTabOrder(Edit5, Edit6);
    QWidget::setTabOrder(Edit6, Edit7);
    QWidget::setTabOrder(Edit7, Edit8);
    QWidget::setTabOrder(Edit8, Button2);
    QWidget::setTabOrder(Button2, Button3);
    QWidget::setTabOrder(Button3, Button4);

    setDefinitionEntryEnabled(false);
    setUnitLabelsEnabled(false);
}

void TForm1::createStatusBar()
{
    // The status bar is a plain child placed at y 456 inside the fixed client area; at 19 high it
    // ends at 475.
    StatusBar1 = Place(new QStatusBar(ClientArea), "StatusBar1", 0, 456, 625, 19);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFont(WindowFont(8));
    ContextPanel = new QLabel(StatusBar1);
    ContextPanel->setObjectName(QStringLiteral("ContextPanel"));
    ContextPanel->setFont(WindowFont(8));
    ContextPanel->setContentsMargins(4, 0, 6, 0);
    TrustPanel = new QLabel(StatusBar1);
    TrustPanel->setObjectName(QStringLiteral("TrustPanel"));
    TrustPanel->setFont(WindowFont(8));
    // The trust panel is painted in the Warning role.
    Colours::Paint(*TrustPanel, Colours::Role::Warning);
    // Permanent widgets are placed at the right in the order added, so the trust panel sits to the
    // left of the context panel.
    StatusBar1->addPermanentWidget(TrustPanel);
    StatusBar1->addPermanentWidget(ContextPanel);
    // A two-pixel sunken line is drawn along the top edge of the status bar.
    Panel1 = MakePanel(ClientArea, "Panel1", 0, 456, 625, 2, false);
}

TForm1::TForm1(AppState& app) : QMainWindow(nullptr), app_(app)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("<<< Vorla-Nusk >>>"));
    // The task bar shows the application's title, not the caption.
    setWindowIconText(QStringLiteral("Vorla-Nusk"));
    // The flags give a title bar with system menu, minimize and close buttons but no maximize
    // button, since the window has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/vorla_icon.png")));

    createMenu();
    // ClientArea must exist before the create functions below, which all place their controls in
    // it; the menu goes on the main window itself.
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    // The fixed size, together with the size constraint set below, keeps the window from being
    // resized.
    ClientArea->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(ClientArea);

    createToolBar();
    createMap();
    createInfoBox();
    createHeightPanel();
    createDefinitionPanel();
    createStatusBar();

    // Over the map the markers take the mouse pointer's place.
    for (QWidget* control : {static_cast<QWidget*>(MoonImage), static_cast<QWidget*>(Cursor1),
                             static_cast<QWidget*>(Cursor2), static_cast<QWidget*>(Cursor3)})
        control->setCursor(Qt::BlankCursor);

    // The window grows by the menu bar and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Activating the layout applies the constraint at once, so the window is sized to the client
    // area plus the menu bar before it is shown.
    layout()->activate();

    // Handlers are connected only after every control above exists.
    connectHandlers();
    // An event filter on the application instance lets this window see events sent to every object
    // of the application.
    QApplication::instance()->installEventFilter(this);

    // The night side over the map, as the user last chose.
    terminator_ = new TerminatorOverlay(MoonImage, this, app_.Observation.Context());
    // The menu check comes from the stored choice, and the overlay follows the menu's state.
    TerminatorAnzeigen1->setChecked(TerminatorOverlay::StoredChoice());
    terminator_->setOverlayShown(TerminatorAnzeigen1->isChecked());

    // The status bar, the height panel, the terminator and the selection
    // follow every change of place, time and selection, whoever made it.
    observationToken_ = app_.Observation.Subscribe([this](unsigned changes) { observationChanged(changes); });

    // The telescope menu is created last because it needs the menu bar, the Info menu's action and
    // the status bar, all of which exist by now.
    telescope_ = new TelescopeMenu(*this, app_, *MainMenu1, Info1->menuAction(), *StatusBar1);
}
