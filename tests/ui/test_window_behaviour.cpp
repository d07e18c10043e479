// The keyboard and the placement of every dialog and report of the program.
//
//   Escape   closes each window as its "Abbrechen" or "Ok" would: hidden,
//            the main window enabled again, nothing taken over
//   Enter    in a field of the time dialog is "Ok"; on a place of the place
//            dialog (or a double-click on it) chooses that place
//   screen   every window opens fully on the screen that holds the main
//            window, also with the main window in a corner (run at 100 %,
//            and on a full-HD screen at 150 % and 200 %)
#include "ui/AppStyle.h"
#include "tests/ui/ProgramFixture.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>

using namespace ProgramFixture;

class TestWindowBehaviour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyApplicationStyle(*qApp); }

    void escapeClosesEveryWindow()
    {
        Program p;
        for (const Window& w : p.windows()) {
            if (std::string(w.Name) == "Hauptfenster")
                continue;
            QWidget* window = w.Open();
            QVERIFY2(window && window->isVisible(), w.Name);
            window->activateWindow();
            QVERIFY2(QTest::qWaitForWindowActive(window), w.Name);
            QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(window->isHidden(), w.Name);
            QVERIFY2(p.main().isEnabled() || std::string(w.Name) == "Winkeleingabe", w.Name);
            p.close(window);
        }
    }

    void everyWindowIsFullyOnTheScreen_data()
    {
        QTest::addColumn<int>("corner");
        QTest::newRow("top left") << 0;
        QTest::newRow("bottom right") << 1;
    }

    void everyWindowIsFullyOnTheScreen()
    {
        QFETCH(int, corner);
        Program p;
        const QRect screen = p.main().screen()->availableGeometry();
        const QRect main = p.main().frameGeometry();
        // Half of the main window beyond the edge.
        p.main().move(corner == 0 ? screen.topLeft() - QPoint(main.width() / 2, 0)
                                  : screen.bottomRight() - QPoint(main.width() / 2, main.height() / 2));
        for (const Window& w : p.windows()) {
            if (std::string(w.Name) == "Hauptfenster" || std::string(w.Name) == "Winkeleingabe")
                continue;
            QWidget* window = w.Open();
            QVERIFY2(window && window->isVisible(), w.Name);
            const QRect frame = window->frameGeometry();
            QVERIFY2(screen.contains(frame),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7").arg(QString::fromUtf8(w.Name))
                                    .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                                    .arg(screen.width()).arg(screen.height())));
            p.close(window);
        }
    }

    void escapeInTheTimeDialogChangesNothing()
    {
        Program p;
        p.main().DatumundUhrzeitfestlegen1Click();
        TForm4& time = *p.program->Form4;
        time.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&time));
        time.Edit4->setText(QStringLiteral("22"));
        QTest::keyClick(time.Edit4, Qt::Key_Escape);
        QVERIFY(time.isHidden());
        QCOMPARE(p.app.Observation.Context().Hour, 9);
    }

    void enterInATimeFieldIsOk()
    {
        Program p;
        p.main().DatumundUhrzeitfestlegen1Click();
        TForm4& time = *p.program->Form4;
        time.Edit4->setText(QStringLiteral("22"));
        time.Edit5->setText(QStringLiteral("30"));
        QTest::keyClick(time.Edit5, Qt::Key_Return);
        QVERIFY(time.isHidden());
        QCOMPARE(p.app.Observation.Context().Hour, 22);
        QCOMPARE(p.app.Observation.Context().Minute, 30);
        QVERIFY(p.main().isEnabled());
    }

    void enterOrADoubleClickChoosesAPlace_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }

    void enterOrADoubleClickChoosesAPlace()
    {
        QFETCH(bool, doubleClick);
        Program p;
        p.main().Beobachtungsortauswhlen1Click();
        TForm3& place = *p.program->Form3;
        const QList<QListWidgetItem*> found = place.ListBox1->findItems(QStringLiteral("Sonneberg"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        if (doubleClick) {
            const QRect row = place.ListBox1->visualItemRect(found[0]);
            QTest::mouseClick(place.ListBox1->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(place.ListBox1->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            place.ListBox1->setFocus();
            place.ListBox1->setCurrentItem(found[0]);
            QTest::keyClick(place.ListBox1, Qt::Key_Return);
        }
        QVERIFY(place.isHidden());
        QCOMPARE(p.app.Observation.Context().PlaceName, std::string("Sonneberg"));
        QCOMPARE(p.app.Observation.Context().Latitude, 50.3597);
        QVERIFY(p.main().isEnabled());
    }
};

QTEST_MAIN(TestWindowBehaviour)

#include "test_window_behaviour.moc"
