// TForm11: the window "Formation suchen".
//
// Searches the IAU names (iaunames.dat) while the user types: part of a name,
// case and accents ignored ("rumker" finds "Rümker"). The matches are listed
// with their German type, diameter and coordinates; the one selected is
// marked on the main window's map with the selection marker. "Übernehmen"
// adds it to objects.dat as an own formation (the record the definition mode
// writes), closes the window, reloads the formation list and selects it; a
// name that objects.dat already holds is selected instead. "Schließen" closes
// the window. The search and the record are App::SearchIauNames and
// App::Adopt; this window only shows them.
//
// Opened like the other windows over the disabled main window (menu
// "Datei", "Formation suchen...", Ctrl+F); owned by the main window, which
// it names as its transient parent.
#pragma once

#include "ui/AppState.h"
#include "data/IauNames.h"

#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TForm1;

class TForm11 : public QWidget {
    Q_OBJECT
public:
    TForm11(AppState& app, TForm1* mainWindow);

    void FormCreate();
    void Edit1Change();     // the search text changed
    void ListView1Change(); // another match selected
    void Button1Click();    // "Übernehmen"
    void Button2Click();    // "Schließen"

    // The matches in the order of the list.
    const std::vector<DataFiles::IauName>& matches() const { return matches_; }

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void closeWindow();

    AppState& app_;
    TForm1* mainWindow_;
    std::vector<DataFiles::IauName> matches_;
};
