// VorlaProgram: the windows of the program, created once at start-up.
//
// Sets the application title "Vorla-Nusk", then creates TForm1 (main window), TForm2 (About box), TForm3 (place dialog),
// TForm4 (time dialog), TForm5 (Moon position), TForm6 (physical
// ephemerides), TForm7 (visibility), TForm8 (measurement series, filled
// when opened) and TForm9 (angle entry) in this order,
// running each window's FormCreate as it is created. The order matters: the
// About box sets the observation time from the clock and the place dialog
// loads the current place before the reports compute for the first time.
// Only the main window is shown (by the caller); closing it ends the program.
// While another window is shown, the main window is disabled and refuses to
// close. Each window is owned by the main window (the angle entry by the
// place dialog): the window manager keeps it above its owner.
#pragma once

#include "ui/AppState.h"

#include <QMetaObject>

#include <memory>

class QWidget;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;

class VorlaProgram {
public:
    explicit VorlaProgram(AppState& app);
    ~VorlaProgram();
    VorlaProgram(const VorlaProgram&) = delete;
    VorlaProgram& operator=(const VorlaProgram&) = delete;

    TForm1& mainWindow() const { return *Form1; }

    // Every window, in the order of creation.
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm7> Form7;
    std::unique_ptr<TForm8> Form8;
    std::unique_ptr<TForm9> Form9;

private:
    QMetaObject::Connection quitAtLastWindow_;
};
