// TForm1: the main window "<<< Vorla-Nusk >>>".
//
// The Moon map with its three markers, the formation list, the info box
// "Objekt", the shadow-height panel "Höhenberechnung", the definition panel
// "Neues Objekt", the tool bar, the menu and the status bar that shows the
// hint of the control under the mouse.
//
// Client area 625 x 475 pixels below the menu bar, fixed size. Controls are
// placed at absolute pixel positions and carry their names as objectName.
// Every handler runs inside GuardHandler: an error ends the handler where it
// happened and shows in the error box; what was done stays done.
//
// Map pixels: origin at the map's top-left corner, rows downwards. The
// pointer marker's top-left corner is (MarkerLeft, MarkerTop); the point it
// marks is its centre (MarkerLeft + 11, MarkerTop + 11).
//
// Nothing is cached: every lookup reads objects.dat in AppState::Folder.
#pragma once

#include "ui/AppState.h"
#include "data/Formations.h"

#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>
#include <functional>

class MapPicture;
class MarkerPicture;
class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QToolButton;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm11;
class TForm12;
class TForm10;
class TerminatorOverlay;
class TelescopeMenu;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(AppState& app);
    ~TForm1() override;

    // The windows this one opens (created after it, at program start).
    void setWindows(TForm2* about, TForm3* place, TForm4* time, TForm5* position, TForm6* physical,
                    TForm7* visibility);
    // The measurement window "Messreihe".
    void setSeriesWindow(TForm8* series);

    // The hint a control shows in the status bar ("" for none).
    static QString hintOf(const QWidget* control);

    // Writes the place and time everything is computed for into the status
    // bar's right section: "Sternwarte Sonneberg · 16.12.2026 21:05 MEZ".
    // Runs on every change of place or time (the window subscribes to
    // AppState::Observation).
    void showContext();

    // ---- handlers (each guarded) ----
    void FormCreate();

    void MoonImageMouseOver(int X, int Y);
    void Cursor1MouseOver(int X, int Y);
    void Cursor2MouseOver(int X, int Y);
    void Cursor1Click();
    void ComboBox1Change();
    void Edit1Change();

    void NeuesObjektdefinieren1Click();
    void Cursor3MouseOver(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int X, int Y);
    void Cursor3MouseDown(int X, int Y);
    void Cursor3MouseUp(int X, int Y);
    void Button4Click();
    void Button2Click();
    void Button3Click();

    void Button5Click();
    void Objektlistealphabetischsortieren1Click();
    void ObjektlistenachArtsortieren1Click();
    void Hilfe1Click();
    void About1Click();
    void Beenden1Click();
    void Beobachtungsortauswhlen1Click();
    void DatumundUhrzeitfestlegen1Click();
    void Mondposition2Click();
    void PhysEphemeriden1Click();
    void Sichtverhltnisseeinschtzen1Click();
    void Messreihe1Click(); // also the small button beside the shadow-time entry
    void Formationsuchen1Click();
    void Fotovermessen1Click(); // the window "Fotomessung"

    // Hooks of the search window: the selection marker on a map point, and
    // the formation list (reloaded first where asked) showing a name.
    void MarkMapPoint(int column, int row);
    void ShowFormationNamed(const QString& name, bool reloadList);
    // The search window, once it has been opened.
    TForm11* searchWindow() const { return search_.get(); }
    TForm12* photoWindow() const { return photo_.get(); }
    TForm10* plannerWindow() const { return planner_; }
    void TerminatorAnzeigen1Click();
    void Beobachtungsplaner1Click();
    void Jetzt1Click(); // also F5: the observation time becomes the clock's MEZ
    void Nachtmodus1Click(); // every window dim red on black, remembered for the user

    // Selects a formation by its name (UTF-8) as if the user had chosen it
    // from the list.
    void SelectFormationByName(const std::string& name);

    // ---- state ----
    // The selected formation is AppState::Observation's Selection().
    int MarkerLeft = 0;
    int MarkerTop = 0;
    QPoint SelectionStart;
    QPoint SelectionEnd;
    QPoint RubberBandCorner;
    // The list sorts its names (set from the list order at start-up).
    bool ListSorted = false;

    // ---- controls ----
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Datei1 = nullptr;
    QAction* Beobachtungsortauswhlen1 = nullptr;
    QAction* DatumundUhrzeitfestlegen1 = nullptr;
    QAction* NeuesObjektdefinieren1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Objektlistealphabetischsortieren1 = nullptr;
    QAction* ObjektlistenachArtsortieren1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* N4 = nullptr;
    QAction* Formationsuchen1 = nullptr;
    QAction* Fotovermessen1 = nullptr;
    QMenu* Mondzustand1 = nullptr;
    QAction* Sichtverhltnisseeinschtzen1 = nullptr;
    QAction* PhysEphemeriden1 = nullptr;
    QAction* Mondposition2 = nullptr;
    QAction* Messreihe1 = nullptr;
    QAction* N5 = nullptr;
    QAction* TerminatorAnzeigen1 = nullptr;
    QAction* Beobachtungsplaner1 = nullptr;
    QAction* Jetzt1 = nullptr;
    QAction* Nachtmodus1 = nullptr;
    QMenu* Info1 = nullptr;
    QAction* Hilfe1 = nullptr;
    QAction* N1 = nullptr;
    QAction* About1 = nullptr;

    QWidget* ClientArea = nullptr;

    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton8 = nullptr;
    QToolButton* SpeedButton9 = nullptr;

    MapPicture* MoonImage = nullptr;
    MarkerPicture* Cursor2 = nullptr;
    MarkerPicture* Cursor1 = nullptr;
    MarkerPicture* Cursor3 = nullptr;

    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button5 = nullptr;

    // Info box "Objekt".
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;

    // Height panel "Höhenberechnung".
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label28 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button6 = nullptr; // opens "Messreihe"
    QLabel* Label29 = nullptr;
    QLabel* Label30 = nullptr;
    QFrame* Panel8 = nullptr;
    QLabel* Label31 = nullptr;
    QLabel* Label35 = nullptr;
    QLabel* Label32 = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label43 = nullptr; // below Panel8: "geometrisch: 3600,8 m (+0 %)"
    QLabel* Label26 = nullptr;
    QLabel* Label27 = nullptr;

    // Definition panel "Neues Objekt".
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* Label20 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label37 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLabel* Label39 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLabel* Label41 = nullptr;
    QLabel* Label23 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label38 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLabel* Label40 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLabel* Label42 = nullptr;
    QLabel* Label24 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label36 = nullptr;
    QLabel* Label25 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    QFrame* Panel1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* ContextPanel = nullptr; // the status bar's right section
    // Beside it, the trust note of the height on show, for as long as it
    // holds (mouse hints do not replace it).
    QLabel* TrustPanel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // While another window of the program is shown the main window is
    // disabled and refuses to close, so that no entry in progress is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    // Moves a marker that the mouse moves over so that its centre stays under
    // the mouse (MarkerLeft/MarkerTop follow).
    void FollowMouseOnMarker(QWidget* marker, int X, int Y);
    void createMenu();
    void createToolBar();
    void createMap();
    void createInfoBox();
    void createHeightPanel();
    void createDefinitionPanel();
    void createStatusBar();
    void connectHandlers();

    // The handlers' bodies, unguarded: they throw Rechn::RuntimeError.
    void formCreateSteps();
    void fillFormationList();
    void showFormationTexts(const DataFiles::FormationRecord& record);
    void clearFormationTexts();
    // The selected formation in the info box, on the map and in the panels.
    void showSelected(const DataFiles::FormationRecord& record);
    // Selects in the owner; the window shows the selection itself.
    void selectOwn(const std::optional<DataFiles::FormationRecord>& record);
    void observationChanged(unsigned changes);
    void offerFormationActions(const DataFiles::FormationRecord& record);
    void leaveDefinitionMode();
    void setDefinitionEntryEnabled(bool enabled);
    // The height panel's values in the warning colour while the trust note holds.
    void showTrust(bool doubtful);
    void setUnitLabelsEnabled(bool enabled);
    void setListText(const QString& text);
    void setListSortMarks();
    void openWindow(QWidget* window, const std::function<void()>& formCreate);
    void showHint(const QWidget* control);
    void guard(const std::function<void()>& handler);

    AppState& app_;
    int observationToken_ = 0;
    std::optional<DataFiles::FormationRecord> shown_; // the selection on show
    TForm2* about_ = nullptr;
    TForm3* place_ = nullptr;
    TForm4* time_ = nullptr;
    TForm5* position_ = nullptr;
    TForm6* physical_ = nullptr;
    TForm7* visibility_ = nullptr;
    TForm8* series_ = nullptr;
    std::unique_ptr<TForm11> search_; // made when first opened
    std::unique_ptr<TForm12> photo_;  // made when first opened
    TForm10* planner_ = nullptr;       // made on first use, owned by this window
    TerminatorOverlay* terminator_ = nullptr;
    TelescopeMenu* telescope_ = nullptr; // the menu "Teleskop" (ui/TelescopeMenu.h)
    // The check marks of the two list-order items as last set by FormCreate
    // (a menu click must not toggle them by itself).
    bool alphabeticalMark_ = false;
    bool byKindMark_ = false;
};
