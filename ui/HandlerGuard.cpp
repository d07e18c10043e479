#include "ui/HandlerGuard.h"

#include "engine/RuntimeError.h"

#include <exception>
#include <new>
#include <stdexcept>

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
    } catch (const std::bad_alloc&) {
        // A file or an entry too large for the memory ends this handler
        // only; the program goes on.
        dialogs.message(parent, ApplicationTitle, OutOfMemoryText, Dialogs::Icon::Error);
        return false;
    } catch (const std::length_error&) {
        dialogs.message(parent, ApplicationTitle, OutOfMemoryText, Dialogs::Icon::Error);
        return false;
    } catch (const std::exception& error) {
        // Anything else a library throws (a file system or memory error) is
        // shown the same way rather than ending the program.
        dialogs.message(parent, ApplicationTitle, ErrorBoxText(QString::fromUtf8(error.what())), Dialogs::Icon::Error);
        return false;
    }
}
