/*
 * Runs the search window for IAU names. Each change of the text reruns the search, refills
 * matches_ and the list in the same order, and selects the first row. Selecting a row shows that
 * match's origin and marks its point on the main window's map. "Übernehmen", Enter in the text
 * field or activating a row adopts the current match, then hands its name to the main window.
 * Closing only hides the window, so the text and matches are kept for the next opening.
 */
#include "ui/Unit11.h"

#include "ui/Colours.h"
#include "platform/WindowPlacement.h"

#include "ui/ChildWindow.h"
#include "data/Cp1252.h"
#include "ui/FileText.h"
#include "app/FormationSearch.h"
#include "ui/HandlerGuard.h"
#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The main window's frame left of this column holds the map (8 + 401 pixels).
constexpr int MapRightEdge = 417;

} // namespace

TForm11::TForm11(AppState& app, TForm1* mainWindow)
    // No parent widget: a child window would be disabled with the main window.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Formation suchen"));
    setFixedSize(460, 384);
    // Closing this window, even as the last visible one, does not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    Label1 = new QLabel(QStringLiteral("&Name (oder ein Teil davon):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 12, 300, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 30, 300, 22);
    Edit1->setMaxLength(40);
    Edit1->setToolTip(QStringLiteral("Groß- und Kleinschreibung und Akzente zählen nicht: „rumker“ findet „Rümker“"));
    // Alt+N from the label's mnemonic moves the focus into the search field.
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(324, 33, 124, 16);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(12, 60, 436, 236);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Art"), QStringLiteral("Ø"),
                                QStringLiteral("Breite"), QStringLiteral("Länge")});
    // The widths add up to 416 of the list's 436 pixels, so no horizontal scroll bar is needed.
    const int widths[] = {138, 90, 60, 64, 64};
    for (int column = 0; column < 5; ++column)
        ListView1->setColumnWidth(column, widths[column]);
    // Diameter, latitude and longitude are right-aligned in the header, matching the rows filled
    // in Edit1Change.
    for (int column = 2; column < 5; ++column)
        ListView1->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionsMovable(false);

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(12, 302, 436, 16);
    Colours::Paint(*Label4, Colours::Role::Value);

    Label3 = new QLabel(QStringLiteral("Namen: IAU/USGS Gazetteer of Planetary Nomenclature (gemeinfrei)"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont small = Label3->font();
    small.setPointSize(7);
    Label3->setFont(small);
    Label3->setGeometry(12, 322, 436, 14);

    Button1 = new QPushButton(QStringLiteral("Ü&bernehmen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Die gewählte Formation als eigenes Objekt in die Objektliste aufnehmen"));
    Button1->setGeometry(12, 346, 110, 25);
    Button2 = new QPushButton(QStringLiteral("&Schließen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(338, 346, 110, 25);
    for (QPushButton* button : {Button1, Button2})
        button->setAutoDefault(true); // Enter presses the focused button

    setTabOrder(Edit1, ListView1);
    setTabOrder(ListView1, Button1);
    setTabOrder(Button1, Button2);

    // Every signal calls the handler through a lambda, so each run goes through its own
    // GuardHandler. Activating a row (double-click or Enter) adopts it like the button does.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] { ListView1Change(); });
    connect(ListView1, &QTreeWidget::itemActivated, this, [this] { Button1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TForm11::FormCreate()
{
    GuardHandler(*app_.Boxes, this, [this] {
        if (mainWindow_) {
            // Kept above the main window by the window manager, beside the
            // map, so that the marked match stays in view: over the main
            // window's right-hand column, inside the screen.
            WindowPlacement::SetOwner(*this, *mainWindow_);
            WindowPlacement::PlaceOverColumn(*this, *mainWindow_, MapRightEdge);
        }
        // With the old text selected, the first key typed replaces it.
        Edit1->selectAll();
        Edit1->setFocus();
        Edit1Change(); // the matches of the text left from last time
    });
}

void TForm11::Edit1Change()
{
    GuardHandler(*app_.Boxes, this, [this] {
        // Clearing the list empties its current item, so ListView1Change runs and clears Label4
        // before the new rows arrive.
        ListView1->clear();
        Label4->clear();
        // matches_ and the list rows share one order, and ListView1Change and Button1Click both
        // rely on it: list row i is matches_[i].
        matches_ = App::SearchTypedQuery(app_.Folder, Edit1->text().toStdString());
        QList<QTreeWidgetItem*> rows;
        rows.reserve(static_cast<qsizetype>(matches_.size()));
        for (const DataFiles::IauName& m : matches_) {
            auto* row = new QTreeWidgetItem(
                {FromFile(m.Name), FromFile(m.GermanType), QString::fromStdString(App::DiameterText(m.DiameterKm)),
                 QString::fromStdString(App::LatitudeText(m.Latitude)),
                 QString::fromStdString(App::LongitudeText(m.Longitude))});
            for (int column = 2; column < 5; ++column)
                row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            rows.append(row);
        }
        // Adding all rows in one call avoids a relayout for each row.
        ListView1->addTopLevelItems(rows);
        // For blank or space-only text the count is hidden, although whatever the search returned
        // is still listed.
        if (Edit1->text().trimmed().isEmpty())
            Label2->clear();
        else
            Label2->setText(matches_.size() == 1 ? QStringLiteral("1 Treffer")
                                                 : QStringLiteral("%1 Treffer").arg(matches_.size()));
        // With no matches there is nothing to adopt, so the button is disabled. Enter in the field
        // still reaches Button1Click, which then warns.
        Button1->setEnabled(!matches_.empty());
        // Moving from no current item to row 0 emits currentItemChanged, so the first match is
        // marked on the map at once.
        if (!matches_.empty())
            ListView1->setCurrentItem(ListView1->topLevelItem(0));
    });
}

void TForm11::ListView1Change()
{
    GuardHandler(*app_.Boxes, this, [this] {
        const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
        // The row is -1 when there is no current item. The upper check keeps a stale row from
        // indexing past matches_.
        if (row < 0 || static_cast<std::size_t>(row) >= matches_.size()) {
            Label4->clear();
            return;
        }
        const DataFiles::IauName& m = matches_[static_cast<std::size_t>(row)];
        // The two origin parts are joined with " · " only when both are set. An empty first part
        // with a second part "X" gives just "X".
        QString origin = FromFile(m.Origin[0]);
        if (!m.Origin[1].empty())
            origin += (origin.isEmpty() ? QString() : QStringLiteral(" · ")) + FromFile(m.Origin[1]);
        Label4->setText(origin);
        if (mainWindow_) {
            const App::MapPixel centre = App::MapPixelOf(m.Latitude, m.Longitude);
            mainWindow_->MarkMapPoint(centre.Column, centre.Row);
        }
    });
}

void TForm11::Button1Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
        // This case is reachable through Enter in the search field even while the list is empty.
        if (row < 0 || static_cast<std::size_t>(row) >= matches_.size()) {
            app_.Boxes->message(this, ApplicationTitle, QStringLiteral("Bitte wählen Sie eine Formation aus der Liste."),
                                Dialogs::Icon::Exclamation);
            return;
        }
        const App::AdoptionResult result = App::Adopt(app_.Folder, matches_[static_cast<std::size_t>(row)]);
        // An out-of-range formation leaves the window open, so the user can pick another match.
        if (result.Outcome == App::Adoption::OutOfRange) {
            app_.Boxes->message(this, ApplicationTitle,
                                QStringLiteral("Diese Formation liegt mehr als 90° vom Nullmeridian oder Äquator "
                                               "entfernt und kann nicht als eigenes Objekt übernommen werden."),
                                Dialogs::Icon::Exclamation);
            return;
        }
        // Only a new record gets a message. A name already in objects.dat is selected without one.
        if (result.Outcome == App::Adoption::Added)
            app_.Boxes->message(this, ApplicationTitle, QStringLiteral("Daten wurden hinzugefügt."),
                                Dialogs::Icon::Information);
        // The window is hidden before the main window selects the formation, so that selection
        // happens with the main window enabled again.
        closeWindow();
        if (mainWindow_)
            mainWindow_->ShowFormationNamed(FromFile(result.Name), result.Outcome == App::Adoption::Added);
    });
}

void TForm11::Button2Click() { closeWindow(); }

void TForm11::closeWindow()
{
    // Hiding rather than destroying keeps matches_ and the search text for the next FormCreate.
    HideAndEnableOwner(*this, mainWindow_);
}

void TForm11::closeEvent(QCloseEvent* event)
{
    // The close is ignored and replaced by closeWindow, so the window manager's close button also
    // re-enables the owner and keeps the widget alive.
    event->ignore();
    closeWindow();
}

void TForm11::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    // Enter only adopts when the focus is in the text field. Elsewhere it falls through to the
    // default handling, where the auto-default focused button is pressed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Edit1->hasFocus()) {
        Button1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}
