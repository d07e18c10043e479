// TForm8: the measurement window "Messreihe".
//
// For the formation on show in the main window and the current place and
// time: a list of shadow timings that the observer adds one by one (the
// height panel's rules: decimal comma, 0 < t <= 5 s), each with its classic
// and its geometric height; below it the mean geometric height with its
// standard error, the Sun's altitude over the formation, the time the
// catalogued height would give, and a warning line when the timing is not
// to be trusted. "Ins Messprotokoll" appends the timings not yet logged to
// messungen.csv in the data folder. "Ok" hides the window and enables the
// main window, which opened it disabled; a close request does the same.
// Every handler runs inside the error guard.
#pragma once

#include "ui/AppState.h"
#include "data/Formations.h"
#include "app/HeightMeasurement.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TForm8 : public QWidget {
    Q_OBJECT
public:
    TForm8(AppState& app, QWidget* mainWindow);

    // Centres the window over the main window and starts an empty series
    // for the formation.
    void FormCreate(const DataFiles::FormationRecord& formation);
    void Button1Click(); // "Hinzufügen"
    void Button4Click(); // "Entfernen": the selected timing
    void Button2Click(); // "Ins Messprotokoll"
    void Button3Click(); // "Ok"

    QLabel* Label1;  // "Messreihe: <formation>"
    QLabel* Label2;  // "Messung am ... Uhr MEZ in <place>"
    QLabel* Label3;  // "Durchgangszeit in Sekunden:"
    QLineEdit* Edit1;
    QPushButton* Button1;
    QLabel* Label4;  // "(Intervall 0 bis 5, dez. Schreibweise)"
    QTreeWidget* ListView1;
    QPushButton* Button4;
    QLabel* Label5;  // "Mittlere Höhe (geometrisch):"
    QLabel* Label6;
    QLabel* Label7;  // "Sonnenhöhe über der Formation:"
    QLabel* Label8;
    QLabel* Label9;  // "Erwartete Zeit für den Kartenwert:"
    QLabel* Label10;
    QLabel* Label11; // the warning line
    QPushButton* Button2;
    QPushButton* Button3;

    // Names the main window as the owner before the window is mapped, so
    // that the window manager keeps it above the main window.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Timing {
        App::SeriesTiming Value;
        bool Logged = false;
    };
    void showSeries();
    void guard(const std::function<void()>& handler);

    AppState& app_;
    QWidget* mainWindow_;
    std::string formationName_; // UTF-8
    App::FormationHeightTexts formation_;
    std::vector<Timing> timings_;
};
