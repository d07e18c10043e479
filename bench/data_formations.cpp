// Lookups in a generated catalogue of 10,000 formations. Target: under 5 ms
// per lookup, the whole file being read and scanned each time.
#include "Formations.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The frame layout below assumes 100 columns of records, so 10,000 fills a 100 x 100 grid.
constexpr int FormationCount = 10000;

// A catalogue of FormationCount records on a 100 x 100 grid of small
// frames, with texts of typical length; removed at exit.
class Catalogue {
public:
    Catalogue()
    {
        // mkdtemp fills the trailing XXXXXX in place, so the pattern becomes the folder's name;
        // without a folder no benchmark can run.
        std::string pattern = (fs::temp_directory_path() / "vorla-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        Folder = pattern;
        // Binary mode writes "\r\n" unchanged on every platform.
        std::ofstream out(Folder / "objects.dat", std::ios::binary);
        for (int i = 0; i < FormationCount; ++i) {
            // Frames are 4 pixels apart and span left to left + 3, so no two overlap. Example: i =
            // 101 gives left 4, right 7, top 4, bottom 7.
            const int left = (i % 100) * 4;
            const int top = (i / 100) * 4;
            // Twelve lines per record, written in this order; only the frame, the name and the
            // last line vary with i.
            const std::string lines[] = {
                std::to_string(left),
                std::to_string(left + 3),
                std::to_string(top),
                std::to_string(top + 3),
                Name(i),
                "-12,3456",
                "45,678",
                std::to_string(1000 + i % 4000),
                "Ringwallebene mit flachem Boden und einigen",
                "kleinen Kratern; der Wall ist im Westen",
                "stark abgetragen und von Rillen durchzogen.",
                i % 10 == 0 ? "2" : "1",
            };
            for (const std::string& line : lines)
                out << line << "\r\n";
        }
    }
    ~Catalogue()
    {
        std::error_code ignored;
        // Removal errors are ignored so the destructor never throws.
        fs::remove_all(Folder, ignored);
    }
    // Used both to write the records and to look them up, so the two always agree.
    static std::string Name(int i) { return "Krater Nummer " + std::to_string(i); }

    fs::path Folder;
};

const Catalogue& TheCatalogue()
{
    // Built on first use, shared by every benchmark and removed at program exit.
    static const Catalogue catalogue;
    return catalogue;
}

// Arg: the index of the record to find (the last one is the worst case).
void FindByName(benchmark::State& state)
{
    const Catalogue& catalogue = TheCatalogue();
    // The name is built outside the loop, so only the lookup is timed.
    const std::string name = Catalogue::Name(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto record = DataFiles::FindFormationByName(catalogue.Folder, name);
        if (!record)
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(FindByName)->Arg(0)->Arg(FormationCount / 2)->Arg(FormationCount - 1)->Unit(benchmark::kMillisecond);

void FindByNameMissing(benchmark::State& state)
{
    const Catalogue& catalogue = TheCatalogue();
    for (auto _ : state) {
        auto record = DataFiles::FindFormationByName(catalogue.Folder, "Nicht vorhanden");
        if (record)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(FindByNameMissing)->Unit(benchmark::kMillisecond);

// Arg: the index of the record whose frame holds the point.
void FindAtPoint(benchmark::State& state)
{
    const Catalogue& catalogue = TheCatalogue();
    const int i = static_cast<int>(state.range(0));
    // The +1 puts the point strictly inside the frame. Example: i = 5000 gives column 1, row 201,
    // within left 0 to 3 and top 200 to 203.
    const int column = (i % 100) * 4 + 1;
    const int row = (i / 100) * 4 + 1;
    for (auto _ : state) {
        auto record = DataFiles::FindFormationAt(catalogue.Folder, column, row);
        if (!record || record->Name != Catalogue::Name(i))
            state.SkipWithError("wrong record");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(FindAtPoint)->Arg(0)->Arg(FormationCount / 2)->Arg(FormationCount - 1)->Unit(benchmark::kMillisecond);

void FindAtEmptyPoint(benchmark::State& state)
{
    const Catalogue& catalogue = TheCatalogue();
    for (auto _ : state) {
        // The frames end at 399, so (1000, 1000) lies in none, and every record is read and
        // tested.
        auto record = DataFiles::FindFormationAt(catalogue.Folder, 1000, 1000);
        if (record)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(FindAtEmptyPoint)->Unit(benchmark::kMillisecond);

void ListNames(benchmark::State& state)
{
    const Catalogue& catalogue = TheCatalogue();
    for (auto _ : state) {
        auto names = DataFiles::ListFormationNames(catalogue.Folder);
        // One name is written per record, so the list must hold FormationCount entries.
        if (names.size() != FormationCount)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(ListNames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
