// A data folder for main-window tests, written byte for byte by the test
// (Windows-1252, CR LF), and a main window on it with scripted boxes.
//
// Map of the fixture catalogue (frames in map pixels, file order):
//
//   #  Name             frame L R T B        Kind  lat     lon      height
//   1  Kopernikus       150 190 120 160      1     9,62    -20,08   3760
//   2  Eratosthenes     180 210 150 180      1     14,47   -11,32   3600
//   3  Mare Imbrium     100 200  60 120      0     32,8    -15,6    ""
//   4  Mons Rümker       60  80  90 110      1     40,8    -58,1    1300 m
//   5  albategnius      230 250 230 250      1     -11,7   4,3      1000
//   6  Umgekehrt        300 280 300 320      0     -20     30       ""
//   7  Mein Fleck       320 340 180 200      2     ""      ""       ""
//   8  Kopernikus       260 270 260 270      2     -10,5   20       500
//   9  Punktfehler      100 110 300 310      1     9.62    -20,08   100
//
// Frames 1 and 2 overlap in 180..190 x 150..160. Record 6 has Left > Right.
// Record 8 is a user formation named like record 1. Record 9 has a point
// as decimal separator.
#pragma once

#include "ui/AppState.h"
#include "tests/ui/ScriptedDialogs.h"
#include "tests/common/TestContexts.h"
#include "ui/Unit1.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <memory>

namespace Unit1Fixture {

struct Record {
    int left, right, top, bottom;
    const char* name; // UTF-8
    const char* latitude;
    const char* longitude;
    const char* height;
    const char* line1;
    const char* line2;
    const char* line3;
    char kind;
};

inline const Record Catalogue[] = {
    {150, 190, 120, 160, "Kopernikus", "9,62", "-20,08", "3760", "Krater, Ø 93 km", "Zentralberge", "Strahlensystem", '1'},
    {180, 210, 150, 180, "Eratosthenes", "14,47", "-11,32", "3600", "Krater, Ø 58 km", "", "", '1'},
    {100, 200, 60, 120, "Mare Imbrium", "32,8", "-15,6", "", "Mare", "", "", '0'},
    {60, 80, 90, 110, "Mons Rümker", "40,8", "-58,1", "1300 m", "Vulkanischer Dom", "", "", '1'},
    {230, 250, 230, 250, "albategnius", "-11,7", "4,3", "1000", "Krater", "", "", '1'},
    {300, 280, 300, 320, "Umgekehrt", "-20", "30", "", "Rahmen verkehrt", "", "", '0'},
    {320, 340, 180, 200, "Mein Fleck", "", "", "", "selbst", "", "", '2'},
    {260, 270, 260, 270, "Kopernikus", "-10,5", "20", "500", "eigener", "", "", '2'},
    {100, 110, 300, 310, "Punktfehler", "9.62", "-20,08", "100", "", "", "", '1'},
};

// UTF-8 text -> Windows-1252 bytes (Latin-1 covers every text used here).
inline QByteArray Ansi(const char* utf8) { return QString::fromUtf8(utf8).toLatin1(); }

inline QByteArray RecordBytes(const Record& r)
{
    QByteArray b;
    for (const QByteArray& line :
         {QByteArray::number(r.left), QByteArray::number(r.right), QByteArray::number(r.top),
          QByteArray::number(r.bottom), Ansi(r.name), Ansi(r.latitude), Ansi(r.longitude), Ansi(r.height),
          Ansi(r.line1), Ansi(r.line2), Ansi(r.line3), QByteArray(1, r.kind)})
        b += line + "\r\n";
    return b;
}

inline QByteArray CatalogueBytes()
{
    QByteArray b;
    for (const Record& r : Catalogue)
        b += RecordBytes(r);
    return b;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The settings file: list order line, then the current place.
inline QByteArray SettingsBytes(const QByteArray& sortLine)
{
    return sortLine + "\r\nAachen\r\n50,7741\r\n6,0833\r\n";
}

inline QByteArray PlacesBytes() { return "Aachen\r\n50,7741\r\n6,0833\r\nSonneberg\r\n50,3597\r\n11,1667\r\n"; }

// Mouse input as the window system delivers it: to the widget under the
// point, or, while a button is held, to the widget that took the press.
inline QPoint InWindow(QWidget* w, QPoint local)
{
    return w->window()->windowHandle()->mapFromGlobal(w->mapToGlobal(local));
}
inline void MouseMove(QWidget* over, QPoint local)
{
    // A move to the point the mouse is already at is dropped as no change;
    // a window made anew by the next test lies at the same place.
    static QPoint last(-1000, -1000);
    QWindow* window = over->window()->windowHandle();
    const QPoint global = over->mapToGlobal(local);
    if (global == last)
        QTest::mouseMove(window, QPoint(-1, -1));
    QTest::mouseMove(window, InWindow(over, local));
    last = global;
}
inline void MousePress(QWidget* over, QPoint local)
{
    QTest::mousePress(over->window()->windowHandle(), Qt::LeftButton, {}, InWindow(over, local));
}
inline void MouseRelease(QWidget* over, QPoint local)
{
    QTest::mouseRelease(over->window()->windowHandle(), Qt::LeftButton, {}, InWindow(over, local));
}
inline void MouseClick(QWidget* over, QPoint local)
{
    QTest::mouseClick(over->window()->windowHandle(), Qt::LeftButton, {}, InWindow(over, local));
}

// A fresh folder and a main window on it (created, FormCreate run, shown
// and exposed).
struct MainWindowOnFolder {
    QTemporaryDir folder;
    ScriptedDialogs boxes;
    AppState app;
    std::unique_ptr<TForm1> form;

    explicit MainWindowOnFolder(const QByteArray& sortLine = "Art", const QByteArray& catalogue = CatalogueBytes())
    {
        WriteFile(path("objects.dat"), catalogue);
        WriteFile(path("vorla.ini"), SettingsBytes(sortLine));
        WriteFile(path("places.dat"), PlacesBytes());
        app.Folder = std::filesystem::path(folder.path().toStdString());
        app.Boxes = &boxes;
        // 7 March 2004, 9:05 MEZ in Aachen.
        app.Observation.SetContext(TestContexts::Aachen(7, 3, 2004, 9, 5));
        form = std::make_unique<TForm1>(app);
        form->FormCreate();
        form->show();
        // Mouse moves reach only an exposed window.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("main window not exposed");
    }

    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    QByteArray objects() const { return ReadFile(path("objects.dat")); }
};

} // namespace Unit1Fixture
