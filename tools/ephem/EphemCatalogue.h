// vorla-ephem's formation catalogue: objects.dat in the data folder, the
// formation that --formation or --at names, and file errors that name the
// file.
//
// CatalogueFrom(options, workingFolder)
//   The folder of --data (relative to workingFolder), else workingFolder;
//   the file's name in messages as the user gave the folder.
// FromCatalogue(catalogue, read)
//   Runs read(folder); a RuntimeError gets the file's name in front
//   ("objects.dat: Datei nicht gefunden").
// SelectFormation(options, catalogue)
//   The record of --formation NAME (as typed, then regardless of case, then
//   from the IAU names with a note) or of --at X,Y; nothing when neither is
//   given. notFound holds "Kein Objekt gefunden." (with the nearest names
//   for a name) when the name or point has no formation.
#pragma once

#include "data/Formations.h"
#include "engine/RuntimeError.h"
#include "tools/ephem/EphemOptions.h"

#include <filesystem>
#include <optional>
#include <string>

namespace EphemTool {

struct Catalogue {
    std::filesystem::path folder;
    std::string shownName;
};

Catalogue CatalogueFrom(const Options& o, const std::filesystem::path& workingFolder);

template <class Read>
auto FromCatalogue(const Catalogue& catalogue, Read read)
{
    try {
        return read(catalogue.folder);
    } catch (const Rechn::RuntimeError& e) {
        throw Rechn::RuntimeError(catalogue.shownName + ": " + e.what());
    }
}

struct SelectedFormation {
    std::optional<DataFiles::FormationRecord> record;
    std::string notFound; // the message when a name or point finds nothing
    std::string note;     // where the record came from, when not objects.dat
};

SelectedFormation SelectFormation(const Options& o, const Catalogue& catalogue);

} // namespace EphemTool
