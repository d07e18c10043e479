// --list, --search and the info box of --formation or --at.
#include "tools/ephem/Commands.h"

#include "data/Cp1252.h"
#include "tools/ephem/EphemWriters.h"
#include "tools/ephem/SearchCommand.h"

namespace EphemTool {

// Any option other than --list and --data is a usage error, which RunEphem reports with status 2.
// A file error instead leaves as a RuntimeError from FromCatalogue, with the catalogue's shown
// name in front, so the error stream goes unused.
int RunList(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream&)
{
    for (const auto& [name, value] : o.values)
        if (name != "--list" && name != "--data")
            throw UsageError{"--list steht allein."};
    const std::vector<std::string> names =
        FromCatalogue(catalogue, [](const auto& folder) { return DataFiles::ListFormationNames(folder); });
    // Names are kept in CP1252 in the catalogue and are converted to UTF-8 one per line for
    // output.
    for (const std::string& name : names)
        out << DataFiles::Cp1252ToUtf8(name) << "\n";
    return 0;
}

int RunSearch(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    for (const auto& [name, value] : o.values)
        if (name != "--search" && name != "--json" && name != "--data")
            throw UsageError{"--search steht allein (mit --json und --data)."};
    const std::size_t found = WriteSearch(o.Get("--search"), o.Has("--json"), catalogue.folder, out);
    // Zero hits is status 1, with "Kein Treffer." on stderr.
    if (found == 0)
        err << "Kein Treffer.\n";
    return found == 0 ? 1 : 0;
}

int RunFormationInfo(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    // SelectFormation returns neither a record nor a notFound message when --formation and --at
    // are both absent. Run only calls this with one of them given, so the record dereferenced
    // below exists.
    const SelectedFormation selected = SelectFormation(o, catalogue);
    // The IAU note goes to stderr, so stdout holds only the info box or the JSON.
    if (!selected.note.empty())
        err << selected.note << "\n";
    if (!selected.notFound.empty()) {
        err << selected.notFound << "\n";
        return 1;
    }
    if (o.Has("--json")) {
        JsonWriter j;
        j.BeginObject();
        WriteFormationJson(j, *selected.record);
        WriteUnitsJson(j, false, true, nullptr);
        out << j.EndObject().Text() << "\n";
    } else {
        WriteFormationText(out, *selected.record);
    }
    return 0;
}

} // namespace EphemTool
