// Waiting for another Vorla-Nusk window that holds the data folder's lock: a
// holder stopped with SIGSTOP (as by Ctrl+Z) in a child process. The window
// side keeps painting, shows the German box after about a second, and
// "Abbrechen" gives the change up without touching the file; a holder that
// goes on lets the change through without a box.
#include "ui/LockWait.h"

#include "data/Places.h"
#include "data/TextFile.h"
#include "engine/RuntimeError.h"
#include "tests/common/FileBytes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string Before = "A\r\n1\r\n2\r\n";

// A child that takes the lock for a change of places.dat and stops itself
// while it holds it.
pid_t StoppedHolder(const fs::path& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            DataFiles::ModifyFile(folder, "places.dat", "places2.dat", [](const std::string& old) {
                ::raise(SIGSTOP);
                return old + "Gehalten\r\n1\r\n2\r\n";
            });
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, WUNTRACED);
    return WIFSTOPPED(status) ? child : -1;
}

// Ends a holder that a failed check left stopped.
struct Reaper {
    pid_t Pid;
    ~Reaper()
    {
        if (Pid > 0) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
    }
};

QProgressDialog* VisibleBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Rechn::RuntimeError& error) {
        return error.what();
    }
    return "";
}

} // namespace

class TestLockWait : public QObject {
    Q_OBJECT
private slots:
    void aStoppedHolderGetsABoxThatCancels();
    void aHolderThatGoesOnLetsTheChangeThroughWithoutABox();
};

void TestLockWait::aStoppedHolderGetsABoxThatCancels()
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    QVERIFY(TestFiles::WriteFileBytes(folder / "places.dat", Before));
    Reaper holder{StoppedHolder(folder)};
    QVERIFY(holder.Pid > 0);

    QWidget window; // the window the user works in
    window.show();
    const LockWait wait;

    // The event loop keeps running during the wait: a timer ticks, and the
    // box comes after about a second; then "Abbrechen" is clicked.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    qint64 shownAfter = -1;
    QString text, title;
    bool modal = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QProgressDialog* box = VisibleBox();
        if (box == nullptr || shownAfter >= 0)
            return;
        shownAfter = clock.elapsed();
        text = box->labelText();
        title = box->windowTitle();
        modal = box->windowModality() == Qt::ApplicationModal;
        QPushButton* cancel = box->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        QTimer::singleShot(200, cancel, &QPushButton::click);
    });
    watcher.start(20);

    const std::string error = ErrorOf([&] { DataFiles::AppendPlace(folder, "B", "3", "4"); });
    QCOMPARE(QString::fromStdString(error), QString::fromUtf8(DataFiles::LockWaitCancelledMessage));
    QVERIFY2(shownAfter >= 900 && shownAfter < 3000, qPrintable(QString::number(shownAfter)));
    QCOMPARE(text, QStringLiteral("Die Daten werden gerade von einem anderen Vorla-Nusk-Fenster geändert …"));
    QCOMPARE(title, QStringLiteral("Vorla-Nusk"));
    QVERIFY(modal);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // not frozen
    QCOMPARE(VisibleBox(), nullptr);
    QCOMPARE(TestFiles::ReadFileBytes(folder / "places.dat"), Before);

    // The holder's own change still goes through.
    ::kill(holder.Pid, SIGCONT);
    int status = 0;
    ::waitpid(holder.Pid, &status, 0);
    holder.Pid = -1;
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(TestFiles::ReadFileBytes(folder / "places.dat"), Before + "Gehalten\r\n1\r\n2\r\n");
}

void TestLockWait::aHolderThatGoesOnLetsTheChangeThroughWithoutABox()
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    QVERIFY(TestFiles::WriteFileBytes(folder / "places.dat", Before));
    Reaper holder{StoppedHolder(folder)};
    QVERIFY(holder.Pid > 0);
    const LockWait wait;

    bool boxSeen = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { boxSeen = boxSeen || VisibleBox() != nullptr; });
    watcher.start(20);
    QTimer::singleShot(300, [&] { ::kill(holder.Pid, SIGCONT); });

    QCOMPARE(QString::fromStdString(ErrorOf([&] { DataFiles::AppendPlace(folder, "B", "3", "4"); })), QString());
    int status = 0;
    ::waitpid(holder.Pid, &status, 0);
    holder.Pid = -1;
    QVERIFY(!boxSeen);
    QCOMPARE(TestFiles::ReadFileBytes(folder / "places.dat"), Before + "Gehalten\r\n1\r\n2\r\nB\r\n3\r\n4\r\n");
}

QTEST_MAIN(TestLockWait)
#include "test_lock_wait.moc"
