// TForm2: the About box ("About...").
//
// A fixed dialog window of 240 x 310 client pixels without title-bar
// buttons: the product logo, name and version, the makers' credits, a short
// description and "OK", the only way back to the program.
//
// FormCreate runs once, when the program creates its windows: it centres the
// box over the main window and sets the observation time from the clock.
// The main window's About command centres and shows the box again over the
// disabled main window; Button1Click ("OK") hides it and enables the main
// window.
//
// The box is a window of its own (no Qt parent), so disabling the main
// window leaves it usable.
#pragma once

#include "ui/AppState.h"

#include <QWidget>

class QLabel;
class QPushButton;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    TForm2(AppState& app, QWidget* mainWindow);

    // Centres the box over the main window and sets Day, Month, Year, Hour and
    // Minute of the observation context from the system clock (MEZ).
    void FormCreate();
    // "OK": hides the box and enables the main window.
    void Button1Click();

    QLabel* Image1 = nullptr; // the logo, 220 x 90
    QLabel* Label1 = nullptr; // name and version
    QLabel* Label2 = nullptr; // credits ...
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr; // description, three lines
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr; // credit of the IAU names
    QLabel* Label8 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    // Only "OK" takes the box away (it hides it): every close request is
    // refused.
    void closeEvent(QCloseEvent* event) override;

private:
    void fitCreditFont();

    AppState& app_;
    QWidget* mainWindow_;
};
