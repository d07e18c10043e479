// TForm3: the place dialog "Beobachtungsort".
//
// Lists the places of places.dat (sorted without regard to case), shows the
// current or the selected place in the lower frame and makes it current with
// "Ok" (the observation's place and vorla.ini). "neuer Ort", "bearbeite Auswahl"
// and "entferne Auswahl" change the catalogue; the coordinates are asked for
// with the angle entry TForm9, one angle at a time.
//
// LatitudeText and LongitudeText are the coordinate texts of the place in the
// lower frame, Windows-1252 bytes exactly as in vorla.ini or places.dat: they
// go into vorla.ini character for character, never reformatted.
//
// FormCreate (Load) runs at start-up, when the main window opens the dialog,
// on "Abbrechen" and after each catalogue change: it centres the window over
// the main window and makes the place of vorla.ini the observation's place.
#pragma once

#include "ui/AppState.h"
#include "data/Settings.h"

#include <QString>
#include <QWidget>


class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TForm9;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    TForm3(AppState& app, QWidget* mainWindow);

    void setAngleEntry(TForm9* entry);

    void FormCreate();   // Load
    void ListBox1Click(); // Select
    void Button1Click(); // "Ok": Accept
    void Button2Click(); // "Abbrechen": Cancel
    void Button3Click(); // "entferne Auswahl"
    void Button4Click(); // "bearbeite Auswahl"
    void Button5Click(); // "neuer Ort"

    const DataFiles::PlaceTexts& CoordinateTexts() const { return texts_; }

    QListWidget* ListBox1;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load();
    // Asks for one angle with the entry dialog until it is in range or not
    // given; prefill, when not empty, is written into the edits before every
    // request. Leaves the result in the entry's EnteredLatitude or
    // EnteredLongitude.
    void AskAngle(const QString& caption, const QString& label, double limit, const QString& rangeMessage,
                  const std::string& prefill);
    void EmptyEntryEdits();

    AppState& app_;
    QWidget* mainWindow_;
    TForm9* entry_ = nullptr;
    QString placeName_;           // the place in the lower frame
    DataFiles::PlaceTexts texts_; // LatitudeText, LongitudeText
    bool chosen_ = false;         // a place was chosen since the last Load
};
