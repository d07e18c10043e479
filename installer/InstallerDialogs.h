// InstallerDialogs: the installer's message boxes and its folder dialog.
//
// The window asks through this interface, so that tests answer from a
// script without a display. QtInstallerDialogs shows the real boxes (one
// "OK" button) and the platform's folder dialog.
#pragma once

#include <QString>

class QWidget;

class InstallerDialogs {
public:
    enum class Icon { Information, Error };

    virtual ~InstallerDialogs() = default;

    // A message box with an OK button.
    virtual void message(QWidget* parent, const QString& caption, const QString& text, Icon icon) = 0;

    // The folder dialog opened at startFolder: the chosen folder, or an empty
    // text when the user cancels.
    virtual QString chooseFolder(QWidget* parent, const QString& startFolder) = 0;
};

class QtInstallerDialogs : public InstallerDialogs {
public:
    void message(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    QString chooseFolder(QWidget* parent, const QString& startFolder) override;
};
