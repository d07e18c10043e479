// TForm5: the Moon position report ("Mondposition").
//
// A report window (see ReportWindow: 296 x 307 pixels, "Ok" the only way
// back). For the observation context it shows the date, time and place, the
// Julian date, the Moon's right ascension and declination, its ecliptic
// latitude and longitude, its distance in Earth radii and its azimuth and
// altitude. The texts come from App::MakeMoonPositionReport.
//
// FormCreate runs when the program creates its windows (hidden) and again
// each time the main window shows the report: it centres the window over the
// main window and fills every value label afresh.
#pragma once

#include "ui/ReportWindow.h"

class QLabel;

class TForm5 : public ReportWindow {
    Q_OBJECT

public:
    TForm5(AppState& app, QWidget* mainWindow);

    void FormCreate();

protected:
    void showReport() override;

public:
    // Heading lines: date and time, place, the place's coordinates.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    // Captions (bold).
    QLabel* Label4 = nullptr;  // "Julianisches Datum  JD:"
    QLabel* Label5 = nullptr;  // "Rektaszension    :"
    QLabel* Label6 = nullptr;  // "Deklination    :"
    QLabel* Label7 = nullptr;  // "eklipt. Breite    :"
    QLabel* Label8 = nullptr;  // "eklipt. Länge    :"
    QLabel* Label9 = nullptr;  // "Entfernung:"
    QLabel* Label20 = nullptr; // "Azimut  a:"
    QLabel* Label21 = nullptr; // "Höhe üb. Horizont  h:"
    // The Greek letters in the gaps of Label5 to Label8.
    QLabel* Label16 = nullptr; // alpha
    QLabel* Label17 = nullptr; // delta
    QLabel* Label18 = nullptr; // beta
    QLabel* Label19 = nullptr; // lambda
    // Values (blue).
    QLabel* Label10 = nullptr; // Julian date
    QLabel* Label11 = nullptr; // right ascension
    QLabel* Label12 = nullptr; // declination
    QLabel* Label13 = nullptr; // ecliptic latitude
    QLabel* Label14 = nullptr; // ecliptic longitude
    QLabel* Label15 = nullptr; // distance
    QLabel* Label22 = nullptr; // azimuth
    QLabel* Label23 = nullptr; // altitude
};
