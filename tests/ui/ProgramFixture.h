// The whole program on a data folder, for tests that walk every window:
// the catalogue of the main window's tests, the delivered IAU names for the
// search, 7 March 2004, 9:05 MEZ in Aachen, Kopernikus chosen; each window
// opened from the main window as the user opens it.
#pragma once

#include "ui/MainWindowProgram.h"
#include "ui/Unit1.h"
#include "ui/Unit10.h"
#include "ui/Unit11.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/Unit8.h"
#include "ui/Unit9.h"
#include "tests/ui/ScriptedDialogs.h"
#include "tests/ui/Unit1Fixture.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace ProgramFixture {

using namespace Unit1Fixture;

struct Window {
    const char* Name;
    std::function<QWidget*()> Open; // opens it as the user does; returns it
};

// The program on a data folder, Kopernikus chosen.
struct Program {
    QTemporaryDir folder;
    ScriptedDialogs boxes;
    AppState app;
    std::unique_ptr<VorlaProgram> program;

    Program()
    {
        WriteFile(path("objects.dat"), CatalogueBytes());
        WriteFile(path("vorla.ini"), SettingsBytes("Art"));
        WriteFile(path("places.dat"), PlacesBytes());
        QFile::copy(QStringLiteral(VORLA_ASSETS_DIR "/iaunames.dat"), path("iaunames.dat"));
        app.Folder = std::filesystem::path(folder.path().toStdString());
        app.Boxes = &boxes;
        app.Observation.SetContext(TestContexts::Aachen(7, 3, 2004, 9, 5));
        program = std::make_unique<VorlaProgram>(app);
        app.Observation.SetContext(TestContexts::Aachen(7, 3, 2004, 9, 5));
        main().show();
        if (!QTest::qWaitForWindowExposed(&main()))
            qFatal("main window not exposed");
        main().ComboBox1->lineEdit()->setText(QStringLiteral("Kopernikus"));
        main().ComboBox1Change();
    }

    TForm1& main() const { return program->mainWindow(); }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // Every window of the program, each opened from the main window.
    std::vector<Window> windows()
    {
        TForm1& m = main();
        const auto opened = [&m](void (TForm1::*handler)(), std::function<QWidget*()> window) {
            return [&m, handler, window] {
                (m.*handler)();
                return window();
            };
        };
        VorlaProgram& p = *program;
        return {
            {"Hauptfenster", [&m] { return static_cast<QWidget*>(&m); }},
            {"About", opened(&TForm1::About1Click, [&p] { return static_cast<QWidget*>(p.Form2.get()); })},
            {"Beobachtungsort", opened(&TForm1::Beobachtungsortauswhlen1Click, [&p] { return static_cast<QWidget*>(p.Form3.get()); })},
            {"Beobachtungszeit", opened(&TForm1::DatumundUhrzeitfestlegen1Click, [&p] { return static_cast<QWidget*>(p.Form4.get()); })},
            {"Mondposition", opened(&TForm1::Mondposition2Click, [&p] { return static_cast<QWidget*>(p.Form5.get()); })},
            {"Physische Ephemeriden", opened(&TForm1::PhysEphemeriden1Click, [&p] { return static_cast<QWidget*>(p.Form6.get()); })},
            {"Sichtverhältnisse", opened(&TForm1::Sichtverhltnisseeinschtzen1Click, [&p] { return static_cast<QWidget*>(p.Form7.get()); })},
            {"Messreihe", opened(&TForm1::Messreihe1Click, [&p] { return static_cast<QWidget*>(p.Form8.get()); })},
            {"Winkeleingabe", [&p] { p.Form9->show(); return static_cast<QWidget*>(p.Form9.get()); }},
            {"Beobachtungsplaner", opened(&TForm1::Beobachtungsplaner1Click, [&m] { return static_cast<QWidget*>(m.plannerWindow()); })},
            {"Formation suchen", opened(&TForm1::Formationsuchen1Click, [&m] { return static_cast<QWidget*>(m.searchWindow()); })},
        };
    }

    void close(QWidget* window)
    {
        if (window != &main()) {
            window->hide();
            main().setEnabled(true);
        }
    }
};

} // namespace ProgramFixture
