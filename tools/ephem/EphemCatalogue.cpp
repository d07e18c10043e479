/*
 * Works out where objects.dat lives and which record a --formation or --at option selects.
 * CatalogueFrom builds the Catalogue from --data, and every read then goes through FromCatalogue
 * so that file errors carry the shown file name. A name is tried as typed, then through
 * MatchingName over all catalogue names, then from the IAU names file with a note. Otherwise it
 * gets a not-found message listing the nearest names.
 */
#include "tools/ephem/EphemCatalogue.h"

#include "data/Cp1252.h"
#include "tools/ephem/FormationNames.h"
#include "tools/ephem/SearchCommand.h"

#include <vector>

using namespace Rechn;

namespace EphemTool {

Catalogue CatalogueFrom(const Options& o, const std::filesystem::path& workingFolder)
{
    // Without --data the shown name is the bare "objects.dat". With --data daten the folder
    // becomes working/daten and the shown name becomes "daten/objects.dat", as the user typed it;
    // an absolute --data path replaces the working folder through std::filesystem's operator/.
    if (!o.Has("--data"))
        return {workingFolder, "objects.dat"};
    const std::filesystem::path given = o.Get("--data");
    return {workingFolder / given, (given / "objects.dat").string()};
}

namespace {

// "Kein Objekt gefunden.", for a name with the nearest names of the catalogue.
std::string NotFoundMessage(const std::vector<std::string>& names, const std::string& typed)
{
    // Up to three suggestions are joined as " Meinten Sie: A, B oder C?". Two give "A oder B?",
    // one gives "A?", and none leaves the sentence without a question mark.
    const std::vector<std::string> nearest = NearestNames(names, typed, 3);
    std::string message = "Kein Objekt gefunden.";
    for (std::size_t i = 0; i < nearest.size(); ++i)
        message += (i == 0 ? " Meinten Sie: " : i + 1 == nearest.size() ? " oder " : ", ")
                   + DataFiles::Cp1252ToUtf8(nearest[i]);
    return nearest.empty() ? message : message + "?";
}

// The record an IAU name would be adopted as; nothing without the names file.
std::optional<DataFiles::FormationRecord> IauFallback(const std::string& name, const Catalogue& catalogue)
{
    // Any RuntimeError from the IAU lookup counts as no record, so the caller goes on to the
    // not-found message and does not fail.
    try {
        return IauFormation(name, catalogue.folder);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

SelectedFormation SelectFormation(const Options& o, const Catalogue& catalogue)
{
    if (o.Has("--formation") && o.Has("--at"))
        throw UsageError{"--formation und --at schließen einander aus."};
    SelectedFormation selected;
    std::optional<DataFiles::FormationRecord>& record = selected.record;
    if (o.Has("--formation")) {
        // The typed text is converted to CP1252 because the catalogue's names are compared in that
        // encoding.
        const std::string typed = DataFiles::Utf8ToCp1252(o.Get("--formation"));
        record = FromCatalogue(catalogue, [&](const auto& folder) { return DataFiles::FindFormationByName(folder, typed); });
        if (!record) {
            const std::vector<std::string> names =
                FromCatalogue(catalogue, [](const auto& folder) { return DataFiles::ListFormationNames(folder); });
            // MatchingName yields a catalogue spelling of the name, and the record is then read
            // again under that exact spelling.
            if (const std::optional<std::string> name = MatchingName(names, typed))
                record = FromCatalogue(catalogue,
                                       [&](const auto& folder) { return DataFiles::FindFormationByName(folder, *name); });
            else if ((record = IauFallback(o.Get("--formation"), catalogue)))
                selected.note = "Nicht in objects.dat; Angaben aus der Namensliste der IAU (iaunames.dat), "
                                "wie \"Formation suchen\" sie übernehmen würde.";
            else
                selected.notFound = NotFoundMessage(names, typed);
        }
    } else if (o.Has("--at")) {
        // Split keeps every part, so "200,180,5" gives three parts and is rejected as a usage
        // error, just like a value without a comma.
        const std::vector<std::string> xy = Split(o.Get("--at"), ',');
        if (xy.size() != 2)
            throw UsageError{"Kartenpunkt als X,Y angeben, z. B. --at 200,180."};
        const int x = WholeNumber(xy[0], "X"), y = WholeNumber(xy[1], "Y");
        record = FromCatalogue(catalogue, [&](const auto& folder) { return DataFiles::FindFormationAt(folder, x, y); });
        if (!record)
            selected.notFound = "Kein Objekt gefunden.";
    }
    // With neither option present, both record and notFound stay empty.
    return selected;
}

} // namespace EphemTool
