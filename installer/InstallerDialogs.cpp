/*
 * Implements InstallerDialogs with real Qt widgets: a modal box that has only an OK button, and
 * the platform's folder dialog.
 */
#include "InstallerDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

void QtInstallerDialogs::message(QWidget* parent, const QString& caption, const QString& text, Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    // Every icon other than Error is shown as Information.
    box.setIcon(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtInstallerDialogs::chooseFolder(QWidget* parent, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parent, QString(), startFolder, QFileDialog::ShowDirsOnly);
}
