// The measurement window TForm8 "Messreihe".
//
//   FormCreate   centred over the main window, heading for the formation,
//                place and time, an empty series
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
// those the engine's tests establish (3004,4 m and 2943,1 m).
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
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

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
        return {item->text(0), item->text(1), item->text(2), item->text(3)};
    }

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
        QCOMPARE(f.form.size(), QSize(385, 363));
        QCOMPARE(f.form.Label1->text(), QStringLiteral("Messreihe: Albategnius"));
        QCOMPARE(f.form.Label2->text(),
                 QStringLiteral("Messung am 28. 3. 2004 um 21:05 Uhr MEZ in Sternwarte Sonneberg"));
        QCOMPARE(f.form.Label9->text(), QStringLiteral("Erwartete Zeit für 3200 m:"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 0);
        QCOMPARE(f.form.Label6->text(), QStringLiteral("- - -"));
        QVERIFY(!f.form.Button4->isEnabled());
        const QRect main = f.mainWindow.frameGeometry(), own = f.form.frameGeometry();
        QVERIFY(qAbs(own.center().x() - main.center().x()) <= 1);
        QVERIFY(qAbs(own.center().y() - main.center().y()) <= 1);
        QVERIFY(f.form.windowHandle());
        QCOMPARE(f.form.windowHandle()->transientParent(), f.mainWindow.windowHandle());
    }

    void timingsGiveHeightsAndTheMean()
    {
        Fixture f;
        f.open(Formation("Albategnius", "-11,24", "4,01", "3200"));
        f.add(QStringLiteral("1,4"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 1);
        QCOMPARE(f.row(0), (QStringList{"1", "1,40 s", "3004,4 m", "2943,1 m"}));
        QCOMPARE(f.form.Label6->text(), QStringLiteral("2943,1 m ± 0,0 m"));
        QCOMPARE(f.form.Label8->text(), QStringLiteral("5,4°"));
        QCOMPARE(f.form.Label10->text(), QStringLiteral("1,54 s"));
        QCOMPARE(f.form.Label11->text(), QString());
        QCOMPARE(f.form.Edit1->text(), QString());

        f.add(QStringLiteral("1,5"));
        f.add(QStringLiteral("1,3"));
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 3);
        // Heights grow with the time; the mean lies between them.
        const double h2 = f.row(1)[3].chopped(2).replace(',', '.').toDouble();
        const double h3 = f.row(2)[3].chopped(2).replace(',', '.').toDouble();
        QVERIFY(h2 > 2943.1 && h3 < 2943.1);
        const QString mean = f.form.Label6->text();
        QVERIFY2(mean.contains(QStringLiteral(" m ± ")) && !mean.endsWith(QStringLiteral("± 0,0 m")), qPrintable(mean));

        // Removing the selected timing.
        f.form.ListView1->setCurrentItem(f.form.ListView1->topLevelItem(1));
        f.form.Button4->click();
        QCOMPARE(f.form.ListView1->topLevelItemCount(), 2);
        QCOMPARE(f.row(1)[1], QStringLiteral("1,30 s"));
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
        f.add(QStringLiteral("1"));
        QCOMPARE(f.row(0)[3], QStringLiteral("- - -"));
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
                                      "1,4;3004,4;2943,1;5,43\r"));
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
};

QTEST_MAIN(TestUnit8)

#include "test_unit8.moc"
