// The alphabetical list order: one stable sort on collation keys must give
// exactly the order that inserting each name at its place gave (German
// collation, case-insensitive; equal names in file order), on generated
// catalogues of 155 to 100,000 names and on names chosen to compare equal.
#include "ui/FormationList.h"
#include "tests/common/GeneratedCatalogue.h"

#include "data/Cp1252.h"
#include "data/Formations.h"

#include <QCollator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fstream>

namespace {

// The order as the list was built before: each name inserted after every
// name that does not sort behind it. Quadratic; a reference only.
QStringList InsertedOneByOne(const QStringList& names)
{
    QCollator collator{QLocale(QLocale::German)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList items;
    for (const QString& name : names) {
        const auto place = std::upper_bound(items.begin(), items.end(), name, [&](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
        items.insert(place, name);
    }
    return items;
}

QStringList Names(const CatalogueTest::GeneratedCatalogue& catalogue)
{
    QStringList names;
    for (const CatalogueTest::GeneratedRecord& r : catalogue.Records)
        names.append(QString::fromStdString(DataFiles::Cp1252ToUtf8(r.Name)));
    return names;
}

} // namespace

class TestFormationList : public QObject {
    Q_OBJECT
private slots:
    void sameOrderAsInsertion_data();
    void sameOrderAsInsertion();
    void equalNamesKeepFileOrder();
    void namesReadFromTheCatalogue();
};

void TestFormationList::sameOrderAsInsertion_data()
{
    QTest::addColumn<int>("count");
    for (const int count : {155, 1000, 10000, 100000})
        QTest::newRow(qPrintable(QString::number(count))) << count;
}

void TestFormationList::sameOrderAsInsertion()
{
    QFETCH(int, count);
    const QStringList names = Names(CatalogueTest::GenerateCatalogue(count, 2024u + static_cast<unsigned>(count)));
    QStringList sorted = names;
    SortGermanNames(sorted);
    QCOMPARE(sorted, InsertedOneByOne(names));
}

// Names that the collation holds equal (letter case) or that differ only in
// accents, punctuation and blanks; the texts tell apart which came first.
void TestFormationList::equalNamesKeepFileOrder()
{
    const QStringList names = {
        QStringLiteral("plato"),     QStringLiteral("Plato"),    QStringLiteral("PLATO"),  QStringLiteral("Mösting"),
        QStringLiteral("Mosting"),   QStringLiteral("Möller"),   QStringLiteral("Straße"), QStringLiteral("Strasse"),
        QStringLiteral("STRASSE"),   QStringLiteral("Al-Biruni"), QStringLiteral("Al Biruni"), QStringLiteral(""),
        QStringLiteral("Ångström"),  QStringLiteral("Angstrom"), QStringLiteral("plato"),  QStringLiteral("10 km"),
        QStringLiteral("€-Krater"),  QStringLiteral("Œrsted"),   QStringLiteral("Oersted"), QStringLiteral("Zeta"),
    };
    QStringList sorted = names;
    SortGermanNames(sorted);
    QCOMPARE(sorted, InsertedOneByOne(names));
    // The three spellings of Plato in the order of the file.
    const qsizetype first = sorted.indexOf(QStringLiteral("plato"));
    QCOMPARE(sorted.mid(first, 4), (QStringList{QStringLiteral("plato"), QStringLiteral("Plato"), QStringLiteral("PLATO"),
                                                QStringLiteral("plato")}));
}

void TestFormationList::namesReadFromTheCatalogue()
{
    QTemporaryDir folder;
    const CatalogueTest::GeneratedCatalogue catalogue = CatalogueTest::GenerateCatalogue(500, 7, true);
    {
        std::ofstream out(QFile::encodeName(folder.filePath(QStringLiteral("objects.dat"))).toStdString(),
                          std::ios::binary);
        out << catalogue.Bytes;
    }
    const std::filesystem::path path = QFile::encodeName(folder.path()).toStdString();
    QStringList fileOrder;
    for (const std::string& name : DataFiles::ListFormationNames(path))
        fileOrder.append(QString::fromStdString(DataFiles::Cp1252ToUtf8(name)));
    QCOMPARE(FormationListNames(path, false), fileOrder);
    QCOMPARE(FormationListNames(path, true), InsertedOneByOne(fileOrder));
}

QTEST_MAIN(TestFormationList)
#include "test_formation_list.moc"
