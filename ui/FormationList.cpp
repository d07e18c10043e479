/*
 * Collects the formation names from the data folder, converting each from Windows-1252 bytes to a
 * QString. On request it orders them by a case-insensitive German collation.
 */
#include "ui/FormationList.h"

#include "data/Cp1252.h"
#include "data/Formations.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

void SortGermanNames(QStringList& names)
{
    QCollator collator{QLocale(QLocale::German)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // One key per name, index-aligned with names, so each comparison is a cheap key compare.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : std::as_const(names))
        keys.push_back(collator.sortKey(name));
    std::vector<qsizetype> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices rather than strings; being stable, keys that compare equal keep their file
    // order.
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
    // The keys are released before the sorted copy is built, so both are never held at once.
    keys = {};
    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order)
        sorted.append(std::move(names[i]));
    names = std::move(sorted);
}

QStringList FormationListNames(const std::filesystem::path& folder, bool alphabetical)
{
    QStringList names;
    DataFiles::ForEachFormationName(folder, [&](std::string_view name) {
        names.append(QString::fromStdString(DataFiles::Cp1252ToUtf8(name)));
    });
    if (alphabetical)
        SortGermanNames(names);
    return names;
}
