// TForm1's handlers: start-up, selection, height panel, definition mode,
// deletion, list order and the commands that open the other windows.
#include "ui/Unit1.h"

#include "ui/Colours.h"
#include "ui/NightMode.h"

#include "ui/ChildWindow.h"
#include "data/Cp1252.h"
#include "ui/FileText.h"
#include "app/TransitTime.h"
#include "app/FormationEntry.h"
#include "app/FormationInfo.h"
#include "ui/FormationList.h"
#include "ui/GermanClock.h"
#include "ui/HandlerGuard.h"
#include "app/HeightMeasurement.h"
#include "app/MapPick.h"
#include "ui/MainWindowWidgets.h"
#include "platform/PdfViewer.h"
#include "engine/Rechn.h"
#include "app/ReportTexts.h"
#include "data/Settings.h"
#include "ui/TerminatorOverlay.h"
#include "ui/Unit10.h"
#include "ui/Unit11.h"
#include "ui/Labels.h"
#include "ui/Unit12.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "platform/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The list text shown when no formation is chosen; it is always set through setListText, so it
// never runs the lookup in ComboBox1Change.
const QString ListPrompt = QStringLiteral("[Objekt wählen]");

// A marker stays whole on the map: its corner runs from 0 to
// LastMarkerCorner, the point it marks from FirstReachablePixel to
// LastReachablePixel (engine/MapGeometry.h).
constexpr int MarkerCentre = Rechn::MapMarkerCentre;
// A corner beyond this value would push the marker past the map's right or bottom edge.
constexpr int LastMarkerCorner = Rechn::MapSize - Rechn::MapMarkerSize; // 379

// A label sizes itself to its text; a text that would run past its box's
// right edge is written in a smaller font instead of being cut.
void SetLabel(QLabel* label, const QString& text)
{
    // The first call stores the label's own font as "baseFont"; later fits start from that font,
    // not from one that an earlier long text had already shrunk.
    QVariant base = label->property("baseFont");
    if (!base.isValid()) {
        base = label->font();
        label->setProperty("baseFont", base);
    }
    label->setText(text);
    // The space allowed is the parent box's width less 4 pixels.
    FitLabelText(*label, base.value<QFont>(), label->parentWidget()->width() - 4);
}

// A coordinate of the catalogue as the info box shows it.
QString AngleText(const std::string& coordinateBytes)
{
    return QString::fromStdString(App::InfoBoxAngleText(DataFiles::Cp1252ToUtf8(coordinateBytes)));
}

// The selection marker's corner for a frame: 11 pixels up and left of the
// frame's centre (halves truncated toward zero). A frame from the catalogue
// may hold any 32-bit numbers, so the sums are formed in 64 bits, and the
// position is kept within a range a widget can take (far off the map).
QPoint MarkerAtFrameCentre(const QPoint& image, const DataFiles::FormationRecord& r)
{
    // Example: origin 10, Left 100, Right 121 gives 10 + 100 + 21 / 2 (which is 10) −
    // MarkerCentre. Any result beyond ±2^24 (16777216) is clamped there.
    const auto along = [](std::int64_t origin, std::int64_t low, std::int64_t high) {
        constexpr std::int64_t Limit = 1 << 24;
        return static_cast<int>(std::clamp<std::int64_t>(origin + low + (high - low) / 2 - MarkerCentre, -Limit, Limit));
    };
    return QPoint(along(image.x(), r.Left, r.Right), along(image.y(), r.Top, r.Bottom));
}

// The check mark of a list-order item; an item without the mark shows no box.
void SetCheckMark(QAction* item, bool checked)
{
    // Making an unchecked item non-checkable removes its box altogether instead of showing an
    // empty one.
    item->setCheckable(checked);
    item->setChecked(checked);
}

} // namespace

// Drops the subscription held under observationToken_, so the observation stops calling
// observationChanged on this window.
TForm1::~TForm1() { app_.Observation.Unsubscribe(observationToken_); }

// Any of these may be null; openWindow and About1Click check before showing one.
void TForm1::setWindows(TForm2* about, TForm3* place, TForm4* time, TForm5* position, TForm6* physical,
                        TForm7* visibility)
{
    about_ = about;
    place_ = place;
    time_ = time;
    position_ = position;
    physical_ = physical;
    visibility_ = visibility;
}

void TForm1::setSeriesWindow(TForm8* series) { series_ = series; }

void TForm1::connectHandlers()
{
    // Each widget reports the pointer in its own coordinates; the handlers turn them into map
    // coordinates by way of MarkerLeft and MarkerTop.
    connect(MoonImage, &MapPicture::mouseMoved, this, [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        MoonImageMouseOver(p.x(), p.y());
    });
    connect(Cursor1, &MarkerPicture::mouseMoved, this, [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        Cursor1MouseOver(p.x(), p.y());
    });
    connect(Cursor2, &MarkerPicture::mouseMoved, this, [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        Cursor2MouseOver(p.x(), p.y());
    });
    connect(Cursor1, &MarkerPicture::clicked, this, [this] { Cursor1Click(); });
    connect(Cursor3, &MarkerPicture::mouseMoved, this, [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        // Only Cursor3 passes buttons and modifiers, because dragging over it draws the
        // rubber-band frame.
        Cursor3MouseOver(e->buttons(), e->modifiers(), p.x(), p.y());
    });
    connect(Cursor3, &MarkerPicture::mousePressed, this, [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        Cursor3MouseDown(p.x(), p.y());
    });
    connect(Cursor3, &MarkerPicture::mouseReleased, this, [this](QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        Cursor3MouseUp(p.x(), p.y());
    });

    // The user's changes of the list text: typing and choosing from the list.
    // Texts set by the program run no handler.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBox1Change(); });
    // activated fires whenever the user picks an entry, even the one already shown, so picking it
    // again repeats the lookup.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    // Every change of the entry, also one made by the program.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });

    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Messreihe1Click(); });

    // Each menu action paired with its member handler; the loop below connects every pair the same
    // way.
    const std::pair<QAction*, void (TForm1::*)()> items[] = {
        {Beobachtungsortauswhlen1, &TForm1::Beobachtungsortauswhlen1Click},
        {DatumundUhrzeitfestlegen1, &TForm1::DatumundUhrzeitfestlegen1Click},
        {NeuesObjektdefinieren1, &TForm1::NeuesObjektdefinieren1Click},
        {Objektlistealphabetischsortieren1, &TForm1::Objektlistealphabetischsortieren1Click},
        {ObjektlistenachArtsortieren1, &TForm1::ObjektlistenachArtsortieren1Click},
        {Beenden1, &TForm1::Beenden1Click},
        {Sichtverhltnisseeinschtzen1, &TForm1::Sichtverhltnisseeinschtzen1Click},
        {PhysEphemeriden1, &TForm1::PhysEphemeriden1Click},
        {Mondposition2, &TForm1::Mondposition2Click},
        {Messreihe1, &TForm1::Messreihe1Click},
        {TerminatorAnzeigen1, &TForm1::TerminatorAnzeigen1Click},
        {Beobachtungsplaner1, &TForm1::Beobachtungsplaner1Click},
        {Jetzt1, &TForm1::Jetzt1Click},
        {Nachtmodus1, &TForm1::Nachtmodus1Click},
        {Hilfe1, &TForm1::Hilfe1Click},
        {About1, &TForm1::About1Click},
        {Formationsuchen1, &TForm1::Formationsuchen1Click},
        {Fotovermessen1, &TForm1::Fotovermessen1Click},
    };
    // The init-capture copies the member pointer into each lambda; the array itself is gone once
    // connectHandlers returns.
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });

    // The tool buttons reuse the menu items' handlers, so both paths behave the same.
    const std::pair<QToolButton*, void (TForm1::*)()> buttons[] = {
        {SpeedButton1, &TForm1::Beobachtungsortauswhlen1Click},
        {SpeedButton2, &TForm1::DatumundUhrzeitfestlegen1Click},
        {SpeedButton3, &TForm1::NeuesObjektdefinieren1Click},
        {SpeedButton4, &TForm1::Sichtverhltnisseeinschtzen1Click},
        {SpeedButton5, &TForm1::PhysEphemeriden1Click},
        {SpeedButton6, &TForm1::Mondposition2Click},
        {SpeedButton7, &TForm1::Hilfe1Click},
        {SpeedButton8, &TForm1::About1Click},
        {SpeedButton9, &TForm1::Beenden1Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
}

// Every handler body passes through GuardHandler together with the application's message boxes;
// Edit1Change, for one, throws inside it.
void TForm1::guard(const std::function<void()>& handler) { GuardHandler(*app_.Boxes, this, handler); }

// ---------------------------------------------------------------- status bar

QString TForm1::hintOf(const QWidget* control)
{
    // Walks from the control up to its window, and the first non-empty "hint" property wins. A
    // label without a hint inside a group box that has one shows the group box's hint. The walk
    // stops at the window, so another window's hint never shows.
    for (const QWidget* c = control; c; c = c->parentWidget()) {
        const QString hint = c->property("hint").toString();
        if (!hint.isEmpty())
            return hint;
        if (c->isWindow())
            break;
    }
    return {};
}

void TForm1::showHint(const QWidget* control)
{
    const QString hint = control ? hintOf(control) : QString();
    // The status bar is touched only when the text differs, so moving within one control does not
    // call showMessage again and again.
    if (hint != StatusBar1->currentMessage()) {
        if (hint.isEmpty())
            StatusBar1->clearMessage();
        else
            StatusBar1->showMessage(hint);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Enter and mouse moves show the hint of the widget under the pointer. Leaving a child shows
    // its parent's hint, since the pointer is then back over the parent. Leaving the window itself
    // clears the bar.
    if ((type == QEvent::Enter || type == QEvent::Leave || type == QEvent::MouseMove) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == this) {
            if (type == QEvent::Leave)
                showHint(widget == this ? nullptr : widget->parentWidget());
            else
                showHint(widget);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- start-up

void TForm1::FormCreate()
{
    // formCreateSteps is run again after an add, a delete and a change of sort order; those
    // callers are already inside a guard.
    guard([this] { formCreateSteps(); });
}

void TForm1::setListSortMarks()
{
    SetCheckMark(Objektlistealphabetischsortieren1, alphabeticalMark_);
    SetCheckMark(ObjektlistenachArtsortieren1, byKindMark_);
}

// Recentres the window, reapplies the stored sort order, refills the list and resets the list text
// to the prompt; each rerun repeats every step.
void TForm1::formCreateSteps()
{
    // Centred on its monitor, with the frame the window manager gives it.
    if (const QScreen* monitor = screen())
        WindowPlacement::MoveFrameTo(*this, WindowPlacement::CentredIn(monitor->geometry(),
                                                                       WindowPlacement::OuterSize(*this)));
    // No mouse pointer over the map: the markers take its place.
    for (QWidget* control : {static_cast<QWidget*>(MoonImage), static_cast<QWidget*>(Cursor1),
                             static_cast<QWidget*>(Cursor2), static_cast<QWidget*>(Cursor3)})
        control->setCursor(Qt::BlankCursor);
    // The colour of the rubber-band frame.
    MoonImage->setBrushColor(qRgb(0, 255, 255));
    // The list order; an unknown setting changes nothing.
    if (const std::optional<DataFiles::SortMode> mode = DataFiles::ReadSortMode(app_.Folder)) {
        // ListSorted and both check marks follow the stored mode; an alphabetical mode clears the
        // by-kind mark, and the reverse.
        ListSorted = *mode == DataFiles::SortMode::Alphabetical;
        alphabeticalMark_ = ListSorted;
        byKindMark_ = !ListSorted;
        setListSortMarks();
    }
    fillFormationList();
    setListText(ListPrompt);
}

// The names, in file order or alphabetically (case-insensitive, as a sorted
// list box compares; equal names in file order). The old names go first: a
// catalogue that cannot be read leaves the list empty.
void TForm1::fillFormationList()
{
    {
        // Blocked so that clearing the list runs no change handler.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->clear();
    }
    const QStringList items = FormationListNames(app_.Folder, ListSorted);
    {
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->addItems(items);
        // Index −1 leaves no entry chosen; the text is set afterwards by the caller.
        ComboBox1->setCurrentIndex(-1);
    }
    // The popup is widened to fit the names just loaded.
    WidenPopupToNames(*ComboBox1);
}

void TForm1::setListText(const QString& text)
{
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setEditText(text);
}

// ---------------------------------------------------------------- pointer tracking

void TForm1::MoonImageMouseOver(int X, int Y)
{
    guard([&] {
        // In definition mode (GroupBox3 shown) the map moves Cursor3, otherwise Cursor1.
        // MarkerLeft and MarkerTop hold the corner in map coordinates, and the widget corner adds
        // the map's own position.
        MarkerPicture* marker = GroupBox3->isHidden() ? Cursor1 : Cursor3;
        marker->show();
        QPoint corner = marker->pos();
        // Each axis follows the pointer only inside the reachable pixels; outside them the marker
        // keeps that coordinate, so it stays at the edge.
        if (X >= Rechn::FirstReachablePixel && X <= Rechn::LastReachablePixel) {
            MarkerLeft = X - MarkerCentre;
            corner.setX(MoonImage->x() + MarkerLeft);
        }
        if (Y >= Rechn::FirstReachablePixel && Y <= Rechn::LastReachablePixel) {
            MarkerTop = Y - MarkerCentre;
            corner.setY(MoonImage->y() + MarkerTop);
        }
        marker->move(corner);
    });
}

void TForm1::FollowMouseOnMarker(QWidget* marker, int X, int Y)
{
    // The new corner is taken only where the pointed-at point stays within
    // MarkerCentre to LastMarkedPoint on the map; each axis on its own.
    QPoint corner = marker->pos();
    // X and Y are in the marker's coordinates, so the corner moves by X − MarkerCentre. Example:
    // MarkerLeft 100 and X = MarkerCentre + 3 give left 103. A result outside 0 to
    // LastMarkerCorner keeps the old corner on that axis.
    const int left = MarkerLeft + X - MarkerCentre;
    if (left >= 0 && left <= LastMarkerCorner) {
        MarkerLeft = left;
        corner.setX(MoonImage->x() + left);
    }
    const int top = MarkerTop + Y - MarkerCentre;
    if (top >= 0 && top <= LastMarkerCorner) {
        MarkerTop = top;
        corner.setY(MoonImage->y() + top);
    }
    marker->move(corner);
}

void TForm1::Cursor1MouseOver(int X, int Y)
{
    guard([&] { FollowMouseOnMarker(Cursor1, X, Y); });
}

void TForm1::Cursor2MouseOver(int X, int Y)
{
    guard([&] {
        // Moving over the selection marker puts Cursor1 back under the pointer. MarkerLeft and
        // MarkerTop are recomputed from Cursor2's widget position less the map's.
        Cursor1->move(Cursor2->x() + X - MarkerCentre, Cursor2->y() + Y - MarkerCentre);
        MarkerLeft = Cursor2->x() + X - MoonImage->x() - MarkerCentre;
        MarkerTop = Cursor2->y() + Y - MoonImage->y() - MarkerCentre;
    });
}

// ---------------------------------------------------------------- selection

void TForm1::Cursor1Click()
{
    guard([this] {
        // Cursor2 first takes Cursor1's place; if a formation is found it is moved to the centre
        // of that formation's frame.
        Cursor2->move(MoonImage->x() + MarkerLeft, MoonImage->y() + MarkerTop);
        Cursor2->show();
        clearFormationTexts();
        Button5->setEnabled(false);
        GroupBox2->hide();
        setListText(ListPrompt);

        // The lookup uses the point under the marker's centre in map coordinates.
        const std::optional<DataFiles::FormationRecord> found =
            DataFiles::FindFormationAt(app_.Folder, MarkerLeft + MarkerCentre, MarkerTop + MarkerCentre);
        // Also runs when nothing is found, which clears the selection.
        selectOwn(found);
        if (found) {
            showFormationTexts(*found);
            setListText(FromFile(found->Name));
            Cursor2->move(MarkerAtFrameCentre(MoonImage->pos(), *found));
            offerFormationActions(*found);
        }
        // Clearing Edit1 runs Edit1Change through textChanged, which empties the height results.
        Edit1->clear();
    });
}

void TForm1::ComboBox1Change()
{
    guard([this] {
        Button5->setEnabled(false);
        GroupBox2->hide();
        // The typed or chosen name is converted to the file's encoding before the lookup. With no
        // match the selection is cleared and both panels stay hidden.
        const std::optional<DataFiles::FormationRecord> found =
            DataFiles::FindFormationByName(app_.Folder, ToFile(ComboBox1->currentText()));
        selectOwn(found);
        if (found)
            showSelected(*found);
        Edit1->clear();
    });
}

void TForm1::selectOwn(const std::optional<DataFiles::FormationRecord>& record)
{
    // shown_ is set before the observation is told, so observationChanged, which compares against
    // shown_, treats this as the window's own choice and leaves the panels alone.
    shown_ = record;
    if (record)
        app_.Observation.Select(*record);
    else
        app_.Observation.ClearSelection();
}

void TForm1::showSelected(const DataFiles::FormationRecord& record)
{
    Cursor2->move(MarkerAtFrameCentre(MoonImage->pos(), record));
    Cursor2->show();
    showFormationTexts(record);
    offerFormationActions(record);
}

// A change made elsewhere (the planner, the clock, a dialog): the window
// shows it as if the user had made it here. The formation on show selected
// again (this window's own choice, or the planner's row of it) is left as
// it is: the shadow time typed for it stays.
void TForm1::observationChanged(unsigned changes)
{
    const std::optional<DataFiles::FormationRecord>& selection = app_.Observation.Selection();
    // Counts as the same formation when both are empty, or when the name and all four frame edges
    // match; no other field is compared.
    const bool sameFormation = selection.has_value() == shown_.has_value() &&
                               (!selection || (selection->Name == shown_->Name && selection->Left == shown_->Left &&
                                               selection->Top == shown_->Top && selection->Right == shown_->Right &&
                                               selection->Bottom == shown_->Bottom));
    // Only a change to a different formation resets the panels and the shadow time.
    if (App::Touches(changes, App::ObservationChange::Selection) && !sameFormation) {
        shown_ = selection;
        guard([this] {
            Button5->setEnabled(false);
            GroupBox2->hide();
            if (const std::optional<DataFiles::FormationRecord>& selected = app_.Observation.Selection()) {
                setListText(FromFile(selected->Name));
                showSelected(*selected);
            } else {
                clearFormationTexts();
                setListText(ListPrompt);
            }
            Edit1->clear();
        });
    }
    // A change of place or time updates the context line and the overlay, and recomputes the
    // height for an entered shadow time.
    if (App::Touches(changes, App::ObservationChange::Place) || App::Touches(changes, App::ObservationChange::Time)) {
        showContext();
        if (terminator_)
            terminator_->refresh();
        // The shadow time stays; its height is computed for the new place
        // and time.
        if (!GroupBox2->isHidden() && !Edit1->text().isEmpty())
            Edit1Change();
    }
}

// The info box, line by line: a coordinate that is no number ends the
// handler there, the lines above it already shown.
void TForm1::clearFormationTexts()
{
    // All seven info labels, including the three description lines.
    for (QLabel* label : {Label5, Label9, Label10, Label11, Label13, Label14, Label15})
        SetLabel(label, QString());
}

void TForm1::showFormationTexts(const DataFiles::FormationRecord& r)
{
    SetLabel(Label5, FromFile(r.Name));
    // Catalogue coordinates are stored as CP1252 bytes and converted to UTF-8 before formatting.
    SetLabel(Label9, AngleText(r.SelenographicLatitude));
    SetLabel(Label10, AngleText(r.SelenographicLongitude));
    SetLabel(Label11, QString::fromStdString(App::InfoBoxHeightText(DataFiles::Cp1252ToUtf8(r.HeightText))));
    SetLabel(Label13, FromFile(r.Description[0]));
    SetLabel(Label14, FromFile(r.Description[1]));
    SetLabel(Label15, FromFile(r.Description[2]));
}

// "entf." for the user's own formations, the height panel where a height
// can be measured.
void TForm1::offerFormationActions(const DataFiles::FormationRecord& r)
{
    // The two offers are independent. Neither one hides anything, so callers disable Button5 and
    // hide GroupBox2 before calling.
    if (App::IsUserFormation(r))
        Button5->setEnabled(true);
    if (App::OffersHeightPanel(r))
        GroupBox2->show();
}

// ---------------------------------------------------------------- height panel

void TForm1::Edit1Change()
{
    guard([this] {
        const std::string entry = Edit1->text().toStdString();
        // An empty entry clears every result label and returns their colours to the normal value
        // colour.
        if (entry.empty()) {
            for (QLabel* label : {Label26, Label27, Label34, Label35, Label1, Label43, TrustPanel})
                SetLabel(label, QString());
            showTrust(false);
            return;
        }
        const double t = Rechn::TextToFloat(entry);
        const std::optional<DataFiles::FormationRecord>& selected = app_.Observation.Selection();
        // A time out of range, or no selection, returns early and leaves the last results on show.
        if (!App::IsTransitTimeInRange(t) || !selected)
            return;

        const App::HeightMeasurement measured = App::MeasureHeight(
            app_.Observation.Context(), t,
            {DataFiles::Cp1252ToUtf8(selected->SelenographicLatitude),
             DataFiles::Cp1252ToUtf8(selected->SelenographicLongitude),
             DataFiles::Cp1252ToUtf8(selected->HeightText)});
        // The note texts are set before the check below, so they stay visible when the classic
        // height fails and the error is thrown.
        SetLabel(Label26, QString::fromStdString(measured.Note.MeasurementText));
        SetLabel(Label27, QString::fromStdString(measured.Note.PlaceText));
        if (!measured.Classic)
            throw Rechn::RuntimeError(measured.ClassicError);
        SetLabel(Label35, QString::fromStdString(measured.Classic->HeightText));
        SetLabel(Label34, QString::fromStdString(measured.Classic->DeviationText));
        SetLabel(Label1, QString::fromStdString(measured.Classic->TerminatorShiftText));
        SetLabel(Label43, QString::fromStdString(App::GeometricLineText(measured, DataFiles::Cp1252ToUtf8(selected->HeightText))));
        // The note stays in the status bar while this height is on show, and
        // a height it speaks against is not shown as a sound value.
        SetLabel(TrustPanel, QString::fromStdString(measured.TrustNote));
        // A non-empty trust note paints the height, deviation and geometric line in the warning
        // colour.
        showTrust(!measured.TrustNote.empty());
    });
}

void TForm1::showTrust(bool doubtful)
{
    for (QLabel* label : {Label35, Label34, Label43})
        Colours::Paint(*label, doubtful ? Colours::Role::Warning : Colours::Role::Value);
}

// ---------------------------------------------------------------- definition mode

void TForm1::setDefinitionEntryEnabled(bool enabled)
{
    // The entry fields and their button are enabled together, only once Button4 has accepted a
    // frame.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Label20, Label21, Label22, Label23, Label24, Label25, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8,
             Edit9, Edit10, Edit11, Edit12, Button2})
        control->setEnabled(enabled);
}

void TForm1::setUnitLabelsEnabled(bool enabled)
{
    for (QLabel* label : {Label36, Label37, Label38, Label39, Label40, Label41, Label42})
        label->setEnabled(enabled);
}

void TForm1::NeuesObjektdefinieren1Click()
{
    guard([this] {
        // Definition mode hides the selection controls and disables three menus and Panel2.
        // Cursor3 appears on the next pointer move over the map.
        for (QWidget* control : std::initializer_list<QWidget*>{Cursor1, Cursor2, GroupBox1, GroupBox2, ComboBox1, Button5})
            control->hide();
        for (QMenu* menu : {Datei1, Mondzustand1, Info1})
            menu->menuAction()->setEnabled(false);
        Panel2->setEnabled(false);
        GroupBox3->show();
        // All zeros stand for "no frame"; Button4Click tests for exactly that.
        SelectionStart = SelectionEnd = RubberBandCorner = QPoint(0, 0);
    });
}

void TForm1::Cursor3MouseOver(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int X, int Y)
{
    guard([&] {
        FollowMouseOnMarker(Cursor3, X, Y);

        // Only Shift, Control and Alt are tested; the button state must be the left button and
        // nothing else.
        const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (buttons == Qt::LeftButton && held == Qt::NoModifier) {
            // The frame is drawn once with the previous corner and once with the new centre;
            // RubberBandCorner then keeps the corner for the next move.
            MoonImage->drawFocusRect(SelectionStart, RubberBandCorner);
            const QPoint centre(MarkerLeft + MarkerCentre, MarkerTop + MarkerCentre);
            MoonImage->drawFocusRect(SelectionStart, centre);
            RubberBandCorner = centre;
        }
    });
}

void TForm1::Cursor3MouseDown(int X, int Y)
{
    guard([&] {
        setDefinitionEntryEnabled(false);
        MoonImage->drawFocusRect(SelectionStart, RubberBandCorner);
        // MarkerLeft + X turns the position inside Cursor3 into a map coordinate. The frame's
        // corner starts one pixel right of and below it.
        SelectionStart = QPoint(MarkerLeft + X, MarkerTop + Y);
        RubberBandCorner = SelectionStart + QPoint(1, 1);
    });
}

void TForm1::Cursor3MouseUp(int X, int Y)
{
    guard([&] {
        SelectionEnd = QPoint(MarkerLeft + X, MarkerTop + Y);
        const std::optional<App::MapProposal> proposal =
            App::ProposeFromFrame(SelectionStart.x(), SelectionStart.y(), SelectionEnd.x(), SelectionEnd.y());
        // With no proposal the frame is dropped, the coordinates are reset to the no-frame zeros
        // and the proposal fields are emptied.
        if (!proposal) {
            MoonImage->drawFocusRect(SelectionStart, RubberBandCorner);
            SelectionStart = SelectionEnd = RubberBandCorner = QPoint(0, 0);
            for (QLineEdit* edit : {Edit3, Edit4, Edit9, Edit10, Edit11, Edit12})
                edit->clear();
            return;
        }
        Edit3->setText(QString::number(proposal->Latitude));
        Edit4->setText(QString::number(proposal->Longitude));
        // The four offset fields start at 0 so that a frame can be saved without typing them.
        for (QLineEdit* edit : {Edit9, Edit10, Edit11, Edit12})
            edit->setText(QStringLiteral("0"));
    });
}

void TForm1::Button4Click()
{
    guard([this] {
        // Any zero coordinate counts as no frame, so a frame that starts or ends on map row 0 or
        // column 0 is refused as well.
        if (SelectionStart.x() == 0 || SelectionStart.y() == 0 || SelectionEnd.x() == 0 || SelectionEnd.y() == 0) {
            app_.Boxes->message(this, ApplicationTitle, QStringLiteral("Keine oder ungültige Auswahl"),
                                Dialogs::Icon::Exclamation);
            return;
        }
        setDefinitionEntryEnabled(true);
        setUnitLabelsEnabled(true);
    });
}

void TForm1::Button2Click()
{
    guard([this] {
        // Offset fields left empty are filled with 0 before the texts are read.
        for (QLineEdit* edit : {Edit9, Edit10, Edit11, Edit12})
            if (edit->text().isEmpty())
                edit->setText(QStringLiteral("0"));
        const auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
        const App::FormationTexts texts{text(Edit2),  text(Edit3),  text(Edit4),  text(Edit9),
                                        text(Edit10), text(Edit11), text(Edit12), text(Edit5),
                                        {text(Edit6), text(Edit7), text(Edit8)}};
        const App::FormationEntryResult entry = App::MakeUserFormation(
            texts, {SelectionStart.x(), SelectionStart.y(), SelectionEnd.x(), SelectionEnd.y()});
        // A refusal is shown and nothing is written; definition mode stays open with the entries
        // as typed.
        if (!entry.Refusal.empty()) {
            app_.Boxes->message(this, ApplicationTitle, QString::fromStdString(entry.Refusal),
                                Dialogs::Icon::Exclamation);
            return;
        }
        // Appended to the catalogue in app_.Folder; formCreateSteps then reloads the list so the
        // new name appears.
        DataFiles::AppendFormation(app_.Folder, entry.Record);
        app_.Boxes->message(this, ApplicationTitle, QStringLiteral("Daten wurden hinzugefügt."),
                            Dialogs::Icon::Information);
        leaveDefinitionMode();
        formCreateSteps();
    });
}

void TForm1::leaveDefinitionMode()
{
    for (QLineEdit* edit : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12})
        edit->clear();
    // The frame is drawn once more on leaving, as the mouse handlers do before they start a new
    // one.
    MoonImage->drawFocusRect(SelectionStart, RubberBandCorner);
    setDefinitionEntryEnabled(false);
    setUnitLabelsEnabled(false);
    GroupBox3->hide();
    GroupBox1->show();
    ComboBox1->show();
    Button5->show();
    for (QMenu* menu : {Datei1, Mondzustand1, Info1})
        menu->menuAction()->setEnabled(true);
    Panel2->setEnabled(true);
    Cursor3->hide();
}

void TForm1::Button3Click()
{
    guard([this] { leaveDefinitionMode(); });
}

// ---------------------------------------------------------------- deletion and list order

void TForm1::Button5Click()
{
    guard([this] {
        // The name is the list text as shown; it is converted to the file's encoding for the
        // removal.
        const QString name = ComboBox1->currentText();
        const Dialogs::Answer answer = app_.Boxes->message(
            this, QStringLiteral("Eintrag löschen"), QStringLiteral("Soll das Objekt ") + name +
                                                         QStringLiteral(" wirklich gelöscht werden?"),
            Dialogs::Icon::Exclamation, Dialogs::Buttons::YesNo);
        if (answer != Dialogs::Answer::Yes)
            return;
        DataFiles::RemoveFormation(app_.Folder, ToFile(name));
        // The formation is gone: nothing of it stays on show, and no height
        // can be computed for it.
        selectOwn(std::nullopt);
        // Reloading the list drops the removed name and resets the list text to the prompt.
        formCreateSteps();
        setListText(ListPrompt);
        Button5->setEnabled(false);
        clearFormationTexts();
        GroupBox2->hide();
        Edit1->clear();
    });
}

void TForm1::Objektlistealphabetischsortieren1Click()
{
    // A checkable item flips its own mark when triggered. Setting both marks back from
    // alphabeticalMark_ and byKindMark_ first undoes that, and formCreateSteps then sets them from
    // the mode just written.
    setListSortMarks(); // the click itself must not move a check mark
    guard([this] {
        DataFiles::WriteSortMode(app_.Folder, DataFiles::SortMode::Alphabetical);
        formCreateSteps();
    });
}

void TForm1::ObjektlistenachArtsortieren1Click()
{
    setListSortMarks();
    guard([this] {
        DataFiles::WriteSortMode(app_.Folder, DataFiles::SortMode::ByKind);
        formCreateSteps();
    });
}

// ---------------------------------------------------------------- other windows

void TForm1::openWindow(QWidget* window, const std::function<void()>& formCreate)
{
    // A null window returns before showing anything. The window is shown over this one before its
    // formCreate runs.
    guard([&] {
        if (!window) // a main window made without the others (a test of its own)
            return;
        ShowOverOwner(*window, this);
        formCreate();
    });
}

// While the main window is disabled (a dialog open) closing is refused. Otherwise a series window,
// where there is one, has the last word through MayQuit.
void TForm1::closeEvent(QCloseEvent* event)
{
    // A series kept for later is lost with the program: ask first.
    if (isEnabled() && (!series_ || series_->MayQuit(this)))
        event->accept();
    else
        event->ignore();
}

void TForm1::showContext()
{
    const Rechn::ObservationContext& c = app_.Observation.Context();
    // Day and month are written without padding, hour and minute with two digits: hour 9, minute 5
    // shows as 09:05.
    ContextPanel->setText(QStringLiteral("%1 \u00B7 %2.%3.%4 %5:%6 MEZ")
                              .arg(QString::fromStdString(c.PlaceName))
                              .arg(c.Day)
                              .arg(c.Month)
                              .arg(c.Year)
                              .arg(c.Hour, 2, 10, QLatin1Char('0'))
                              .arg(c.Minute, 2, 10, QLatin1Char('0')));
}

void TForm1::About1Click()
{
    guard([this] {
        if (about_)
            ShowOverOwner(*about_, this);
    });
}

void TForm1::Beobachtungsortauswhlen1Click()
{
    openWindow(place_, [this] { place_->FormCreate(); });
}

void TForm1::DatumundUhrzeitfestlegen1Click()
{
    openWindow(time_, [this] { time_->FormCreate(); });
}

void TForm1::Mondposition2Click()
{
    openWindow(position_, [this] { position_->FormCreate(); });
}

void TForm1::PhysEphemeriden1Click()
{
    openWindow(physical_, [this] { physical_->FormCreate(); });
}

void TForm1::Sichtverhltnisseeinschtzen1Click()
{
    openWindow(visibility_, [this] { visibility_->FormCreate(); });
}

void TForm1::Messreihe1Click()
{
    guard([this] {
        const std::optional<DataFiles::FormationRecord>& selected = app_.Observation.Selection();
        if (GroupBox2->isHidden() || !selected) {
            app_.Boxes->message(this, QStringLiteral("Hinweis"),
                                QStringLiteral("Wählen Sie zuerst eine Formation, für die eine Höhe berechnet werden "
                                               "kann."),
                                Dialogs::Icon::Information);
            return;
        }
        // The selected record is copied into the lambda, so the series window gets the selection
        // as it was at the click.
        openWindow(series_, [this, record = *selected] { series_->FormCreate(record); });
    });
}

void TForm1::Formationsuchen1Click()
{
    // Ctrl+F reaches the item also while the menu is disabled (definition mode).
    if (!Datei1->menuAction()->isEnabled() || !isEnabled())
        return;
    // Created on first use with this window as parent and kept for later opens; the same holds for
    // the photo window below.
    if (!search_)
        search_ = std::make_unique<TForm11>(app_, this);
    openWindow(search_.get(), [this] { search_->FormCreate(); });
}

void TForm1::Fotovermessen1Click()
{
    if (!photo_)
        photo_ = std::make_unique<TForm12>(app_, this);
    openWindow(photo_.get(), [this] { photo_->FormCreate(); });
}

void TForm1::MarkMapPoint(int column, int row)
{
    // column and row are a map point; the marker is centred on it.
    Cursor2->move(MoonImage->x() + column - MarkerCentre, MoonImage->y() + row - MarkerCentre);
    Cursor2->show();
}

void TForm1::ShowFormationNamed(const QString& name, bool reloadList)
{
    // The list is reloaded first when asked, then the name is looked up as if it had been typed.
    // ComboBox1Change runs its own guard outside this one.
    guard([&] {
        if (reloadList)
            formCreateSteps();
        setListText(name);
    });
    ComboBox1Change();
}

void TForm1::TerminatorAnzeigen1Click()
{
    guard([this] {
        // isChecked already gives the new state, since the action flipped it before triggering;
        // the choice is stored before the overlay is shown or hidden.
        const bool shown = TerminatorAnzeigen1->isChecked();
        TerminatorOverlay::StoreChoice(shown);
        terminator_->setOverlayShown(shown);
    });
}

void TForm1::Beobachtungsplaner1Click()
{
    guard([this] {
        // Made once with this window as parent; every open runs FormCreate again and brings it to
        // the front.
        if (!planner_)
            planner_ = new TForm10(app_, this);
        planner_->FormCreate();
        planner_->show();
        // Placed after show(), once the window has its real size, so it stays on screen next to
        // the main window.
        WindowPlacement::KeepOnScreen(*planner_, *this);
        planner_->raise();
        planner_->activateWindow();
    });
}

void TForm1::SelectFormationByName(const std::string& name)
{
    // Like ShowFormationNamed without a list reload or an outer guard.
    setListText(QString::fromStdString(name));
    ComboBox1Change();
}

void TForm1::Jetzt1Click()
{
    guard([this] { app_.Observation.SetTimeToClock(GermanClockReading()); });
}

void TForm1::Nachtmodus1Click()
{
    guard([this] { NightMode::SetEnabled(Nachtmodus1->isChecked()); });
}

void TForm1::Hilfe1Click()
{
    guard([this] { PdfViewer::OpenManual(app_.Folder, *app_.Boxes, this); });
}

void TForm1::Beenden1Click()
{
    // close() goes through closeEvent, so this item asks the same questions as closing the window.
    close();
}
