// The window "Formation suchen" (TForm11) over the main window, on the
// delivered data files: typing finds names as a new user types them, the
// selected match is marked on the map, "Übernehmen" writes the record the
// definition mode writes for the same frame and entries, and a name already
// in the catalogue is selected instead of added.
#include "ui/AppStyle.h"
#include "data/Cp1252.h"
#include "app/FormationSearch.h"
#include "data/Formations.h"
#include "ui/MainWindowWidgets.h"
#include "tests/ui/DeliveredFilesFixture.h"
#include "tests/ui/ScriptedDialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit11.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <memory>

namespace {

// The delivered files in a scratch folder; a main window on it.
struct Setup : DeliveredFilesFixture {
    Setup() : DeliveredFilesFixture(QStringLiteral(VORLA_ASSETS_DIR)) {}

    QByteArray catalogue() const
    {
        QFile file(dir.filePath(QStringLiteral("objects.dat")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    TForm11* openSearch()
    {
        main->Formationsuchen1Click();
        return main->searchWindow();
    }
};

QStringList Row(const QTreeWidget* list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts.append(list->topLevelItem(row)->text(column));
    return texts;
}

// Degrees, minutes and seconds as a user types them into the definition
// panel for a coordinate rounded to whole seconds.
QStringList Entries(double degrees)
{
    const long long seconds = std::llround(std::fabs(degrees) * 3600);
    const QString sign = degrees < 0 ? QStringLiteral("-") : QString();
    return {sign + QString::number(seconds / 3600), QString::number(seconds % 3600 / 60), QString::number(seconds % 60)};
}

} // namespace

class TestUnit11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyApplicationStyle(*qApp); }
    void menuItemAndShortcut();
    void findsWhatANewUserTypes_data();
    void findsWhatANewUserTypes();
    void selectedMatchIsMarkedOnTheMap();
    void adoptWritesWhatTheDefinitionModeWrites();
    void nameAlreadyPresentIsSelected();
    void closingEnablesTheMainWindow();
};

void TestUnit11::menuItemAndShortcut()
{
    Setup s;
    // The menu Datei ends with the two windows of their own after a
    // separator: the search, then the photo measurement.
    const QList<QAction*> items = s.main->Datei1->actions();
    QCOMPARE(items.at(items.size() - 2), s.main->Formationsuchen1);
    QCOMPARE(s.main->Formationsuchen1->text(), QStringLiteral("&Formation suchen..."));
    QCOMPARE(items.at(items.size() - 3)->isSeparator(), true);
    QCOMPARE(s.main->Formationsuchen1->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));

    s.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.main.get()));
    QTest::keyClick(s.main.get(), Qt::Key_F, Qt::ControlModifier);
    TForm11* search = s.main->searchWindow();
    QVERIFY(search);
    QVERIFY(search->isVisible());
    QVERIFY(!s.main->isEnabled());
    QCOMPARE(search->windowTitle(), QStringLiteral("Formation suchen"));
    search->Button2Click();
    QVERIFY(s.main->isEnabled());

    // In definition mode the menu is locked, and Ctrl+F with it.
    s.main->NeuesObjektdefinieren1Click();
    s.main->Formationsuchen1Click();
    QVERIFY(!search->isVisible());
    QVERIFY(s.main->isEnabled());
}

void TestUnit11::findsWhatANewUserTypes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("firstRow");
    QTest::newRow("rumker") << "rumker"
                            << QStringList{"Mons Rümker", "Berg", "73 km", "40,76° N", "58,38° W"};
    QTest::newRow("mons pico") << "mons pico" << QStringList{"Mons Pico", "Berg", "24 km", "45,82° N", "8,87° W"};
    QTest::newRow("cop") << "cop" << QStringList{"Copernicus", "Krater", "96 km", "9,62° N", "20,08° W"};
    QTest::newRow("Hortensius") << "Hortensius"
                                << QStringList{"Hortensius", "Krater", "14 km", "6,47° N", "28° W"};
}

void TestUnit11::findsWhatANewUserTypes()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, firstRow);
    Setup s;
    TForm11* search = s.openSearch();
    for (const QChar c : typed) // letter by letter, as typed
        QTest::sendKeyEvent(QTest::Click, search->Edit1, Qt::Key_unknown, QString(c), {});
    QCOMPARE(search->Edit1->text(), typed);
    QVERIFY(search->ListView1->topLevelItemCount() > 0);
    QCOMPARE(Row(search->ListView1, 0), firstRow);
    QCOMPARE(search->Label2->text(), QStringLiteral("%1 Treffer").arg(search->ListView1->topLevelItemCount()));
    QCOMPARE(static_cast<std::size_t>(search->ListView1->topLevelItemCount()), search->matches().size());
    QVERIFY(s.boxes.shown.isEmpty());
}

void TestUnit11::selectedMatchIsMarkedOnTheMap()
{
    Setup s;
    TForm11* search = s.openSearch();
    search->Edit1->setText(QStringLiteral("hortensius"));
    for (int row : {0, 1, 2}) {
        search->ListView1->setCurrentItem(search->ListView1->topLevelItem(row));
        const DataFiles::IauName& m = search->matches()[static_cast<std::size_t>(row)];
        const App::MapPixel p = App::MapPixelOf(m.Latitude, m.Longitude);
        QVERIFY(s.main->Cursor2->isVisible());
        // The marker's centre (offset 11, 11) on the formation's map pixel.
        QCOMPARE(s.main->Cursor2->pos(), s.main->MoonImage->pos() + QPoint(p.Column - 11, p.Row - 11));
    }
    // Hortensius lies west of the map's centre and a little north of the equator.
    const App::MapPixel hortensius = App::MapPixelOf(search->matches()[0].Latitude, search->matches()[0].Longitude);
    QVERIFY(hortensius.Column < 200 - 80 && hortensius.Column > 200 - 120);
    QVERIFY(std::abs(hortensius.Row - 200) < 10);
}

void TestUnit11::adoptWritesWhatTheDefinitionModeWrites()
{
    // By search: "Abulfeda", Übernehmen.
    Setup bySearch;
    const QByteArray before = bySearch.catalogue();
    TForm11* search = bySearch.openSearch();
    search->Edit1->setText(QStringLiteral("abulfeda"));
    QCOMPARE(search->ListView1->topLevelItem(0)->text(0), QStringLiteral("Abulfeda"));
    const DataFiles::IauName abulfeda = search->matches()[0];
    search->Button1Click();
    QCOMPARE(bySearch.boxes.shown.size(), 1);
    QCOMPARE(bySearch.boxes.shown[0].text, QStringLiteral("Daten wurden hinzugefügt."));
    QVERIFY(!search->isVisible());
    QVERIFY(bySearch.main->isEnabled());
    // Reloaded and selected.
    QVERIFY(bySearch.main->ComboBox1->findText(QStringLiteral("Abulfeda")) >= 0);
    QCOMPARE(bySearch.main->ComboBox1->currentText(), QStringLiteral("Abulfeda"));
    QCOMPARE(bySearch.main->Label5->text(), QStringLiteral("Abulfeda"));
    QCOMPARE(bySearch.main->Label13->text(), QStringLiteral("Krater, Ø 62 km"));
    QVERIFY(bySearch.main->Button5->isEnabled()); // an own formation: deletable
    const QByteArray added = bySearch.catalogue().mid(before.size());
    QVERIFY(bySearch.catalogue().startsWith(before));

    const std::optional<DataFiles::FormationRecord> record =
        DataFiles::FindFormationByName(bySearch.app.Folder, "Abulfeda");
    QVERIFY(record);

    // By hand: the same frame dragged and the same entries typed.
    Setup byHand;
    TForm1& m = *byHand.main;
    m.NeuesObjektdefinieren1Click();
    m.MoonImageMouseOver(record->Left, record->Top);
    m.Cursor3MouseDown(11, 11);
    m.MoonImageMouseOver(record->Right, record->Bottom);
    m.Cursor3MouseOver(Qt::LeftButton, Qt::NoModifier, 11, 11);
    m.Cursor3MouseUp(11, 11);
    m.Button4Click();
    QVERIFY(m.Edit2->isEnabled());
    m.Edit2->setText(QStringLiteral("Abulfeda"));
    const QStringList latitude = Entries(abulfeda.Latitude);
    const QStringList longitude = Entries(abulfeda.Longitude);
    m.Edit3->setText(latitude[0]);
    m.Edit9->setText(latitude[1]);
    m.Edit11->setText(latitude[2]);
    m.Edit4->setText(longitude[0]);
    m.Edit10->setText(longitude[1]);
    m.Edit12->setText(longitude[2]);
    m.Edit6->setText(QString::fromStdString(DataFiles::Cp1252ToUtf8(record->Description[0])));
    m.Edit7->setText(QString::fromStdString(DataFiles::Cp1252ToUtf8(record->Description[1])));
    m.Edit8->setText(QString::fromStdString(DataFiles::Cp1252ToUtf8(record->Description[2])));
    m.Button2Click();
    QCOMPARE(byHand.boxes.shown.size(), 1);
    QCOMPARE(byHand.boxes.shown[0].text, QStringLiteral("Daten wurden hinzugefügt."));
    QCOMPARE(byHand.catalogue().mid(before.size()), added);

    // A click at the frame's centre finds it (no delivered frame lies there).
    bySearch.main->MoonImageMouseOver(record->Left + (record->Right - record->Left) / 2,
                                      record->Top + (record->Bottom - record->Top) / 2);
    bySearch.main->Cursor1Click();
    QCOMPARE(bySearch.main->Label5->text(), QStringLiteral("Abulfeda"));
}

void TestUnit11::nameAlreadyPresentIsSelected()
{
    Setup s;
    const QByteArray before = s.catalogue();
    TForm11* search = s.openSearch();
    search->Edit1->setText(QStringLiteral("rumker"));
    search->Button1Click();
    QVERIFY(s.boxes.shown.isEmpty());
    QCOMPARE(s.catalogue(), before);
    QCOMPARE(s.main->ComboBox1->currentText(), QStringLiteral("Mons Rümker"));
    QCOMPARE(s.main->Label5->text(), QStringLiteral("Mons Rümker"));
    QVERIFY(!search->isVisible());
}

void TestUnit11::closingEnablesTheMainWindow()
{
    Setup s;
    TForm11* search = s.openSearch();
    search->Edit1->setText(QStringLiteral("xyzzy"));
    QCOMPARE(search->ListView1->topLevelItemCount(), 0);
    QCOMPARE(search->Label2->text(), QStringLiteral("0 Treffer"));
    QVERIFY(!search->Button1->isEnabled());
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(!search->isVisible());
    QVERIFY(s.main->isEnabled());
    // Opened again, the text stays and its matches are listed.
    s.main->Formationsuchen1Click();
    QCOMPARE(search->Edit1->text(), QStringLiteral("xyzzy"));
    search->close();
    QVERIFY(!search->isVisible());
    QVERIFY(s.main->isEnabled());
    // Enter presses the focused button, as in every dialog of the program.
    s.main->Formationsuchen1Click();
    QTest::keyClick(search->Button2, Qt::Key_Return);
    QVERIFY(!search->isVisible());
    QVERIFY(s.main->isEnabled());
}

QTEST_MAIN(TestUnit11)
#include "test_unit11.moc"
