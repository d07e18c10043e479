// ReportWindow: what the report windows TForm5 (Moon position), TForm6
// (physical ephemerides) and TForm7 (visibility) have in common.
//
// A fixed dialog window of 296 x 307 client pixels without title-bar
// buttons. It has no Qt parent, so disabling the main window leaves it
// usable; the window manager keeps it above the main window, its owner. Button1 ("Ok", hint "Zurück zum Programm") is the only way back:
// Button1Click hides the window and enables the main window; every request
// to close the window (Alt+F4 and the like) is refused.
//
// The windows build their own labels and fill them in their FormCreate,
// which starts by centring the window over the main window. A shown report
// follows every change of the observation's place and time.
#pragma once

#include "ui/AppState.h"

#include <QWidget>

#include <string>

class QFont;
class QLabel;
class QPushButton;

class ReportWindow : public QWidget {
    Q_OBJECT

public:
    ~ReportWindow() override;

    // "Ok": hides the window and enables the main window.
    void Button1Click();

    QPushButton* Button1 = nullptr;

protected:
    static constexpr int ClientWidth = 296;
    static constexpr int ClientHeight = 307;

    // A window named objectName with the given title, 296 x 307, fixed.
    ReportWindow(AppState& app, QWidget* mainWindow, const char* objectName, const QString& title);

    // Adds Button1, "Ok" at (88, top), 121 x 25, which Return presses while
    // it has the focus. The windows add it after their other widgets.
    QPushButton* addOkButton(int top);

    // Moves the window to its place centred over the main window.
    void centreOverMainWindow();

    // The observation context the report is written for.
    const Rechn::ObservationContext& context() const { return app_.Observation.Context(); }

    // Fills every value label for context().
    virtual void showReport() = 0;

    // A heading line at (16, top) in the window's font.
    QLabel* addHeadingLine(const char* name, int top);
    // Writes a heading line; its font shrinks rather than let the text run
    // past the window's right edge.
    void showHeading(QLabel* label, const std::string& text) const;

    // Writes text (UTF-8) into label and sizes the label to it.
    static void showText(QLabel* label, const std::string& text);
    // Writes text (UTF-8) into label, starting from baseFont and shrinking
    // the font while the text would reach past rightEdge (parent's pixels).
    static void showFitted(QLabel* label, const std::string& text, const QFont& baseFont, int rightEdge);

    void closeEvent(QCloseEvent* event) override;

private:
    AppState& app_;
    QWidget* mainWindow_;
    int observationToken_ = 0;
};
