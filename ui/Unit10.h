// TForm10: the window "Beobachtungsplaner".
//
// For the formation selected in the main window and the observation place,
// the windows of the next nights (1 ... 365, 30 at the start) in which its
// height can be measured (tab "Objekt"), and every catalogue formation
// measurable in the coming night, the longest expected transit time first
// (tab "Heute Nacht"). Above the tabs: the night's Moon rise, transit and
// set and the phase. A double-click on a row sets the observation time to
// the row's best time and selects its formation (as if the user had chosen
// them in the main window), so that the height panel is ready.
//
// While open it follows the observation: another formation selected in the
// main window is planned at once, another place or time (a dialog, "Jetzt")
// plans everything afresh. Its own double-click only moves the header's
// Moon lines and, for another formation, the tab "Objekt": the rows the
// user chose from stay.
//
// A window of 720 x 470 client pixels, fixed, owned by the main window and
// not modal: the main window stays usable beside it. The planning is done by
// app/ObservationPlanner; the window only reads its controls and fills the
// tables. Every handler runs inside GuardHandler.
#pragma once

#include "ui/AppState.h"
#include "app/ObservationPlanner.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class TForm10 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 720;
    static constexpr int ClientHeight = 470;

    TForm10(AppState& app, QWidget* mainWindow);
    ~TForm10() override;

    // Fills the window for the observation's selected formation (none: the
    // tab "Objekt" stays empty), place and time.
    void FormCreate();

    // ---- handlers (each guarded) ----
    void SpinEdit1Change();
    void TableDoubleClick(const QTableWidget* table, int row);
    void Button1Click();

    // ---- controls ----
    QLabel* Label1 = nullptr;     // formation and place
    QLabel* Label2 = nullptr;     // Moon rise, transit, set
    QLabel* Label3 = nullptr;     // phase
    QLabel* Label4 = nullptr;     // "Nächte:"
    QSpinBox* SpinEdit1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* StringGrid1 = nullptr; // tab "Objekt"
    QTableWidget* StringGrid2 = nullptr; // tab "Heute Nacht"
    QPushButton* Button1 = nullptr;      // "Schließen"

    // The windows shown (for tests): per table, in row order.
    const std::vector<Planner::ObservingWindow>& formationWindows() const { return formationWindows_; }
    const std::vector<Planner::ObservingWindow>& tonightWindows() const { return tonightWindows_; }

private:
    void guard(const std::function<void()>& handler);
    void fillFormationTable();
    void fillTonightTable();
    void fillMoonLines();
    void fillTable(QTableWidget* table, const std::vector<Planner::ObservingWindow>& windows, bool withName);
    void observationChanged(unsigned changes);

    AppState& app_;
    QWidget* mainWindow_;
    int observationToken_ = 0;
    bool choosing_ = false; // the window's own double-click is being told
    std::string formationName_; // UTF-8, empty: none selected
    std::vector<Planner::ObservingWindow> formationWindows_;
    std::vector<Planner::ObservingWindow> tonightWindows_;
};
