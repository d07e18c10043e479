/*
 * Shows the boxes with Qt widgets. message maps Icon and Buttons onto a modal QMessageBox.
 * inputBox runs a QInputDialog with the button texts "OK" and "Abbrechen". chooseFolder opens the
 * platform's folder dialog.
 */
#include "platform/Dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

Dialogs::Answer QtDialogs::message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                                   Buttons buttons)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Only the Yes button maps to Answer::Yes, so closing the box without choosing answers No.
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    // An OK box answers Ok however it was closed.
    return Answer::Ok;
}

QString QtDialogs::inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                            const QString& defaultText)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Cancelling or closing the dialog returns defaultText unchanged.
    if (dialog.exec() != QDialog::Accepted)
        return defaultText;
    return dialog.textValue();
}

QString QtDialogs::chooseFolder(QWidget* parent, const QString& startFolder)
{
    // ShowDirsOnly hides files; cancelling returns an empty string.
    return QFileDialog::getExistingDirectory(parent, QString(), startFolder, QFileDialog::ShowDirsOnly);
}
