/*
 * The observation planner window. Its header lines show the selected formation, the place, the
 * Moon's rise, transit and set for the night and the current phase. Its two tables list observing
 * windows: one for the selected formation over a chosen number of nights, one for the whole
 * catalogue tonight. It subscribes to observation changes for its whole lifetime, ignores them
 * while hidden and is refilled by FormCreate when opened. Double-clicking a row moves the
 * observation time to that window's best minute and selects its formation, with choosing_ holding
 * back the table refills this would trigger.
 */
#include "ui/Unit10.h"

#include "data/Cp1252.h"
#include "data/Formations.h"
#include "ui/HandlerGuard.h"
#include "engine/MoonRiseSet.h"
#include "engine/ObservationMinute.h"
#include "app/PlannerTexts.h"
#include "ui/Unit2.h"
#include "platform/WindowPlacement.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The place as "München (48,14° N, 11,58° O)".
std::string PlaceText(const Rechn::ObservationContext& c)
{
    // Absolute value to two decimals with a decimal comma; the sign becomes the hemisphere letter,
    // so -48.137 gives "48,14° S". Zero counts as north or east.
    const auto number = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", std::fabs(v));
        std::string s = text;
        for (char& ch : s)
            if (ch == '.')
                ch = ',';
        return s;
    };
    return c.PlaceName + " (" + number(c.Latitude) + "° " + (c.Latitude >= 0 ? "N" : "S") + ", " +
           number(c.Longitude) + "° " + (c.Longitude >= 0 ? "O" : "W") + ")";
}

} // namespace

// The selected formation's name (UTF-8), empty for none.
std::string SelectedName(const App::Observation& observation)
{
    // An empty string stands for no selection; the stored name is converted from Cp1252 to UTF-8.
    const std::optional<DataFiles::FormationRecord>& selected = observation.Selection();
    return selected ? DataFiles::Cp1252ToUtf8(selected->Name) : std::string();
}

// A dialog-style child of the main window, with a title bar and a close button only.
TForm10::TForm10(AppState& app, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Beobachtungsplaner"));
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = AddFixedLabel(this, "Label1", 12, 10, QString(), font());
    Label2 = AddFixedLabel(this, "Label2", 12, 30, QString(), font());
    Label3 = AddFixedLabel(this, "Label3", 12, 50, QString(), font());
    Label4 = AddFixedLabel(this, "Label4", 560, 28, QStringLiteral("Nächte:"), font());
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(620, 24, 80, 24);
    // Default 30 nights; the count only affects the formation table.
    SpinEdit1->setRange(1, Planner::MaxNights);
    SpinEdit1->setValue(30);
    SpinEdit1->setToolTip(QStringLiteral("Anzahl der Nächte, die der Planer durchsucht (1 bis 365)"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 76, 704, 346);
    const QStringList columns = {QStringLiteral("Datum"),          QStringLiteral("von – bis (MEZ)"),
                                 QStringLiteral("beste Zeit"),     QStringLiteral("Sonne über Objekt"),
                                 QStringLiteral("Terminator"),     QStringLiteral("Mondhöhe"),
                                 QStringLiteral("erw. Durchgang")};
    // Builds read-only tables with single-row selection. The table pointer is captured so that
    // TableDoubleClick knows which window list a row belongs to.
    const auto makeTable = [&](const char* name, const QStringList& headers) {
        auto* table = new QTableWidget(0, static_cast<int>(headers.size()));
        table->setObjectName(QString::fromLatin1(name));
        table->setHorizontalHeaderLabels(headers);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->verticalHeader()->hide();
        table->verticalHeader()->setDefaultSectionSize(20);
        table->horizontalHeader()->setStretchLastSection(true);
        table->setToolTip(QStringLiteral("Doppelklick: Beobachtungszeit auf die beste Zeit setzen und das Objekt wählen"));
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, table](int row, int) { TableDoubleClick(table, row); });
        return table;
    };
    StringGrid1 = makeTable("StringGrid1", columns);
    // The tonight table has an extra leading "Objekt" column, matching fillTable's withName cell.
    QStringList tonightColumns = columns;
    tonightColumns.prepend(QStringLiteral("Objekt"));
    StringGrid2 = makeTable("StringGrid2", tonightColumns);
    PageControl1->addTab(StringGrid1, QStringLiteral("Objekt"));
    PageControl1->addTab(StringGrid2, QStringLiteral("Heute Nacht"));

    Button1 = new QPushButton(QStringLiteral("Schließen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(600, 432, 112, 27);
    Button1->setAutoDefault(true); // Enter presses the focused button

    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The token is kept so that the destructor can unsubscribe.
    observationToken_ = app_.Observation.Subscribe([this](unsigned changes) { observationChanged(changes); });
}

TForm10::~TForm10() { app_.Observation.Unsubscribe(observationToken_); }

void TForm10::observationChanged(unsigned changes)
{
    // While hidden, changes are ignored rather than queued.
    if (!isVisible())
        return; // FormCreate fills the window when it opens
    guard([&] {
        const bool placeOrTime = App::Touches(changes, App::ObservationChange::Place) ||
                                 App::Touches(changes, App::ObservationChange::Time);
        const std::string name = SelectedName(app_.Observation);
        // formationName_ is updated before the fills, which read it.
        const bool otherFormation = name != formationName_;
        formationName_ = name;
        // The header lines are refreshed on every change. The formation table is re-planned when
        // the selection changes, or when place or time change outside a double-click. The tonight
        // table is re-planned only for place or time changes outside a double-click, so the rows
        // the user just chose from stay in place.
        fillMoonLines();
        if (otherFormation || (placeOrTime && !choosing_))
            fillFormationTable();
        if (placeOrTime && !choosing_)
            fillTonightTable();
    });
}

// Without error boxes the handler runs unguarded, and exceptions reach the caller.
void TForm10::guard(const std::function<void()>& handler)
{
    if (app_.Boxes)
        GuardHandler(*app_.Boxes, this, handler);
    else
        handler();
}

void TForm10::FormCreate()
{
    guard([&] {
        formationName_ = SelectedName(app_.Observation);
        // Centring happens only while not yet shown, so reopening an already visible window keeps
        // its position.
        if (mainWindow_ && !isVisible())
            WindowPlacement::CentreOver(*this, *mainWindow_);
        fillMoonLines();
        fillFormationTable();
        fillTonightTable();
    });
}

void TForm10::fillMoonLines()
{
    const Rechn::ObservationContext& c = app_.Observation.Context();
    // The night is found from the current observation minute. The evening context is at the
    // night's start and the morning one exactly a day later, giving the two dated Moon lines.
    const long long night = Planner::NightStart(Rechn::MinuteOfContext(c));
    const std::string name = formationName_.empty() ? std::string("kein Objekt gewählt") : formationName_;
    Label1->setText(Text("Objekt: " + name + "   ·   Ort: " + PlaceText(c)));
    Label1->adjustSize();
    // The Moon of the night: the events of the evening's date and, after
    // midnight, of the morning's.
    const Rechn::ObservationContext evening = Rechn::ContextAtMinute(c, night);
    const Rechn::ObservationContext morning = Rechn::ContextAtMinute(c, night + Rechn::MinutesPerDay);
    Label2->setText(Text("Mond am " + Planner::DateText(night) + ": " +
                         Planner::RiseSetText(Rechn::MoonRiseTransitSet(evening)) + "\nMond am " +
                         Planner::DateText(night + Rechn::MinutesPerDay) + ": " +
                         Planner::RiseSetText(Rechn::MoonRiseTransitSet(morning))));
    Label2->adjustSize();
    Label3->setText(Text("Phase um " + Planner::ClockText(Rechn::MinuteOfContext(c)) + ": " + Planner::PhaseText(c)));
    // Label2 holds two lines, so Label3 is placed 2 px below its actual height rather than at a
    // fixed row.
    Label3->move(12, 30 + Label2->height() + 2);
    Label3->adjustSize();
}

void TForm10::fillTable(QTableWidget* table, const std::vector<Planner::ObservingWindow>& windows, bool withName)
{
    // clearContents followed by setRowCount replaces every row; the cell count (7, or 8 with the
    // name) matches the headers.
    table->clearContents();
    table->setRowCount(static_cast<int>(windows.size()));
    for (int row = 0; row < static_cast<int>(windows.size()); ++row) {
        const Planner::ObservingWindow& w = windows[static_cast<std::size_t>(row)];
        std::vector<std::string> cells;
        if (withName)
            cells.push_back(w.Formation);
        // A window is dated by the start of its night, so one after midnight still shows the
        // evening's date.
        cells.push_back(Planner::DateText(Planner::NightStart(w.From)));
        cells.push_back(Planner::ClockText(w.From) + " – " + Planner::ClockText(w.To));
        cells.push_back(Planner::ClockText(w.Best));
        cells.push_back(Planner::DegreesText(w.SunAltitudeOverFormation));
        cells.push_back(Planner::TerminatorText(w.Morning));
        cells.push_back(Planner::DegreesText(w.MoonAltitude));
        cells.push_back(Planner::TransitText(w.ExpectedTransitTime));
        for (int column = 0; column < static_cast<int>(cells.size()); ++column)
            table->setItem(row, column, new QTableWidgetItem(Text(cells[static_cast<std::size_t>(column)])));
    }
    table->resizeColumnsToContents();
}

void TForm10::fillFormationTable()
{
    // The table ends up empty when no name is selected, the name is not found in objects.dat, or
    // FormationFromRecord yields nothing.
    formationWindows_.clear();
    if (!formationName_.empty()) {
        // The UTF-8 name is converted back to Cp1252 for the lookup.
        const std::optional<DataFiles::FormationRecord> record =
            DataFiles::FindFormationByName(app_.Folder, DataFiles::Utf8ToCp1252(formationName_));
        const std::optional<Planner::PlannedFormation> formation =
            record ? Planner::FormationFromRecord(*record) : std::nullopt;
        if (formation)
            formationWindows_ = Planner::PlanFormation(app_.Observation.Context(), *formation, Rechn::MinuteOfContext(app_.Observation.Context()),
                                                       SpinEdit1->value());
    }
    fillTable(StringGrid1, formationWindows_, false);
    // The first tab is titled with the formation's name, or "Objekt" when none is selected.
    PageControl1->setTabText(0, Text(formationName_.empty() ? std::string("Objekt") : formationName_));
}

void TForm10::fillTonightTable()
{
    const std::vector<Planner::PlannedFormation> catalogue =
        Planner::FormationsFromCatalogue(DataFiles::ReadAllFormations(app_.Folder));
    tonightWindows_ = Planner::PlanTonight(app_.Observation.Context(), catalogue, Rechn::MinuteOfContext(app_.Observation.Context()));
    fillTable(StringGrid2, tonightWindows_, true);
}

void TForm10::SpinEdit1Change()
{
    guard([this] { fillFormationTable(); });
}

void TForm10::TableDoubleClick(const QTableWidget* table, int row)
{
    // The window list is chosen by which table was clicked, and out-of-range rows are ignored.
    guard([&] {
        const std::vector<Planner::ObservingWindow>& windows =
            table == StringGrid1 ? formationWindows_ : tonightWindows_;
        if (row < 0 || row >= static_cast<int>(windows.size()))
            return;
        // Copied, because the selection or time change below notifies observationChanged. A
        // formation change can refill formationWindows_ during the call.
        const Planner::ObservingWindow w = windows[static_cast<std::size_t>(row)];
        choosing_ = true;
        // The destructor clears choosing_ however the lambda ends, including when an exception is
        // thrown.
        struct Reset {
            bool& Flag;
            ~Reset() { Flag = false; }
        } reset{choosing_};
        const Rechn::ObservationContext at = Rechn::ContextAtMinute(app_.Observation.Context(), w.Best);
        // When the formation is not found by name, only the time moves to the best minute.
        if (const std::optional<DataFiles::FormationRecord> record =
                DataFiles::FindFormationByName(app_.Folder, DataFiles::Utf8ToCp1252(w.Formation)))
            app_.Observation.SelectAt(*record, at.Day, at.Month, at.Year, at.Hour, at.Minute);
        else
            app_.Observation.SetTime(at.Day, at.Month, at.Year, at.Hour, at.Minute);
    });
}

// Only hides the window. The subscription stays, but observationChanged returns early until the
// window is shown again.
void TForm10::Button1Click() { hide(); }
