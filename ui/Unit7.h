// TForm7: the visibility assessment ("Sichtverhältnisse").
//
// A report window (see ReportWindow: 296 x 307 pixels, "Ok" the only way
// back). For the observation context it shows a drawing of the Moon's
// phase (DrawPhase for the rounded Moon age), the phase word, the date and
// time, the Moon's azimuth and altitude and a verdict of two lines on the
// conditions for observing lunar mountains. The texts come from
// App::MakeVisibilityReport.
//
// FormCreate runs when the program creates its windows (hidden) and again
// each time the main window shows the window: it centres the window over the
// main window, draws the phase afresh and rewrites every label.
#pragma once

#include "ui/ReportWindow.h"

class QGroupBox;
class QLabel;

class TForm7 : public ReportWindow {
    Q_OBJECT

public:
    TForm7(AppState& app, QWidget* mainWindow);

    void FormCreate();

protected:
    void showReport() override;

public:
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
};
