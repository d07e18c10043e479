// TForm1: the installer's window.
//
// A 401 x 401 background picture with the install folder, "Browse...", the
// shortcut check box, the status line and "Start >>>". FormCreate records
// the source folder (the current directory) and offers the home folder as
// the base; "Start >>>" installs through Installer::Installation, reports
// and closes the window. Every box goes through Dialogs (platform/).
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}

class Dialogs;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate();
    void Button1Click();
    void Button2Click();

    // The folder the payload files are taken from.
    QString SourceDir;
    // The chosen base folder; the install folder is TargetBase/Vorla-Nusk.
    QString TargetBase;

private:
    void ShowTargetFolder();
    void ShowStatus(const QString& text);
    void EndWithError(const QString& message);

    std::unique_ptr<Ui::TForm1> ui;
    Dialogs& dialogs_;
};

inline const QString InstallerCaption = QStringLiteral("Installer");
