// TForm14: "Durchgang", the countdown to a drift timing.
//
// With the drive stopped ahead of the formation, the seconds until the
// formation crosses the field's centre in large figures, the formation's
// name and the instant (MEZ). The window stays open beside the others (the
// observer starts "Messreihe" from the main window); at the instant the
// figures show 0 and the text says that the formation is in the field's
// centre. "Schließen" or Escape close it.
#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;

class TForm14 : public QDialog {
    Q_OBJECT
public:
    explicit TForm14(QWidget* owner);

    // Counts down to crossingMjdUT (Modified Julian Date, UT).
    void start(const QString& formation, double crossingMjdUT);
    // The clock the countdown reads (MJD, UT); the system clock by default.
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    // Writes the labels for the clock's present reading.
    void tick();

    QLabel* FormationLabel = nullptr;
    QLabel* CountdownLabel = nullptr;
    QLabel* InfoLabel = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    QTimer timer_;
    std::function<double()> clock_;
    double crossing_ = 0.0;
};
