#include "HandlerGuard.h"

#include "RuntimeError.h"

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().isLetterOrNumber())
        return message + QLatin1Char('.');
    return message;
}

bool GuardHandler(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const Rechn::RuntimeError& error) {
        dialogs.message(parent, ApplicationTitle, ErrorBoxText(QString::fromUtf8(error.what())), Dialogs::Icon::Error);
        return false;
    }
}
