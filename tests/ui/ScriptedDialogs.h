// ScriptedDialogs: a fake of the Dialogs interface for window tests.
//
// Message boxes and input boxes are answered from two queues that the test
// fills beforehand; every box shown is recorded (kind, caption, text, icon,
// buttons, and for input boxes the prompt's default text). When a queue is
// empty, a message box answers Ok (Yes/No boxes: No) and an input box
// answers its default text, as if the user had closed it. The program asks
// for no folder: a folder dialog is recorded (its start folder as text) and
// cancelled.
//
//   ScriptedDialogs boxes;
//   boxes.messageAnswers.push_back(Dialogs::Answer::Yes);
//   boxes.inputAnswers.push_back(QStringLiteral("Aachen"));
//   ... drive the window ...
//   QCOMPARE(boxes.shown.size(), 1);
//   QCOMPARE(boxes.shown[0].text, QStringLiteral("Daten wurden hinzugefügt."));
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Input, Folder };

    struct Shown {
        Kind kind = Kind::Message;
        QString caption;
        QString text;        // message text, or the input box's prompt
        Icon icon = Icon::Information; // message boxes only
        Buttons buttons = Buttons::Ok; // message boxes only
        QString defaultText; // input boxes only
        QWidget* parent = nullptr;
    };

    // Answers, taken from the front.
    std::deque<Answer> messageAnswers;
    // std::nullopt means the user pressed "Abbrechen" (the default text is returned).
    std::deque<std::optional<QString>> inputAnswers;

    // Every box in the order shown.
    QList<Shown> shown;

    // Called after a box is recorded and before it answers; lets a test look
    // at the windows while the box "is open".
    std::function<void(const Shown&)> onShow;

    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon,
                   Buttons buttons = Buttons::Ok) override
    {
        Shown box;
        box.kind = Kind::Message;
        box.caption = caption;
        box.text = text;
        box.icon = icon;
        box.buttons = buttons;
        box.parent = parent;
        shown.append(box);
        if (onShow)
            onShow(box);
        if (!messageAnswers.empty()) {
            const Answer answer = messageAnswers.front();
            messageAnswers.pop_front();
            return answer;
        }
        return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }

    QString inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                     const QString& defaultText) override
    {
        Shown box;
        box.kind = Kind::Input;
        box.caption = caption;
        box.text = prompt;
        box.defaultText = defaultText;
        box.parent = parent;
        shown.append(box);
        if (onShow)
            onShow(box);
        if (!inputAnswers.empty()) {
            const std::optional<QString> answer = inputAnswers.front();
            inputAnswers.pop_front();
            return answer.value_or(defaultText);
        }
        return defaultText;
    }

    QString chooseFolder(QWidget* parent, const QString& startFolder) override
    {
        Shown box;
        box.kind = Kind::Folder;
        box.text = startFolder;
        box.parent = parent;
        shown.append(box);
        if (onShow)
            onShow(box);
        return {};
    }

    // The texts of all message boxes shown, in order (a compact check).
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Shown& box : shown)
            if (box.kind == Kind::Message)
                texts.append(box.text);
        return texts;
    }

    // Forget what was shown (the answer queues stay).
    void clearShown() { shown.clear(); }
};
