#include "installer/InstallerStyle.h"

#include "platform/ClassicLook.h"

#include <QApplication>

void ApplyInstallerStyle(QApplication& app)
{
    // The title names the application to the window system (not shown in
    // the window's caption).
    QApplication::setApplicationName(InstallerTitle);
    ApplyClassicLook(app);
}
