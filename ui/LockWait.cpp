#include "ui/LockWait.h"

#include "ui/HandlerGuard.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>

LockWait::LockWait(std::chrono::milliseconds showAfter)
    : ShowAfter(showAfter), Previous(DataFiles::UseLockWaiting(this))
{
}

LockWait::~LockWait()
{
    DataFiles::UseLockWaiting(Previous);
    delete Box;
}

bool LockWait::KeepWaiting(std::chrono::milliseconds waited)
{
    if (waited < ShowAfter) {
        // Paint, but keep clicks and keys for after the wait: no other
        // handler may run in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
    if (Box == nullptr) {
        Cancelled = false;
        // Owned by the window the user works in; modal, so that only the box
        // takes input while the handler waits.
        Box = new QProgressDialog(LockWaitText, QStringLiteral("Abbrechen"), 0, 0, QApplication::activeWindow());
        Box->setWindowTitle(ApplicationTitle);
        Box->setWindowModality(Qt::ApplicationModal);
        Box->setMinimumDuration(0);
        Box->setAutoClose(false);
        Box->setAutoReset(false);
        QObject::connect(Box, &QProgressDialog::canceled, [this] { Cancelled = true; });
        Box->show();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !Cancelled;
}

void LockWait::WaitEnded()
{
    delete Box;
    Cancelled = false;
}
