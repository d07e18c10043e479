/*
 * Builds the installer window and runs an installation from it. The constructor sets up the
 * fixed-size form, its fonts and colours and the two button connections, then calls FormCreate.
 * FormCreate records the current directory as SourceDir, centres the window and shows the default
 * target. Button1Click replaces TargetBase from the folder dialog. Button2Click runs the
 * Installer::Installation steps in order, shows each one in the status line, rolls back on
 * failure, and reports through Dialogs before it closes the window.
 */
#include "installer/InstallerUnit1.h"

#include "platform/Dialogs.h"
#include "installer/Installation.h"
#include "ui_InstallerUnit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

namespace {

// The two helpers convert a path both ways through Qt's file-name encoding, so the std::filesystem
// side and the displayed text use the same bytes.
std::filesystem::path LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString DisplayPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// Only the WindowText role changes; every other role of the widget's palette stays as it was.
void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

} // namespace

// CustomizeWindowHint drops the default decorations, so the window keeps title, system menu,
// minimize and close buttons but gets no maximize button, which suits the fixed size.
TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm1>()), dialogs_(dialogs)
{
    ui->setupUi(this);
    setFixedSize(401, 401);
    setWindowIcon(QIcon(QStringLiteral(":/vorla.png")));
    ui->Image1->setPixmap(QPixmap(QStringLiteral(":/installer_background.png")));

    QFont heading = font();
    heading.setPixelSize(16);
    heading.setBold(true);
    ui->Label1->setFont(heading);
    SetTextColour(ui->Label1, Qt::blue);
    // adjustSize runs after the font change so the label grows to fit the larger, bold heading.
    ui->Label1->adjustSize();

    SetTextColour(ui->Label2, Qt::blue);
    ui->Label2->adjustSize();

    QFont status = font();
    status.setBold(true);
    ui->Label3->setFont(status);
    ui->Label3->adjustSize();

    QFont start(QStringLiteral("Liberation Sans"));
    start.setPixelSize(19);
    start.setBold(true);
    start.setItalic(true);
    ui->Button2->setFont(start);

    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

    // FormCreate comes last because it writes Panel1, which exists only after setupUi.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    SourceDir = QDir::currentPath();

    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // The window is centred on the primary screen; with a 1920 x 1080 screen at 0,0, it moves
        // to 759, 339.
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    TargetBase = DisplayPath(Installer::DefaultTargetBase());
    ShowTargetFolder();
}

void TForm1::Button1Click()
{
    // An empty result means the user cancelled, and the previous TargetBase stays.
    const QString chosen = dialogs_.chooseFolder(this, TargetBase);
    if (chosen.isEmpty())
        return;
    TargetBase = chosen;
    ShowTargetFolder();
}

void TForm1::Button2Click()
{
    // Disabled before the pending events run, so that a second click
    // waiting among them cannot start a second installation.
    setEnabled(false);
    ShowStatus(QStringLiteral("Status: Kopiere Dateien..."));

    QFile iconFile(QStringLiteral(":/vorla.png"));
    // If the icon resource cannot be read, the installation gets an empty icon rather than
    // failing.
    const QByteArray icon = iconFile.open(QIODevice::ReadOnly) ? iconFile.readAll() : QByteArray();
    Installer::Installation run(LocalPath(SourceDir), LocalPath(TargetBase), icon.toStdString());

    // && stops at the first failing step; the shortcut is written only after the copy has
    // succeeded and only when the box is checked.
    bool done = run.CreateInstallFolder() && run.CopyPayload();
    if (done && ui->CheckBox1->isChecked()) {
        ShowStatus(QStringLiteral("Status: Verknüpfung..."));
        done = run.WriteShortcut(Installer::ApplicationsFolder());
    }
    if (!done) {
        // Nothing of a failed run stays behind; a refused folder that
        // existed before is not touched.
        run.Rollback();
        return EndWithError(QString::fromStdString(run.ErrorMessage()));
    }

    ShowStatus(QStringLiteral("Status: Fertig"));
    // The window is enabled again before the box, as in EndWithError, so that the message can be
    // answered.
    setEnabled(true);
    dialogs_.message(this, InstallerCaption,
                     QStringLiteral("Die Installation von Vorla-Nusk wurde erfolgreich abgeschlossen."),
                     Dialogs::Icon::Information);
    close();
}

void TForm1::ShowTargetFolder()
{
    // Panel1 shows the full install folder derived from TargetBase, not the base itself.
    ui->Panel1->setText(DisplayPath(Installer::InstallFolder(LocalPath(TargetBase))));
}

void TForm1::ShowStatus(const QString& text)
{
    ui->Label3->setText(text);
    ui->Label3->adjustSize();
    ui->Label3->repaint();
    // processEvents lets the new status line paint before the next blocking step; clicks queued
    // meanwhile reach a disabled window.
    QCoreApplication::processEvents();
}

void TForm1::EndWithError(const QString& message)
{
    // A box over a disabled window could not be answered.
    setEnabled(true);
    dialogs_.message(this, InstallerCaption, message, Dialogs::Icon::Error);
    close();
}
