// TForm8: the measurement window "Messreihe".
//
// For the formation on show in the main window and the current place and
// time: a list of shadow timings, each with the minute it belongs to and
// its classic and geometric height; below it the mean geometric height
// with its standard error, the Sun's altitude over the formation and the
// time the catalogued height would give (both at once, before the first
// timing), the warning line and the note on outliers.
//
// Timings come from the stopwatch (Space, or the large button
// "Start/Stopp": start when the shadow's edge touches the reticle line,
// stop when it has crossed; a press within 0.15 s of the previous one is a
// bounce and ignored) or are typed (the height panel's rules: decimal
// comma, 0 < t <= 5 s). A stopwatch timing belongs to the minute of its
// start, a typed one to the series' instant; each is computed for its own.
//
// An outlier (more than three robust standard deviations from the median)
// is marked (struck out, with a tooltip) and left out of the mean;
// "Einbeziehen" counts the selected one again, "Ausschließen" leaves it out
// again.
//
// The series is kept while the window is closed, until it is logged
// ("Ins Messprotokoll") or discarded ("Verwerfen", which asks when timings
// are not yet in the log). Opening the window for another formation or
// instant while timings are not in the log asks "Die Messreihe ist noch
// nicht im Messprotokoll. Verwerfen?"; "Nein" shows the kept series again.
// "Ok" and the close box hide the window and enable the main window.
// Every handler runs inside the error guard.
#pragma once

#include "ui/AppState.h"
#include "app/MeasurementSeries.h"
#include "app/Stopwatch.h"
#include "data/Formations.h"
#include "engine/ObservationTime.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;

class TForm8 : public QWidget {
    Q_OBJECT
public:
    using CivilClock = std::function<Rechn::ClockReading()>;

    TForm8(AppState& app, QWidget* mainWindow);

    // The stopwatch's steady clock (seconds) and the German civil clock
    // (GermanClockReading, whatever zone the computer is set to); tests give
    // clocks of their own.
    void setClocks(App::Stopwatch::Clock steady, CivilClock civil);

    // Places the window over the main window (fully on its screen) and
    // shows the series for the formation at the current place and time.
    void FormCreate(const DataFiles::FormationRecord& formation);
    void Button1Click(); // "Hinzufügen"
    void Button4Click(); // "Entfernen": the selected timing
    void Button2Click(); // "Ins Messprotokoll"
    void Button3Click(); // "Ok"
    void Button5Click(); // "Start/Stopp"
    void Button6Click(); // "Einbeziehen" / "Ausschließen" of the selected outlier
    void Button7Click(); // "Verwerfen"

    // True when the program may end: the kept series has no timings outside
    // the log, or the user lets them go (asked over parent).
    bool MayQuit(QWidget* parent);

    QLabel* Label1;  // "Messreihe: <formation>"
    QLabel* Label2;  // "Messung am ... Uhr MEZ in <place>"
    QLabel* Label3;  // "Durchgangszeit in Sekunden:"
    QLineEdit* Edit1;
    QPushButton* Button1;
    QLabel* Label4;  // "(Intervall 0 bis 5, dez. Schreibweise)"
    QPushButton* Button5; // "Start/Stopp"
    QLabel* Label12; // the running time in large figures
    QLabel* Label13; // how the stopwatch is used
    QTreeWidget* ListView1;
    QPushButton* Button6;
    QPushButton* Button4;
    QLabel* Label5;  // "Mittlere Höhe (geometrisch):"
    QLabel* Label6;
    QLabel* Label7;  // "Sonnenhöhe über der Formation:"
    QLabel* Label8;
    QLabel* Label9;  // "Erwartete Zeit für den Kartenwert:"
    QLabel* Label10;
    QLabel* Label11; // the warning line
    QLabel* Label14; // the note on outliers
    QPushButton* Button2;
    QPushButton* Button7;
    QPushButton* Button3;

    // The series on show (none before the first opening).
    const App::MeasurementSeries* series() const { return series_; }

    // Names the main window as the owner before the window is mapped, so
    // that the window manager keeps it above the main window.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSeries();
    void showRunningTime();
    void updateOutlierButton(const App::SeriesView& view);
    int selectedRow() const;
    void guard(const std::function<void()>& handler);

    AppState& app_;
    QWidget* mainWindow_;
    App::SeriesStore store_;
    App::MeasurementSeries* series_ = nullptr;
    App::Stopwatch::Clock steady_;
    App::Stopwatch watch_;
    CivilClock civil_;
    Rechn::ClockReading started_; // the civil clock at the stopwatch's start
    QTimer* ticker_;
};
