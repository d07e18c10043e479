// TForm6: the physical ephemerides report ("Physische Ephemeriden").
//
// A report window (see ReportWindow: 296 x 307 pixels, "Ok" the only way
// back). For the observation context it shows the date, time and place, the
// librations in latitude and longitude (the selenographic latitude and
// longitude of the apparent centre of the disc), the Sun's selenographic
// latitude, the longitude of the terminator and the position angle of the
// Moon's axis. The texts come from App::MakePhysicalEphemeridesReport.
//
// FormCreate runs when the program creates its windows (hidden) and again
// each time the main window shows the report: it centres the window over the
// main window and fills every value label afresh.
#pragma once

#include "ui/ReportWindow.h"

class QLabel;

class TForm6 : public ReportWindow {
    Q_OBJECT

public:
    TForm6(AppState& app, QWidget* mainWindow);

    void FormCreate();

protected:
    void showReport() override;

public:
    // Heading lines: date and time, place, the place's coordinates.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    // Captions of two lines each (bold).
    QLabel* Label4 = nullptr;  // "Breite der scheinbaren"
    QLabel* Label16 = nullptr; // "Mondmitte  B:"
    QLabel* Label5 = nullptr;  // "Länge der scheinbaren:"
    QLabel* Label17 = nullptr; // "Mondmitte  L:"
    QLabel* Label7 = nullptr;  // "Selenographische Breite"
    QLabel* Label19 = nullptr; // "der Sonne  Bs:"
    QLabel* Label6 = nullptr;  // "Lage der Lichtgrenze"
    QLabel* Label18 = nullptr; // "(Terminator)  Lgr/Ls:"
    QLabel* Label8 = nullptr;  // "Positionswinkel der"
    QLabel* Label20 = nullptr; // "Mondachse    /P:"
    QLabel* Label22 = nullptr; // theta, in the gap of Label20
    // Values (blue).
    QLabel* Label10 = nullptr; // libration in latitude
    QLabel* Label11 = nullptr; // libration in longitude
    QLabel* Label13 = nullptr; // the Sun's selenographic latitude
    QLabel* Label12 = nullptr; // longitude of the terminator
    QLabel* Label14 = nullptr; // position angle of the axis
};
