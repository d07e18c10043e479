// Dialogs: the message boxes, the text input box and the folder dialog of the
// program and the installer.
//
// Every window asks through this interface, so that tests answer the boxes
// from a script without a display. QtDialogs shows the real Qt boxes
// (German buttons "OK", "Abbrechen", "&Ja", "&Nein").
#pragma once

#include <QString>

class QWidget;

class Dialogs {
public:
    enum class Icon { Information, Exclamation, Error };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    virtual ~Dialogs() = default;

    // A message box; returns the button the user chose (No when closed).
    virtual Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                           Buttons buttons = Buttons::Ok) = 0;

    // A text input box with "OK" and "Abbrechen": the typed text, or
    // defaultText when the user cancels.
    virtual QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    // The folder dialog opened at startFolder: the chosen folder, or an empty
    // text when the user cancels.
    virtual QString chooseFolder(QWidget* parent, const QString& startFolder) = 0;
};

// The real boxes.
class QtDialogs : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons) override;
    QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    QString chooseFolder(QWidget* parent, const QString& startFolder) override;
};
