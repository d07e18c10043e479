// The installer's window TForm1 driven offscreen in a scratch world (see
// InstallerFixture.h), with the payload folder as the current directory and
// every box answered by a script.
#include "tests/installer/InstallerFixture.h"

#include "platform/Dialogs.h"
#include "installer/InstallerStyle.h"
#include "installer/InstallerUnit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <deque>
#include <memory>

using namespace InstallerTest;

namespace {

// Stands in for every user-facing box: nothing is shown, each call is recorded, messages are
// answered with OK and folder choices come from a queue the test fills beforehand.
class ScriptedInstallerDialogs : public Dialogs {
public:
    // One record per message box, taken at the moment the box is raised, so a test can check which
    // status line was visible behind it and whether the window had been re-enabled by then.
    struct Shown {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;     // every box of the installer has only "OK"
        QString status;      // the status line while the box is open
        bool windowEnabled;  // whether the box could be answered
    };

    // The status is read from the parent's Label3; with no parent, or no such label, status is
    // empty and windowEnabled is false. The answer is always Ok, so the installer carries on as if
    // the user confirmed.
    Answer message(QWidget* parent, const QString& caption, const QString& text, Icon icon, Buttons buttons) override
    {
        const auto* status = parent ? parent->findChild<QLabel*>(QStringLiteral("Label3")) : nullptr;
        shown.append({caption, text, icon, buttons, status ? status->text() : QString(), parent && parent->isEnabled()});
        return Answer::Ok;
    }

    // The installer asks for no text.
    QString inputBox(QWidget*, const QString& caption, const QString&, const QString& defaultText) override
    {
        // The caption is kept so a test can assert that the list stays empty; returning the
        // default text lets the installer go on if one is asked anyway.
        unexpectedInputBoxes.append(caption);
        return defaultText;
    }

    // Each call logs the folder the dialog would open at, then hands out the next queued answer;
    // an empty queue yields an empty string, which the installer sees as a cancel.
    QString chooseFolder(QWidget*, const QString& startFolder) override
    {
        folderStarts.append(startFolder);
        if (folders.empty())
            return {};
        const QString folder = folders.front();
        folders.pop_front();
        return folder;
    }

    QList<Shown> shown;
    QStringList unexpectedInputBoxes;
    // Consumed front to back, one entry per Browse click.
    std::deque<QString> folders; // "" = the user cancels
    QStringList folderStarts;
};

// Records the status line each time it is painted, with the window's state.
class StatusPaints : public QObject {
public:
    struct Paint {
        QString text;
        bool windowEnabled;
    };

    // The filter is attached on construction, so only paints after this point are recorded.
    explicit StatusPaints(QLabel* label) : label_(label) { label->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A paint is recorded only when its text differs from the last recorded one, so repeated
        // repaints of the same status collapse into a single entry. For example, paints of "A",
        // "A", "B", "B" are recorded as "A", "B".
        if (watched == label_ && event->type() == QEvent::Paint
            && (paints.isEmpty() || paints.back().text != label_->text()))
            paints.append({label_->text(), label_->window()->isEnabled()});
        // Returning false lets the label paint normally; the filter only observes.
        return false;
    }

    // Texts only, in paint order, for a direct comparison with an expected status list.
    QStringList texts() const
    {
        QStringList list;
        for (const Paint& paint : paints)
            list.append(paint.text);
        return list;
    }

    QList<Paint> paints;

private:
    QLabel* label_;
};

// Converts the path's native form to a QString; fromStdString reads the bytes as UTF-8.
QString Q(const fs::path& path) { return QString::fromStdString(path.native()); }

const QString SuccessText = QStringLiteral("Die Installation von Vorla-Nusk wurde erfolgreich abgeschlossen.");

} // namespace

// init and cleanup run around every test function (and every data row), so each one gets a fresh
// scratch world, an empty script and a new form.
class TestInstallerWindow : public QObject {
    Q_OBJECT

private slots:
    // Applied once for the whole run; the cast relies on the application object created by
    // QTEST_MAIN being a QApplication.
    void initTestCase() { ApplyInstallerStyle(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    // The current directory is switched to the payload folder before TForm1 is built, because the
    // form records its source folder while it is being created (see
    // formCreateRecordsTheSourceAndCentresTheWindow).
    void init()
    {
        world = std::make_unique<ScratchWorld>();
        previous = fs::current_path();
        fs::current_path(world->source);
        form = std::make_unique<TForm1>(boxes);
    }

    // Teardown runs in reverse order. The form goes first, the script is cleared for the next
    // test, and the old current directory is restored before the scratch world that contains it is
    // removed.
    void cleanup()
    {
        form.reset();
        boxes = {};
        fs::current_path(previous);
        world.reset();
    }

    // A width or height of -1 means only the position is checked and the control's own size is
    // taken.
    void windowAndControls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // width/height -1: sized to its text
        QTest::addColumn<QString>("text");
        QTest::newRow("background") << "Image1" << QRect(0, 0, 401, 401) << "";
        QTest::newRow("heading") << "Label1" << QRect(24, 192, -1, -1) << "Zielordner:";
        QTest::newRow("folder") << "Panel1" << QRect(24, 224, 281, 21) << "{home}/Vorla-Nusk";
        QTest::newRow("browse") << "Button1" << QRect(320, 224, 57, 21) << "Browse...";
        QTest::newRow("check box") << "CheckBox1" << QRect(40, 264, -1, -1) << "";
        QTest::newRow("check box label") << "Label2" << QRect(56, 262, -1, -1)
                                         << "Verknüpfung im Startmenü erstellen";
        QTest::newRow("status") << "Label3" << QRect(24, 368, -1, -1) << "Status:";
        QTest::newRow("start") << "Button2" << QRect(280, 352, 105, 33) << "Start >>>";
    }

    void windowAndControls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);

        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), geometry.topLeft());
        if (geometry.width() > 0)
            QCOMPARE(control->size(), geometry.size());
        // {home} stands for the scratch home folder, because the folder panel shows the real
        // target path.
        text.replace(QStringLiteral("{home}"), Q(world->home));
        // Rows with empty text, such as Image1, skip the text check; the check box is neither a
        // label nor a button, so only its position is checked.
        if (auto* label = qobject_cast<QLabel*>(control); label && !text.isEmpty()) {
            QCOMPARE(label->text(), text);
            // A label sized to its text shows it whole.
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
        }
        if (auto* button = qobject_cast<QPushButton*>(control))
            QCOMPARE(button->text(), text);
    }

    void looksOfTheControls()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("<<< Vorla-Nusk >>> INSTALLER"));
        QCOMPARE(form->size(), QSize(401, 401));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Vorla-Nusk INSTALLER"));

        auto* image = form->findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image->pixmap().size(), QSize(401, 401));
        QVERIFY(!form->windowIcon().isNull());

        auto* heading = form->findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(heading->font().pixelSize(), 16);
        QVERIFY(heading->font().bold());
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(0, 0, 255));

        auto* checkLabel = form->findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(checkLabel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(checkLabel->font().pointSize(), 8);
        QCOMPARE(checkLabel->font().family(), QStringLiteral("Liberation Sans"));
        QVERIFY(!checkLabel->font().bold());

        QVERIFY(form->findChild<QLabel*>(QStringLiteral("Label3"))->font().bold());

        const QFont start = form->findChild<QPushButton*>(QStringLiteral("Button2"))->font();
        QCOMPARE(start.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(start.pixelSize(), 19);
        QVERIFY(start.bold());
        QVERIFY(start.italic());

        auto* box = form->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        QVERIFY(box->isChecked());
        // The label starts at x 56, so the box's right edge must end at 55 or less.
        QVERIFY(box->geometry().right() < checkLabel->x()); // the box does not cover its label

        auto* panel = form->findChild<QLabel*>(QStringLiteral("Panel1"));
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(panel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    }

    void formCreateRecordsTheSourceAndCentresTheWindow()
    {
        QCOMPARE(form->SourceDir, Q(world->source));
        QCOMPARE(form->TargetBase, Q(world->home));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Integer division: on a 1024×768 screen the expected position is ((1024-401)/2,
        // (768-401)/2) = (311, 183).
        QCOMPARE(form->pos(), QPoint((screen.width() - 401) / 2, (screen.height() - 401) / 2));
    }

    void browseTakesAChosenFolderOnly()
    {
        auto* panel = form->findChild<QLabel*>(QStringLiteral("Panel1"));
        auto* browse = form->findChild<QPushButton*>(QStringLiteral("Button1"));
        // Three clicks take three answers in turn: a cancel, a folder under home, and the root
        // folder.
        boxes.folders = {QString(), Q(world->home / "Mond Programme"), QStringLiteral("/")};

        QTest::mouseClick(browse, Qt::LeftButton); // cancelled
        QCOMPARE(form->TargetBase, Q(world->home));
        QCOMPARE(panel->text(), Q(world->home / "Vorla-Nusk"));

        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(form->TargetBase, Q(world->home / "Mond Programme"));
        QCOMPARE(panel->text(), Q(world->home / "Mond Programme/Vorla-Nusk"));

        QTest::mouseClick(browse, Qt::LeftButton);
        // Under the root folder the panel shows "/Vorla-Nusk" with a single slash.
        QCOMPARE(panel->text(), QStringLiteral("/Vorla-Nusk"));

        // Each dialog opens at the base folder of the moment.
        QCOMPARE(boxes.folderStarts,
                 QStringList({Q(world->home), Q(world->home), Q(world->home / "Mond Programme")}));
        // Browsing shows no message box in any case.
        QVERIFY(boxes.shown.isEmpty());
    }

    // The expected sequence of distinct status texts; without the shortcut the "Verknüpfung..."
    // step never appears.
    void startInstallsReportsAndCloses_data()
    {
        QTest::addColumn<bool>("shortcut");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("with shortcut") << true
                                       << QStringList{"Status: Kopiere Dateien...", "Status: Verknüpfung...",
                                                      "Status: Fertig"};
        QTest::newRow("without shortcut") << false
                                          << QStringList{"Status: Kopiere Dateien...", "Status: Fertig"};
    }

    void startInstallsReportsAndCloses()
    {
        QFETCH(bool, shortcut);
        QFETCH(QStringList, statuses);

        // Into a chosen folder with a blank and a dollar sign.
        const fs::path base = world->home / "Mond $Programme";
        // The folder must already exist, since it is returned by the folder dialog as if the user
        // had picked it.
        fs::create_directories(base);
        boxes.folders = {Q(base)};
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);

        // The window must be shown and exposed so the status label actually receives paint events.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The click lands at a point inside the box, which unticks it; the next line confirms the
        // resulting state.
        if (!shortcut)
            QTest::mouseClick(form->findChild<QCheckBox*>(QStringLiteral("CheckBox1")), Qt::LeftButton,
                              {}, QPoint(7, 8));
        QCOMPARE(form->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked(), shortcut);

        auto* status = form->findChild<QLabel*>(QStringLiteral("Label3"));
        // Attached only after the check box is set, so every recorded paint comes from the Start
        // click.
        StatusPaints paints(status);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);

        // Each status is painted at once, while the window is disabled.
        QCOMPARE(paints.texts(), statuses);
        // The last paint is left out of the check, so only the intermediate statuses must be
        // painted while the window is disabled. With three statuses, indices 0 and 1 are checked.
        for (qsizetype i = 0; i + 1 < paints.paints.size(); ++i)
            QVERIFY2(!paints.paints[i].windowEnabled, qPrintable(paints.paints[i].text));
        // The final, longest status must fit the label without being cut.
        QVERIFY(status->width() >= status->fontMetrics().horizontalAdvance(status->text()));

        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].caption, QStringLiteral("Installer"));
        QCOMPARE(boxes.shown[0].text, SuccessText);
        QCOMPARE(boxes.shown[0].icon, Dialogs::Icon::Information);
        QCOMPARE(boxes.shown[0].buttons, Dialogs::Buttons::Ok);
        QVERIFY(boxes.unexpectedInputBoxes.isEmpty());
        // The box appears only after the final status has been shown and the window enabled again,
        // and the window is hidden once the box is answered.
        QCOMPARE(boxes.shown[0].status, QStringLiteral("Status: Fertig"));
        QVERIFY(boxes.shown[0].windowEnabled);
        QVERIFY(!form->isVisible());

        const fs::path folder = base / "Vorla-Nusk";
        // Payload parts are copied under new names: vorl.d01 becomes vorla and vorl.d05 becomes
        // manual.pdf; the icon only has to be non-empty.
        QCOMPARE(ReadFileBytes(folder / "vorla"), PayloadContents().at("vorl.d01"));
        QCOMPARE(ReadFileBytes(folder / "manual.pdf"), PayloadContents().at("vorl.d05"));
        QVERIFY(!ReadFileBytes(folder / "vorla.png").empty());
        const fs::path entry = world->applications() / "Vorla-Nusk.desktop";
        QCOMPARE(fs::exists(entry), shortcut);
        if (shortcut)
            QVERIFY(ReadFileBytes(entry).find("Path=" + folder.native() + "\n") != std::string::npos);
    }

    // Each fault fails at a different step, and the status column gives the step that was on
    // screen when the error box was raised.
    void failedStartShowsTheReasonAndLeavesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        QTest::newRow("install folder exists")
            << "existing" << "Das Verzeichnis kann nicht angelegt werden!" << "Status: Kopiere Dateien...";
        QTest::newRow("manual missing") << "missing"
                                        << "Die Datei vorl.d05 kann nicht kopiert werden: Datei nicht gefunden."
                                        << "Status: Kopiere Dateien...";
        QTest::newRow("applications folder blocked")
            << "blocked" << "Das Verzeichnis {apps} kann nicht angelegt werden: Datei existiert bereits."
            << "Status: Verknüpfung...";
    }

    void failedStartShowsTheReasonAndLeavesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, status);

        if (fault == "existing") {
            fs::create_directories(world->home / "Vorla-Nusk");
            // The existing folder holds a file of the user's own, which must survive untouched.
            WriteAll(world->home / "Vorla-Nusk" / "objects.dat", "my own formations\r\n");
        } else if (fault == "missing") {
            fs::remove(world->source / "vorl.d05");
        } else {
            // A plain file where the applications folder should be makes creating that folder
            // fail.
            WriteAll(world->applications(), "not a folder");
        }
        // The whole scratch tree is captured after the fault is set up, so the final comparison
        // shows the failed start left behind no new files and removed or changed none.
        const auto before = Snapshot(world->root);

        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);

        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].caption, QStringLiteral("Installer"));
        // {apps} stands for the scratch applications path, which appears in the expected error
        // text.
        QCOMPARE(boxes.shown[0].text, message.replace(QStringLiteral("{apps}"), Q(world->applications())));
        QCOMPARE(boxes.shown[0].icon, Dialogs::Icon::Error);
        QCOMPARE(boxes.shown[0].buttons, Dialogs::Buttons::Ok);
        QVERIFY(boxes.unexpectedInputBoxes.isEmpty());
        QCOMPARE(boxes.shown[0].status, status);
        QVERIFY(boxes.shown[0].windowEnabled);
        QVERIFY(!form->isVisible());
        QVERIFY(Snapshot(world->root) == before);
    }

private:
    std::unique_ptr<ScratchWorld> world;
    fs::path previous;
    // Declared before form, so on destruction the form is torn down first and never outlives the
    // dialogs it was given.
    ScriptedInstallerDialogs boxes;
    std::unique_ptr<TForm1> form;
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestInstallerWindow)
#include "test_installer_window.moc"
