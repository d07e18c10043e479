// Vorla_Nusk_Installer: copies the program, its data files and the manual
// from the current directory into <chosen folder>/Vorla-Nusk and adds the
// program to the user's application menu.
#include "platform/Dialogs.h"
#include "installer/InstallerStyle.h"
#include "installer/InstallerUnit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ApplyInstallerStyle(app);

    QtDialogs dialogs;
    TForm1 form(dialogs);
    form.show();
    return app.exec();
}
