// vorla_screenshots_installer: the picture of the installer's window for the
// user manual (installer.png), taken from the real window.
//
//   vorla_screenshots_installer <output folder>
//
// The window proposes <home>/Vorla-Nusk as install folder; the tool sets the
// home folder to /home/anna, the example of the manual, before the window
// is made. Nothing is installed. Run it on the offscreen platform.
#include "platform/Dialogs.h"
#include "installer/InstallerStyle.h"
#include "installer/InstallerUnit1.h"
#include "tools/screenshots/WindowPicture.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <stdexcept>

namespace {

// The picture is taken before anything is clicked; a box would be a fault.
class NoInstallerBoxes : public Dialogs {
public:
    Answer message(QWidget*, const QString& caption, const QString& text, Icon, Buttons) override
    {
        throw std::runtime_error(QStringLiteral("unexpected box \"%1\": %2").arg(caption, text).toStdString());
    }
    QString inputBox(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        throw std::runtime_error(QStringLiteral("unexpected input box \"%1\"").arg(caption).toStdString());
    }
    QString chooseFolder(QWidget*, const QString&) override
    {
        throw std::runtime_error("unexpected folder dialog");
    }
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("HOME", QByteArrayLiteral("/home/anna"));
    QApplication application(argc, argv);
    ApplyInstallerStyle(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: vorla_screenshots_installer <output folder>\n", stderr);
        return 2;
    }
    try {
        NoInstallerBoxes boxes;
        TForm1 window(boxes);
        window.show();
        Screenshots::SaveWindowPicture(window, arguments.at(1), QStringLiteral("installer"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vorla_screenshots_installer: %s\n", error.what());
        return 1;
    }
    return 0;
}
