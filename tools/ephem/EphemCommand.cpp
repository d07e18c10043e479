#include "tools/ephem/EphemCommand.h"

#include "engine/RuntimeError.h"
#include "tools/ephem/Commands.h"
#include "tools/ephem/PhotoCommand.h"
#include "tools/ephem/GotoCommand.h"

#include <new>
#include <span>

using namespace EphemTool;

namespace {

// The commands an option selects; the first row whose option is given runs.
// A new command is one row here: its selecting option, its function and its
// own option rows (the selecting option among them), declared in the
// command's header in tools/ephem/, for example
//     {"--photo", RunPhoto, PhotoOptions()},   // tools/ephem/PhotoCommand.h
//     {"--goto", RunGoto, GotoOptions()},      // tools/ephem/GotoCommand.h
// Its rows follow the base options in the help.
struct Command {
    const char* option;
    CommandFunction run;
    std::span<const OptionRow> options;
};
const Command Commands[] = {
    {"--rise-set", RunRiseSet, {}},
    {"--tonight", RunTonight, {}},
    {"--plan", RunPlan, {}},
    {"--list", RunList, {}},
    {"--search", RunSearch, {}},
    {"--photo", RunPhoto, PhotoOptions()},
    {"--goto", RunGoto, GotoOptions()},
};

// Without a command: a formation alone is its info box; a date, time and
// place give the reports (and with --shadow the height).
int Run(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err)
{
    for (const Command& command : Commands)
        if (o.Has(command.option))
            return command.run(o, catalogue, out, err);
    const bool wantsReports = o.Has("--date") || o.Has("--time") || o.Has("--lat") || o.Has("--lon");
    if (!wantsReports && !o.Has("--shadow") && (o.Has("--formation") || o.Has("--at")))
        return RunFormationInfo(o, catalogue, out, err);
    return RunReports(o, catalogue, out, err);
}

} // namespace

std::vector<OptionRow> EphemOptionRows()
{
    const std::span<const OptionRow> base = BaseOptions();
    std::vector<OptionRow> rows(base.begin(), base.end());
    for (const Command& command : Commands)
        rows.insert(rows.end(), command.options.begin(), command.options.end());
    return rows;
}

int RunEphem(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
             std::ostream& err)
{
    try {
        if (args.empty())
            throw UsageError{"Es fehlen Argumente."};
        const std::vector<OptionRow> rows = EphemOptionRows();
        const Options options = Parse(args, rows);
        if (options.Has("--help")) {
            out << HelpText(rows);
            return 0;
        }
        if (options.Has("--version")) {
            out << "vorla-ephem (Vorla-Nusk) " << VORLA_VERSION << "\n";
            return 0;
        }
        return Run(options, CatalogueFrom(options, folder), out, err);
    } catch (const UsageError& e) {
        err << e.message << "\n" << Usage << "Mehr mit: vorla-ephem --help\n";
        return 2;
    } catch (const Rechn::RuntimeError& e) {
        err << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        err << "Zu wenig Arbeitsspeicher\n";
        return 1;
    }
}
