// vorla: the program entry. The data files lie in the working directory.
#include "ui/AppStyle.h"
#include "ui/AppState.h"
#include "ui/LockWait.h"
#include "platform/Dialogs.h"
#include "ui/MainWindowProgram.h"
#include "data/TextFile.h"
#include "ui/Unit1.h"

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
    // Another window changing the data files is waited for with a box to cancel.
    const LockWait lockWait;

    VorlaProgram program(app);
    program.mainWindow().show();
    return QApplication::exec();
}
