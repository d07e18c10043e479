// LockWait: how a window waits for another Vorla-Nusk window that is
// changing the data files.
//
// While another program holds the data folder's lock (TextFile.h), a change
// waits in short steps and asks KeepWaiting at each. The windows keep
// painting meanwhile (user input waits in the queue). After ShowAfter (about
// a second) a modal box says "Die Daten werden gerade von einem anderen
// Vorla-Nusk-Fenster geändert …" with a busy bar and "Abbrechen"; Abbrechen,
// Escape or closing the box gives the change up (it is then not made, and the
// handler shows LockWaitCancelled's message). When the lock comes free the
// box goes and the change is made. Nothing is lost either way: the other
// window's change is never touched.
//
// A LockWait puts itself in place for every change of the program while it
// lives (DataFiles::UseLockWaiting) and restores the one before at its end.
#pragma once

#include "data/TextFile.h"

#include <QPointer>
#include <QString>

#include <chrono>

class QProgressDialog;

inline const QString LockWaitText =
    QStringLiteral("Die Daten werden gerade von einem anderen Vorla-Nusk-Fenster geändert …");

class LockWait : public DataFiles::LockWaiting {
public:
    static constexpr std::chrono::milliseconds DefaultShowAfter{1000};

    explicit LockWait(std::chrono::milliseconds showAfter = DefaultShowAfter);
    ~LockWait() override;
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

    bool KeepWaiting(std::chrono::milliseconds waited) override;
    void WaitEnded() override;

private:
    std::chrono::milliseconds ShowAfter;
    DataFiles::LockWaiting* Previous;
    QPointer<QProgressDialog> Box;
    bool Cancelled = false;
};
