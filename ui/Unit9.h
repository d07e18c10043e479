// TForm9: the angle entry, "Breitengrad:" or "Längengrad:" as degrees,
// minutes and seconds.
//
// Created once at start-up and centred on the screen; the place dialog
// (TForm3) asks for one angle at a time: it disables itself, shows this
// window, sets the caption, Label1 and maybe the three edits, then calls
// WaitUntilHidden(), a nested event loop that ends when this window is hidden
// ("OK", "Abbrechen" or the title bar's close button).
//
// The result lands in EnteredLatitude (asked with "Breitengrad:") or in
// EnteredLongitude (any other label); empty means no angle was entered.
//
// "OK": the degrees text exactly as typed; with minutes the sum
//   degrees ± minutes/60, with seconds ± seconds/3600, each step written back
//   as German float text (Rechn::FloatToText). Minutes and seconds count in
//   the direction of the degrees; degrees typed with a leading "-" count as
//   negative even when their value is 0 ("-0", 30, 0 is -0,5). Minutes and
//   seconds are whole numbers of any size ("75" minutes add 1,25 degrees).
//   A bad number ends the OK with the conversion error and the window stays
//   open with its contents.
#pragma once

#include "ui/AppState.h"

#include <QString>
#include <QWidget>

#include <optional>

class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm9 : public QWidget {
    Q_OBJECT
public:
    explicit TForm9(AppState& app);

    // Centres the window on the screen (done once at start-up).
    void FormCreate();

    void Button1Click(); // "OK"
    void Button2Click(); // "Abbrechen"

    // Runs the nested event loop until the window is hidden; returns at once
    // when it is not shown.
    void WaitUntilHidden();

    // Degrees, minutes and seconds as shown in the three edits.
    struct Parts {
        QString Degrees, Minutes, Seconds;
    };
    // One request: Present, then wait until the window is hidden again.
    void Ask(const QString& caption, const QString& label, const std::optional<Parts>& parts);
    // Shows the window with the focus in Edit1, sets the caption and Label1,
    // fills the edits when parts are given; the result will land in
    // EnteredLatitude when label is "Breitengrad:", else in EnteredLongitude.
    void Present(const QString& caption, const QString& label, const std::optional<Parts>& parts);

    // Empties the three edits.
    void ClearEdits();

    QString EnteredLatitude;
    QString EnteredLongitude;

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QLineEdit* Edit3;
    QLabel* Label4;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString& Result();

    AppState& app_;
    QEventLoop* wait_ = nullptr;
    bool askingLatitude_ = true;
};
