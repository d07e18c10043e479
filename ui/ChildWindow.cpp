#include "ui/ChildWindow.h"

#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QKeyEvent>

#include <utility>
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
    if (owner)
        WindowPlacement::KeepOnScreen(window, *owner);
    window.activateWindow();
}

void HideAndEnableOwner(QWidget& window, QWidget* owner)
{
    window.hide();
    if (owner)
        owner->setEnabled(true);
}

namespace {

// Sees the Escape that no control of the window took (an entry, a button
// and a list pass it on to their window).
class EscapeWatcher : public QObject {
public:
    EscapeWatcher(QWidget& window, std::function<void()> close)
        : QObject(&window)
        , window_(window)
        , close_(std::move(close))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            close_();
            return true;
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> close_;
};

} // namespace

void CloseOnEscape(QWidget& window, const std::function<void()>& close)
{
    new EscapeWatcher(window, close);
}

void CentreOverOwner(QWidget& window, const QWidget* owner)
{
    if (owner)
        WindowPlacement::CentreOver(window, *owner);
}
