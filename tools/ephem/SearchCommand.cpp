/*
 * Serves --search and the IAU-name fallback of --formation. Both convert the UTF-8 input to CP1252
 * before comparing it with the name data read from folder, and convert each stored string back to
 * UTF-8 for output. WriteSearch prints the matches as tab-separated lines or as one JSON object.
 * IauFormation turns the entry whose search key equals that of the given name into a formation
 * record.
 */
#include "tools/ephem/SearchCommand.h"

#include "data/Cp1252.h"
#include "app/FormationSearch.h"
#include "data/IauNames.h"
#include "tools/ephem/Json.h"

#include <vector>

std::size_t WriteSearch(const std::string& text, bool json, const std::filesystem::path& folder, std::ostream& out)
{
    // The query is converted to CP1252 because the names it is searched against are compared in
    // that encoding.
    const std::vector<DataFiles::IauName> matches = App::SearchIauNames(folder, DataFiles::Utf8ToCp1252(text));
    if (json) {
        JsonWriter j;
        j.BeginObject().String("Search", text).BeginArray("Matches");
        for (const DataFiles::IauName& m : matches) {
            j.BeginObject()
                .String("Name", DataFiles::Cp1252ToUtf8(m.Name))
                .String("Type", DataFiles::Cp1252ToUtf8(m.GermanType))
                .Number("DiameterKm", m.DiameterKm)
                .Number("Latitude", m.Latitude)
                .Number("Longitude", m.Longitude)
                .BeginArray("Origin");
            // Origin is written as an array with one string per stored line. An entry without
            // origin lines gets an empty array.
            for (const std::string& line : m.Origin)
                j.ArrayString(DataFiles::Cp1252ToUtf8(line));
            j.EndArray().EndObject();
        }
        out << j.EndArray().EndObject().Text() << "\n";
    } else {
        for (const DataFiles::IauName& m : matches)
            out << DataFiles::Cp1252ToUtf8(m.Name) << "\t" << DataFiles::Cp1252ToUtf8(m.GermanType) << "\t"
                << App::DiameterText(m.DiameterKm) << "\t" << App::LatitudeText(m.Latitude) << "\t"
                << App::LongitudeText(m.Longitude) << "\n";
    }
    // The count is returned in both output modes, so the caller can react to zero matches.
    return matches.size();
}

std::optional<DataFiles::FormationRecord> IauFormation(const std::string& utf8Name,
                                                       const std::filesystem::path& folder)
{
    // The given name and each entry name both pass through SearchKey, so entries match on equal
    // keys, not on identical spelling.
    const std::string key = App::SearchKey(DataFiles::Utf8ToCp1252(utf8Name));
    std::optional<DataFiles::FormationRecord> record;
    // The callback returns true for an entry whose key differs and false once a record has been
    // taken from a matching entry.
    DataFiles::ForEachIauName(folder, [&](const DataFiles::IauName& entry) {
        if (App::SearchKey(entry.Name) != key)
            return true;
        record = App::AdoptionRecord(entry);
        return false;
    });
    // The result is empty when no entry's key equals the name's key.
    return record;
}
