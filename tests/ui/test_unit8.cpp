// The measurement window TForm8 "Messreihe".
//
//   FormCreate   centred over the main window (the same place every time,
//                fully on its screen), heading for the formation, place and
//                time, the Sun's altitude and the expected time at once; the
//                series of the same formation and instant again, another
//                one only after asking when timings are not in the log
//   Space        the stopwatch on a clock of the test's own: a timing for
//                the minute of its start, bounces ignored
//   outliers     struck out, left out of the mean, included again
//   Button1Click a timing (decimal comma, 0 < t <= 5) adds a row with its
//                classic and geometric height and updates the mean, the
//                Sun's altitude, the expected time and the warning; a time
//                outside the interval is an "Eingabefehler", a text that is
//                no number the guard's conversion message
//   Button4Click removes the selected timing
//   Button2Click appends the timings not yet logged to messungen.csv
//   Button3Click hides the window and enables the main window; a close
//                request does the same
//
// Expected heights: the crater Albategnius on 28 March 2004, 21:05 MEZ, at
// the Sonneberg observatory; the classic and geometric heights of 1,4 s are
// those the engine's tests establish (3004,4 m and 3062,0 m).
#include "ui/AppStyle.h"
#include "tests/ui/ScriptedDialogs.h"
#include "tests/common/TestContexts.h"
#include "ui/Unit8.h"
#include "tests/ui/Unit1Fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>

namespace {

DataFiles::FormationRecord Formation(const char* name, const char* latitude, const char* longitude,
                                     const char* height)
{
    DataFiles::FormationRecord r;
    r.Name = name;
    r.SelenographicLatitude = latitude;
    r.SelenographicLongitude = longitude;
    r.HeightText = height;
    r.Kind = '1';
    return r;
}

struct Fixture {
    QTemporaryDir folder;
    ScriptedDialogs boxes;
    AppState app;
    QWidget mainWindow;
    TForm8 form;

    Fixture()
        : form(app, &mainWindow)
    {
        app.Boxes = &boxes;
        app.Observation.SetContext(TestContexts::Sonneberg(28, 3, 2004, 21, 5));
        app.Folder = folder.path().toStdString();
        mainWindow.setGeometry(100, 80, 625, 475);
        mainWindow.show();
    }

    void open(const DataFiles::FormationRecord& formation)
    {
        mainWindow.setEnabled(false);
        form.show();
        form.FormCreate(formation);
    }

    void add(const QString& seconds)
    {
        form.Edit1->setText(seconds);
        QTest::keyClick(form.Edit1, Qt::Key_Return);
    }

    QStringList row(int i) const
    {
        const QTreeWidgetItem* item = form.ListView1->topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2), item->text(3), item->text(4)};
    }

    // A clock of the test's own: steady seconds and the computer's civil time.
    double seconds = 1000.0;
    Rechn::ClockReading civil{2004, 3, 28, 22, 5}; // summer time: 21:05 MEZ
    void useTestClock()
    {
        form.setClocks([this] { return seconds; }, [this] { return civil; });
    }
    void space(QWidget* target) { QTest::keyClick(target, Qt::Key_Space); }

    QByteArray log() const
    {
        QFile file(folder.filePath(QStringLiteral("messungen.csv")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

class TestUnit8 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyApplicationStyle(*qApp); }

    void opensCentredWithAnEmptySeries()
    {
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        QCOMPARE(f.form.windowTitle(), QStringLiteral("Messreihe"));
        QCOMPARE(f.form.size(), QSize(385, 470));
        QCOMPARE(f.form.Label1->text(), QStringLiteral("Messreihe: Albategnius"));
        QCOMPARE(f.form.Label2->text(),
                 QStringLiteral("Messung am 28. 3. 2004 um 21:05 Uhr MEZ in Sternwarte Sonneberg"));
        QCOMPARE(f.form.Label9->text(), QStringLiteral("Erwartete Zeit für 3200 m:"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 0);
        QCOMPARE(f.form.Label6->text(), QStringLiteral("- - -"));
        // What the Sun and the catalogue expect, before any timing.
        QCOMPARE(f.form.Label8->text(), QStringLiteral("5,6°"));
        QCOMPARE(f.form.Label10->text(), QStringLiteral("1,47 s"));
        QVERIFY(!f.form.Button4->isEnabled());
        // Centred over the main window, unless that would leave the screen
        // (a small screen at 200 %): then pushed onto it.
        const QRect main = f.mainWindow.frameGeometry(), own = f.form.frameGeometry();
        const QRect screen = f.mainWindow.screen()->availableGeometry();
        const int left = std::clamp(main.center().x() - own.width() / 2, screen.left(), screen.right() + 1 - own.width());
        const int top = std::clamp(main.center().y() - own.height() / 2, screen.top(), screen.bottom() + 1 - own.height());
        QVERIFY(qAbs(own.left() - left) <= 1);
        QVERIFY(qAbs(own.top() - top) <= 1);
        QVERIFY(f.form.windowHandle());
        QCOMPARE(f.form.windowHandle()->transientParent(), f.mainWindow.windowHandle());
    }

    void timingsGiveHeightsAndTheMean()
    {
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        f.add(QStringLiteral("1,4"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 1);
        QCOMPARE(f.row(0), (QStringList{"1", "21:05", "1,40 s", "3004,4 m", "3062,0 m"}));
        QCOMPARE(f.form.Label6->text(), QStringLiteral("3062,0 m ± 0,0 m"));
        QCOMPARE(f.form.Label8->text(), QStringLiteral("5,6°"));
        QCOMPARE(f.form.Label10->text(), QStringLiteral("1,47 s"));
        QCOMPARE(f.form.Label11->text(), QString());
        QCOMPARE(f.form.Edit1->text(), QString());

        f.add(QStringLiteral("1,5"));
        f.add(QStringLiteral("1,3"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 3);
        // Heights grow with the time; the mean lies between them.
        const double h2 = f.row(1)[4].chopped(2).replace(',', '.').toDouble();
        const double h3 = f.row(2)[4].chopped(2).replace(',', '.').toDouble();
        QVERIFY(h2 > 3062.0 && h3 < 3062.0);
        const QString mean = f.form.Label6->text();
        QVERIFY2(mean.contains(QStringLiteral(" m ± ")) && !mean.endsWith(QStringLiteral("± 0,0 m")), qPrintable(mean));

        // Removing the selected timing.
        f.form.ListView1->setCurrentItem(f.form.ListView1->topLevelItem(1));
        f.form.Button4->click();
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 2);
        QCOMPARE(f.row(1)[2], QStringLiteral("1,30 s"));
        QCOMPARE(f.row(1)[0], QStringLiteral("2"));
        QCOMPARE(f.boxes.shown.size(), 0);
    }

    void wrongTimesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        const QString interval = QStringLiteral("Die Durchgangszeit muss größer als 0 und höchstens 5 Sekunden sein.");
        QTest::newRow("zero") << "0" << "Eingabefehler" << interval;
        QTest::newRow("above five") << "5,1" << "Eingabefehler" << interval;
        QTest::newRow("point") << "1.4" << "Vorla-Nusk" << "'1.4' ist kein gültiger Gleitkommawert.";
        QTest::newRow("empty") << "" << "Vorla-Nusk" << "'' ist kein gültiger Gleitkommawert.";
    }

    void wrongTimesAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        f.add(text);
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].caption, caption);
        QCOMPARE(f.boxes.shown[0].text, message);
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 0);
    }

    void aFormationInTheDarkSaysSo()
    {
        Fixture f;
        // On 28 March 2004 the morning terminator stood near the centre of the
        // disc: the Sun had not yet risen over Grimaldi in the far west.
        f.open(Formation("Grimaldi", "-5,52", "-68,33", "2700"));
        // The reason stands there before the first timing.
        QCOMPARE(f.form.Label11->text(), QStringLiteral("Die Formation liegt im Dunkeln."));
        f.add(QStringLiteral("1"));
        QCOMPARE(f.row(0)[4], QStringLiteral("- - -"));
        QCOMPARE(f.form.Label11->text(), QStringLiteral("Die Formation liegt im Dunkeln."));
        QCOMPARE(f.form.Label6->text(), QStringLiteral("- - -"));
    }

    void timingsGoIntoTheLogOnce()
    {
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        f.add(QStringLiteral("1,4"));
        f.add(QStringLiteral("1,5"));
        f.form.Button2->click();
        const QList<QByteArray> lines = f.log().split('\n');
        QCOMPARE(lines.size(), 4); // header, two timings, nothing after the last line end
        QVERIFY(lines[0].startsWith("\xEF\xBB\xBF" "Datum;Uhrzeit (MEZ);Ort;"));
        QCOMPARE(lines[1], QByteArray("28.03.2004;21:05;Sternwarte Sonneberg;50,3774;11,1898;Albategnius;-11,24;4,01;"
                                      "1,4;3004,4;3062,0;5,59;\r"));
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].text, QStringLiteral("2 Messungen ins Messprotokoll messungen.csv übernommen."));

        // Nothing new: no second copy.
        f.form.Button2->click();
        QCOMPARE(f.log().split('\n').size(), 4);
        QCOMPARE(f.boxes.shown[1].text,
                 QStringLiteral("Die Messreihe enthält keine neuen Zeiten für das Messprotokoll."));
        f.add(QStringLiteral("1,3"));
        f.form.Button2->click();
        QCOMPARE(f.log().split('\n').size(), 5);
        QCOMPARE(f.boxes.shown[2].text, QStringLiteral("Eine Messung ins Messprotokoll messungen.csv übernommen."));
    }

    // A log that a spreadsheet saved with its own columns stays as it is; the
    // box says why and names the new log that holds the timings.
    void aRewrittenLogIsLeftAloneAndTheBoxSaysWhere()
    {
        Fixture f;
        const QByteArray foreign = "\xEF\xBB\xBF" "Datum;Uhrzeit (MEZ);Ort;Formation\r\n28.03.2004;21:05;Bonn;A\r\n";
        {
            QFile file(f.folder.filePath(QStringLiteral("messungen.csv")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(foreign);
        }
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        f.add(QStringLiteral("1,4"));
        f.form.Button2->click();
        QCOMPARE(f.log(), foreign);
        QCOMPARE(f.boxes.shown.size(), 1);
        const QString text = f.boxes.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Das Messprotokoll messungen.csv wurde von einem anderen Programm "
                                                "verändert (andere Spaltenüberschriften)")),
                 qPrintable(text));
        const QRegularExpression where(QStringLiteral("\n\nEine Messung ins Messprotokoll "
                                                      "messungen-\\d{4}-\\d{2}-\\d{2}\\.csv übernommen\\.$"));
        QVERIFY2(where.match(text).hasMatch(), qPrintable(text));
    }

    void theMainWindowOpensItFromItsMenuAndItsButton()
    {
        Unit1Fixture::MainWindowOnFolder f;
        TForm1& main = *f.form;
        TForm8 series(f.app, &main);
        main.setSeriesWindow(&series);
        // Below the three reports.
        QCOMPARE(main.Mondzustand1->actions().indexOf(main.Messreihe1), 3);
        QCOMPARE(main.Messreihe1->text(), QStringLiteral("&Messreihe..."));
        // The button sits in the gap beside the entry; the panel is as it was.
        QCOMPARE(main.Button6->parentWidget(), main.GroupBox2);
        QCOMPARE(main.Button6->geometry(), QRect(83, 57, 11, 19));
        QCOMPARE(main.Edit1->geometry(), QRect(16, 56, 65, 21));
        QCOMPARE(main.Label29->pos(), QPoint(96, 56));

        // No formation with a height panel on show: a hint, no window.
        main.Messreihe1->trigger();
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Hinweis"));
        QVERIFY(series.isHidden());
        QVERIFY(main.isEnabled());

        main.ComboBox1->lineEdit()->setText(QStringLiteral("Kopernikus"));
        main.ComboBox1Change();
        main.Button6->click();
        QVERIFY(series.isVisible());
        QVERIFY(!main.isEnabled());
        QCOMPARE(series.Label1->text(), QStringLiteral("Messreihe: Kopernikus"));
        QCOMPARE(series.Label2->text(), QStringLiteral("Messung am 7. 3. 2004 um 9:05 Uhr MEZ in Aachen"));
        series.Button3->click();
        QVERIFY(main.isEnabled());

        main.Messreihe1->trigger();
        QVERIFY(series.isVisible());
        QVERIFY(!main.isEnabled());
        series.close();
        QVERIFY(main.isEnabled());
        QCOMPARE(f.boxes.shown.size(), 1);
    }

    // Ending the program would lose a kept series that is not in the log:
    // it asks, "Nein" keeps the program open, "Ja" ends it; a logged series
    // ends it without a word.
    void quittingAsksWhileTimingsAreNotInTheLog()
    {
        Unit1Fixture::MainWindowOnFolder f;
        TForm1& main = *f.form;
        TForm8 series(f.app, &main);
        main.setSeriesWindow(&series);
        main.show();
        main.ComboBox1->lineEdit()->setText(QStringLiteral("Kopernikus"));
        main.ComboBox1Change();
        main.Button6->click();
        series.Edit1->setText(QStringLiteral("1,4"));
        series.Button1Click();
        series.Button3->click();

        f.boxes.messageAnswers.push_back(Dialogs::Answer::No);
        QVERIFY(!main.close());
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].text, QStringLiteral("Die Messreihe ist noch nicht im Messprotokoll. Verwerfen?"));
        QVERIFY(main.isVisible());

        f.boxes.messageAnswers.push_back(Dialogs::Answer::Yes);
        QVERIFY(main.close());
        QCOMPARE(f.boxes.shown.size(), 2);

        // Logged: nothing to ask.
        main.show();
        main.Button6->click();
        series.Button2Click();
        series.Button3->click();
        const int asked = f.boxes.shown.size();
        QVERIFY(main.close());
        QCOMPARE(f.boxes.shown.size(), asked);
    }

    void okAndCloseEnableTheMainWindow()
    {
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        QVERIFY(!f.mainWindow.isEnabled());
        f.form.Button3->click();
        QVERIFY(f.form.isHidden());
        QVERIFY(f.mainWindow.isEnabled());

        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        f.form.close();
        QVERIFY(f.form.isHidden());
        QVERIFY(f.mainWindow.isEnabled());

        // Enter presses the focused button, as in every dialog of the program.
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        QTest::keyClick(f.form.Button3, Qt::Key_Return);
        QVERIFY(f.form.isHidden());
        QVERIFY(f.mainWindow.isEnabled());
    }

    void spaceTimesTheShadowWithTheStopwatch()
    {
        Fixture f;
        f.useTestClock();
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        // Space works wherever the focus is: in the entry, on a button.
        f.space(f.form.Edit1);
        QCOMPARE(f.form.Edit1->text(), QString());
        f.seconds += 0.05;
        f.space(f.form.Button3); // a bounce: ignored, and no "Ok"
        QVERIFY(f.form.isVisible());
        f.seconds += 0.76;
        f.form.Button5->setFocus();
        QTRY_COMPARE(f.form.Label12->text(), QStringLiteral("0,81 s"));
        f.seconds += 0.60;
        f.space(f.form.Button5);
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 1);
        QVERIFY(qAbs(f.form.series()->Entries()[0].Seconds - 1.41) <= 0.02);
        QCOMPARE(f.row(0).mid(0, 3), (QStringList{"1", "21:05", "1,41 s"}));

        // Started half an hour later on the computer's clock (22:35 summer
        // time, 21:35 MEZ): the start's minute counts, not the stop's.
        f.civil.Minute = 35;
        f.seconds += 10;
        f.form.Button5->click();
        f.civil.Minute = 36;
        f.seconds += 1.41;
        f.space(f.form.ListView1);
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 2);
        QCOMPARE(f.row(1)[1], QStringLiteral("21:35"));
        QCOMPARE(f.row(1)[2], QStringLiteral("1,41 s"));
        QCOMPARE(f.form.Label12->text(), QStringLiteral("1,41 s"));
        // The same time half an hour later: the Sun stood higher, another height.
        QVERIFY(f.row(1)[4] != f.row(0)[4]);
        // Typed, 1,41 s belongs to the series' 21:05: the first timing's heights.
        f.add(QStringLiteral("1,41"));
        QCOMPARE(f.row(2).mid(1), f.row(0).mid(1));

        // Longer than 5 s is no timing.
        f.seconds += 10;
        f.space(f.form.Edit1);
        f.seconds += 5.2;
        f.space(f.form.Edit1);
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 3);
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].caption, QStringLiteral("Eingabefehler"));
    }

    void anOutlierIsMarkedAndLeftOutUntilIncluded()
    {
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        for (const char* t : {"1,4", "1,41", "1,39", "1,4", "2,6"})
            f.add(QString::fromLatin1(t));
        QTreeWidgetItem* wild = f.form.ListView1->topLevelItem(4);
        QVERIFY(wild->font(4).strikeOut());
        QVERIFY(!f.form.ListView1->topLevelItem(0)->font(4).strikeOut());
        QCOMPARE(wild->toolTip(4), QStringLiteral("Ausreißer: nicht im Mittel"));
        QVERIFY(f.form.Label14->text().startsWith(QStringLiteral("Nr. 5 weicht um mehr als drei robuste")));
        const QString mean = f.form.Label6->text();
        QVERIFY2(mean.startsWith(QStringLiteral("306")), qPrintable(mean)); // the wild 5000 m are not in it

        QVERIFY(!f.form.Button6->isEnabled()); // nothing chosen
        f.form.ListView1->setCurrentItem(f.form.ListView1->topLevelItem(4));
        QVERIFY(f.form.Button6->isEnabled());
        f.form.Button6->click();
        QVERIFY(!f.form.ListView1->topLevelItem(4)->font(4).strikeOut());
        QCOMPARE(f.form.Label14->text(), QStringLiteral("Ausreißer Nr. 5 zählt auf Wunsch mit."));
        QVERIFY(f.form.Label6->text() != mean);
        QCOMPARE(f.form.Button6->text(), QStringLiteral("Ausschließen"));
        f.form.Button6->click();
        QCOMPARE(f.form.Label6->text(), mean);
    }

    void theSeriesIsKeptUntilLoggedOrDiscarded()
    {
        Fixture f;
        const DataFiles::FormationRecord albategnius = Formation("Albategnius", "-11,24", "4,01", "3200");
        f.open(albategnius);
        f.add(QStringLiteral("1,4"));
        f.form.Button3->click();
        f.open(albategnius);
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 1);
        f.form.close();
        f.open(albategnius);
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 1);
        QCOMPARE(f.boxes.shown.size(), 0);

        // Another formation: asked first; "Nein" keeps the old series on show.
        f.form.Button3->click();
        f.boxes.messageAnswers = {Dialogs::Answer::No};
        f.open(Formation("Kopernikus", "9,62", "-20,08", "3800"));
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].text, QStringLiteral("Die Messreihe ist noch nicht im Messprotokoll. Verwerfen?"));
        QCOMPARE(f.boxes.shown[0].buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(f.form.Label1->text(), QStringLiteral("Messreihe: Albategnius"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 1);

        // "Verwerfen" asks too; "Ja" empties it.
        f.boxes.messageAnswers = {Dialogs::Answer::Yes};
        f.form.Button7->click();
        QCOMPARE(f.boxes.shown.size(), 2);
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 0);

        // Logged timings go without a question.
        f.add(QStringLiteral("1,4"));
        f.form.Button2->click();
        f.form.Button3->click();
        f.open(Formation("Kopernikus", "9,62", "-20,08", "3800"));
        QCOMPARE(f.boxes.shown.size(), 3); // only the log's note
        QCOMPARE(f.form.Label1->text(), QStringLiteral("Messreihe: Kopernikus"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 0);
    }

    void opensAtTheSamePlaceFullyOnTheScreen()
    {
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        const QPoint first = f.form.frameGeometry().topLeft();
        f.form.Button3->click();
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        QCOMPARE(f.form.frameGeometry().topLeft(), first);
        f.form.Button3->click();

        // The main window at the corners of its screen: the window stays on it.
        const QRect screen = f.mainWindow.screen()->availableGeometry();
        const QPoint corners[] = {screen.topLeft() - QPoint(300, 200),
                                  screen.bottomRight() - QPoint(100, 100)};
        for (const QPoint corner : corners) {
            f.mainWindow.move(corner);
            f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
            QVERIFY2(screen.contains(f.form.frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 on %3x%4").arg(f.form.x()).arg(f.form.y())
                                    .arg(screen.width()).arg(screen.height())));
            f.form.Button3->click();
        }
    }
};

QTEST_MAIN(TestUnit8)

#include "test_unit8.moc"
