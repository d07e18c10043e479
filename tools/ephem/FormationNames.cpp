/*
 * Looks up formation names the way a user types them. MatchingName tries an exact byte match first
 * and then a case-folded one. NearestNames scores every name by a one-row edit distance over
 * case-folded texts, with a shortcut for names that contain the typed text. It keeps the names
 * within a third of the typed length and sorts them so that equal distances stay in list order.
 * Both functions return copies of entries from the given list, which they never change.
 */
#include "tools/ephem/FormationNames.h"

#include "data/Cp1252.h"

#include <algorithm>

using DataFiles::FoldCase;

std::optional<std::string> MatchingName(const std::vector<std::string>& names, std::string_view typed)
{
    // The exact pass comes first, so when two names fold to the same text, the one typed byte for
    // byte wins over an earlier one that only matches after folding.
    if (const auto exact = std::find(names.begin(), names.end(), typed); exact != names.end())
        return *exact;
    const std::string folded = FoldCase(typed);
    for (const std::string& name : names)
        if (FoldCase(name) == folded)
            return name;
    return std::nullopt;
}

namespace {

// Levenshtein distance kept in one row. Before step i, row[j] is the distance from the first i-1
// bytes of a to the first j bytes of b, and diagonal carries the old row[j-1]. For example, "mond"
// against "mont" ends with row[4] = 1.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::string> NearestNames(const std::vector<std::string>& names, std::string_view typed,
                                      std::size_t count)
{
    const std::string folded = FoldCase(typed);
    // The limit is a third of the folded length and never below 1. "Coper" (5 bytes) allows 1,
    // "Copernicus" (10) allows 3, and one or two typed bytes still allow 1.
    const std::size_t limit = std::max<std::size_t>(1, folded.size() / 3);
    struct Candidate {
        std::size_t distance;
        const std::string* name;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = FoldCase(names[i]);
        std::size_t distance = EditDistance(folded, name);
        // The containment shortcut needs three or more bytes. Otherwise a one- or two-byte text
        // would put every name containing it at distance 1, which is within the limit.
        if (folded.size() >= 3 && name.find(folded) != std::string::npos)
            distance = std::min<std::size_t>(distance, 1);
        if (distance <= limit)
            candidates.push_back({distance, &names[i]});
    }
    // A stable sort keeps list order among names at the same distance.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<std::string> nearest;
    for (const Candidate& c : candidates) {
        // A count of 0 breaks at once and returns an empty list.
        if (nearest.size() == count)
            break;
        // A name listed twice is suggested only once, and it does not use up one of the count
        // slots.
        if (std::find(nearest.begin(), nearest.end(), *c.name) == nearest.end())
            nearest.push_back(*c.name);
    }
    return nearest;
}
