#include "ui/ChildWindow.h"

#include "platform/WindowPlacement.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void ShowOverOwner(QWidget& window, QWidget* owner)
{
    if (owner) {
        owner->setEnabled(false);
        WindowPlacement::SetOwner(window, *owner);
        // Placed before it appears, so that it never jumps.
        WindowPlacement::CentreOver(window, *owner);
    }
    window.show();
    window.activateWindow();
}

void HideAndEnableOwner(QWidget& window, QWidget* owner)
{
    window.hide();
    if (owner)
        owner->setEnabled(true);
}

void CloseOnEscape(QWidget& window, const std::function<void()>& close)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, close);
}

void CentreOverOwner(QWidget& window, const QWidget* owner)
{
    if (owner)
        WindowPlacement::CentreOver(window, *owner);
}
