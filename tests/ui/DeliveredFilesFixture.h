// The delivered data files in a scratch folder and a main window on them,
// for the windows that work on the whole catalogue and the IAU names
// ("Formation suchen", "Fotomessung").
//
//   DeliveredFilesFixture f(VORLA_ASSETS_DIR, {"sample_moon.fits"});
//   f.main->Formationsuchen1Click();
#pragma once

#include "tests/ui/ScriptedDialogs.h"
#include "ui/AppState.h"
#include "ui/Unit1.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

struct DeliveredFilesFixture {
    QTemporaryDir dir;
    ScriptedDialogs boxes;
    AppState app;
    std::unique_ptr<TForm1> main;

    // assets: the folder of the delivered files; extra: more of its files
    // to copy beside the four data files.
    explicit DeliveredFilesFixture(const QString& assets, std::initializer_list<const char*> extra = {})
    {
        for (const char* name : {"objects.dat", "places.dat", "vorla.ini", "iaunames.dat"})
            copy(assets, name);
        for (const char* name : extra)
            copy(assets, name);
        app.Folder = QFile::encodeName(dir.path()).toStdString();
        app.Boxes = &boxes;
        main = std::make_unique<TForm1>(app);
        main->FormCreate();
        main->show();
    }

private:
    void copy(const QString& assets, const char* name)
    {
        QFile::copy(assets + QLatin1Char('/') + QLatin1String(name), dir.filePath(QLatin1String(name)));
    }
};
