#include "ui/Unit10.h"

#include "ui/ChildWindow.h"

#include "data/Cp1252.h"
#include "data/Formations.h"
#include "ui/HandlerGuard.h"
#include "engine/ObservationMinute.h"
#include "app/PlannerChoice.h"
#include "app/PlannerTexts.h"
#include "ui/Labels.h"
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

} // namespace

// The selected formation's name (UTF-8), empty for none.
std::string SelectedName(const App::Observation& observation)
{
    const std::optional<DataFiles::FormationRecord>& selected = observation.Selection();
    return selected ? DataFiles::Cp1252ToUtf8(selected->Name) : std::string();
}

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
    SpinEdit1->setRange(1, Planner::MaxNights);
    SpinEdit1->setValue(30);
    SpinEdit1->setToolTip(QStringLiteral("Anzahl der Nächte, die der Planer durchsucht (1 bis 365)"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 76, 704, 346);
    const QStringList columns = {QStringLiteral("Datum"),          QStringLiteral("von – bis (MEZ)"),
                                 QStringLiteral("beste Zeit"),     QStringLiteral("Sonne über Objekt"),
                                 QStringLiteral("Terminator"),     QStringLiteral("Mondhöhe topoz."),
                                 QStringLiteral("erw. Durchgang")};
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
    CloseOnEscape(*this, [this] { Button1Click(); });
    observationToken_ = app_.Observation.Subscribe([this](unsigned changes) { observationChanged(changes); });
}

TForm10::~TForm10() { app_.Observation.Unsubscribe(observationToken_); }

void TForm10::observationChanged(unsigned changes)
{
    if (!isVisible())
        return; // FormCreate fills the window when it opens
    guard([&] {
        const bool placeOrTime = App::Touches(changes, App::ObservationChange::Place) ||
                                 App::Touches(changes, App::ObservationChange::Time);
        const std::string name = SelectedName(app_.Observation);
        const bool otherFormation = name != formationName_;
        formationName_ = name;
        fillMoonLines();
        if (otherFormation || (placeOrTime && !choosing_))
            fillFormationTable();
        if (placeOrTime && !choosing_)
            fillTonightTable();
    });
}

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
        // Next to the main window, so that the map and the height panel it
        // readies stay in view.
        if (mainWindow_ && !isVisible())
            WindowPlacement::PlaceNextTo(*this, *mainWindow_);
        fillMoonLines();
        fillFormationTable();
        fillTonightTable();
    });
}

void TForm10::fillMoonLines()
{
    const Rechn::ObservationContext& c = app_.Observation.Context();
    Label1->setText(Text(Planner::HeaderFormationLine(formationName_, c)));
    Label1->adjustSize();
    Label2->setText(Text(Planner::HeaderMoonLines(c)));
    Label2->adjustSize();
    Label3->setText(Text(Planner::HeaderPhaseLine(c)));
    Label3->move(12, 30 + Label2->height() + 2);
    Label3->adjustSize();
}

void TForm10::fillTable(QTableWidget* table, const std::vector<Planner::ObservingWindow>& windows, bool withName)
{
    table->clearContents();
    table->setRowCount(static_cast<int>(windows.size()));
    for (int row = 0; row < static_cast<int>(windows.size()); ++row) {
        const Planner::ObservingWindow& w = windows[static_cast<std::size_t>(row)];
        std::vector<std::string> cells;
        if (withName)
            cells.push_back(w.Formation);
        cells.push_back(Planner::WindowDateText(w));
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
    // Fitting the columns also shrank the last one; it fills the rest of the
    // row again (a refill while the window is shown gets no resize that
    // would do it).
    table->horizontalHeader()->setStretchLastSection(false);
    table->horizontalHeader()->setStretchLastSection(true);
}

void TForm10::fillFormationTable()
{
    formationWindows_.clear();
    const std::optional<DataFiles::FormationRecord>& selected = app_.Observation.Selection();
    const std::optional<Planner::PlannedFormation> formation =
        selected ? Planner::FormationFromRecord(*selected) : std::nullopt;
    const Rechn::ObservationContext& c = app_.Observation.Context();
    if (formation)
        formationWindows_ = Planner::PlanFormation(c, *formation, Rechn::MinuteOfContext(c), SpinEdit1->value());
    fillTable(StringGrid1, formationWindows_, false);
    PageControl1->setTabText(0, Text(formationName_.empty() ? std::string("Objekt") : formationName_));
}

void TForm10::fillTonightTable()
{
    const std::vector<Planner::PlannedFormation> catalogue =
        Planner::FormationsFromCatalogue(DataFiles::ReadAllFormations(app_.Folder));
    const Rechn::ObservationContext& c = app_.Observation.Context();
    tonightWindows_ = Planner::PlanTonight(c, catalogue, Rechn::MinuteOfContext(c));
    fillTable(StringGrid2, tonightWindows_, true);
}

void TForm10::SpinEdit1Change()
{
    guard([this] { fillFormationTable(); });
}

void TForm10::TableDoubleClick(const QTableWidget* table, int row)
{
    guard([&] {
        const std::vector<Planner::ObservingWindow>& windows =
            table == StringGrid1 ? formationWindows_ : tonightWindows_;
        if (row < 0 || row >= static_cast<int>(windows.size()))
            return;
        const Planner::ObservingWindow w = windows[static_cast<std::size_t>(row)];
        choosing_ = true;
        struct Reset {
            bool& Flag;
            ~Reset() { Flag = false; }
        } reset{choosing_};
        Planner::TakeWindow(app_.Observation, app_.Folder, w);
    });
}

void TForm10::Button1Click() { hide(); }
