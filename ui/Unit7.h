// TForm7: the visibility assessment ("Sichtverhältnisse").
//
// A fixed dialog window of 296 x 307 client pixels without title-bar
// buttons. For the observation context it shows a drawing of the Moon's
// phase (DrawPhase for the rounded Moon age), the phase word, the date and
// time, the Moon's azimuth and altitude and a verdict of two lines on the
// conditions for observing lunar mountains. The texts come from
// Rechn::MakeVisibilityReport.
//
// FormCreate runs when the program creates its windows (hidden) and again
// each time the main window shows the window: it centres the window over the
// main window, draws the phase afresh and rewrites every label.
// Button1Click ("Ok") hides the window and enables the main window. The
// window has no Qt parent, so disabling the main window leaves it usable.
#pragma once

#include "AppState.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

class TForm7 : public QWidget {
    Q_OBJECT

public:
    TForm7(AppState& app, QWidget* mainWindow);

    void FormCreate();
    void Button1Click();

    QGroupBox* GroupBox1 = nullptr; // "Mondphase"
    QLabel* Image1 = nullptr;       // the phase drawing, 130 x 120
    QLabel* Label4 = nullptr;       // date line
    QLabel* Label5 = nullptr;       // time line
    QLabel* Label3 = nullptr;       // phase word (blue, 13 pixels)
    QLabel* Label20 = nullptr;      // "Azimut:"
    QLabel* Label22 = nullptr;      // azimuth (blue)
    QLabel* Label21 = nullptr;      // "Höhe:"
    QLabel* Label23 = nullptr;      // altitude (blue)
    QGroupBox* GroupBox2 = nullptr; // "Beobachtungsmöglichkeiten"
    QLabel* Label1 = nullptr;       // verdict, first line (blue, 13 pixels)
    QLabel* Label2 = nullptr;       // verdict, second line
    QPushButton* Button1 = nullptr;

protected:
    // Only "Ok" takes the window away (it hides it): every close request
    // is refused.
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& app_;
    QWidget* mainWindow_;
};
