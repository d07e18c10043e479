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

#include "ui/Colours.h"

#include <optional>

#include "ui/AppState.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;

// Helpers shared by the About box and the report windows.

// Sizes label to its text; while the text would reach past rightEdge (in
// the parent's pixels), its font shrinks by a pixel, down to smallestPixelSize.
// The label keeps its position. baseFont is the font the label starts from.
void FitLabelText(QLabel& label, const QFont& baseFont, int rightEdge, int smallestPixelSize = 7);

// A plain-text label named name at (left, top), sized to its text.
QLabel* AddFixedLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                      const QFont& font,
                      std::optional<Colours::Role> colour = std::nullopt);

// A symbol (a Greek letter) set into the gap of a caption: caption's text
// holds a run of blanks after the word before; the symbol's label is centred
// horizontally in that run, at the given top. Blanks narrower than the
// symbol are widened (the caption's word spacing) so that it touches neither word.
QLabel* AddSymbolInGap(QWidget* parent, const char* name, QLabel& caption, const QString& wordBefore,
                       const QString& symbol, int top, const QFont& font);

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
