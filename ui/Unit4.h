// TForm4: the time dialog "Beobachtungszeit".
//
// Day, month, year, hour and minute of the observation context (MEZ) in five
// flat edits. "Ok" checks the entry (month 1-12, day within its month with
// the Gregorian leap rule for every year, year 1-9999, hour 0-23, minute
// 0-59), closes and sets the observation time (everything shown follows);
// an invalid date or time shows "Das angegebene Datum oder die angegebene
// Uhrzeit ist ungültig!" and the dialog stays open. A field that is not a
// whole number ends "Ok" with "'%s' ist kein gültiger Integerwert".
#pragma once

#include "ui/AppState.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    TForm4(AppState& app, QWidget* mainWindow);

    void FormCreate();
    void Button1Click(); // "Ok"
    void Button2Click(); // "Abbrechen"

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLabel* Label6;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& app_;
    QWidget* mainWindow_;
};
