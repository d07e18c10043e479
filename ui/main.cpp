// vorla: the program entry. The data files lie in the working directory.
#include "AppStyle.h"
#include "AppState.h"
#include "Dialogs.h"
#include "MainWindowProgram.h"
#include "TextFile.h"
#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ApplyApplicationStyle(application);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorla_icon.png")));
    // The menu entry's name: Wayland docks and task bars match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.vorlanusk.Vorla"));

    QtDialogs boxes;
    AppState app;
    // A working directory deleted meanwhile gives ".": every file operation
    // then shows its file error in a box instead of ending the program.
    app.Folder = DataFiles::WorkingFolder();
    app.Boxes = &boxes;

    VorlaProgram program(app);
    program.mainWindow().show();
    return QApplication::exec();
}
