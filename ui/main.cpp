// vorla: the program entry. The data files lie in the working directory.
#include "AppStyle.h"
#include "AppState.h"
#include "Dialogs.h"
#include "MainWindowProgram.h"
#include "Unit1.h"

#include <QApplication>
#include <QIcon>

#include <filesystem>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ApplyApplicationStyle(application);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorla_icon.png")));
    // The menu entry's name: Wayland docks and task bars match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vorlanusk.Vorla"));

    QtDialogs boxes;
    AppState app;
    app.Folder = std::filesystem::current_path();
    app.Boxes = &boxes;

    VorlaProgram program(app);
    program.mainWindow().show();
    return QApplication::exec();
}
