// Lookups in generated catalogues in the layout of objects.dat (names in
// random order, tests/common/GeneratedCatalogue.h). Targets: a worst-case
// lookup (the last record, or none) under 5 ms at 10,000 records and under
// 300 ms at 1,000,000 records with flat memory (the file is streamed; the
// whole-process peak is measured with /usr/bin/time, see docs/performance.md).
//
// Arg: the number of records.
#include "data/Formations.h"
#include "tests/common/GeneratedCatalogue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A generated catalogue in a folder of its own; removed at exit.
class Catalogue {
public:
    explicit Catalogue(int count)
    {
        std::string pattern = (fs::temp_directory_path() / "vorla-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        Folder = pattern;
        const CatalogueTest::GeneratedCatalogue generated = CatalogueTest::GenerateCatalogue(count, 42);
        std::ofstream out(Folder / "objects.dat", std::ios::binary);
        out << generated.Bytes;
        // The worst case by name: the name whose first record comes last.
        std::map<std::string, std::size_t> first;
        for (std::size_t i = 0; i < generated.Records.size(); ++i)
            first.emplace(generated.Records[i].Name, i);
        std::size_t latest = 0;
        for (const auto& [name, index] : first)
            latest = std::max(latest, index);
        Last = generated.Records[latest];
        LastIndex = latest;
    }
    ~Catalogue()
    {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    fs::path Folder;
    CatalogueTest::GeneratedRecord Last;
    std::size_t LastIndex = 0;
};

const Catalogue& CatalogueOf(int count)
{
    static std::map<int, std::unique_ptr<Catalogue>> made;
    auto& catalogue = made[count];
    if (!catalogue)
        catalogue = std::make_unique<Catalogue>(count);
    return *catalogue;
}

void FindLastByName(benchmark::State& state)
{
    const Catalogue& catalogue = CatalogueOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto record = DataFiles::FindFormationByName(catalogue.Folder, catalogue.Last.Name);
        if (!record || record->Left != catalogue.Last.Left)
            state.SkipWithError("last record not found");
        benchmark::DoNotOptimize(record);
    }
    state.counters["record"] = static_cast<double>(catalogue.LastIndex + 1);
}
BENCHMARK(FindLastByName)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void FindByNameMissing(benchmark::State& state)
{
    const Catalogue& catalogue = CatalogueOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto record = DataFiles::FindFormationByName(catalogue.Folder, "Nicht vorhanden");
        if (record)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(FindByNameMissing)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A point in no frame: every record is read and tested.
void FindAtEmptyPoint(benchmark::State& state)
{
    const Catalogue& catalogue = CatalogueOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto record = DataFiles::FindFormationAt(catalogue.Folder, 1000, 1000);
        if (record)
            state.SkipWithError("found");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(FindAtEmptyPoint)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ListNames(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const Catalogue& catalogue = CatalogueOf(count);
    for (auto _ : state) {
        std::size_t names = 0;
        DataFiles::ForEachFormationName(catalogue.Folder, [&](std::string_view name) { names += !name.empty(); });
        if (names != static_cast<std::size_t>(count))
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(ListNames)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A catalogue of two records with 1,000,000 blank lines (2 MB) before the
// first, between them and after the last, as a hand edit may leave: every
// reader passes them over once. Target: under a second for each reading.
class BlankLinesCatalogue {
public:
    BlankLinesCatalogue()
    {
        std::string pattern = (fs::temp_directory_path() / "vorla-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        Folder = pattern;
        std::string blanks;
        blanks.reserve(2 * 1000000);
        for (int i = 0; i < 1000000; ++i)
            blanks += "\r\n";
        const std::string record = "1\r\n5\r\n1\r\n5\r\nA\r\n\r\n\r\n\r\n\r\n\r\n\r\n2\r\n";
        std::ofstream out(Folder / "objects.dat", std::ios::binary);
        out << blanks << record << blanks << "7\r\n9\r\n7\r\n9\r\nB\r\n\r\n\r\n\r\n\r\n\r\n\r\n2\r\n" << blanks;
    }
    ~BlankLinesCatalogue()
    {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    fs::path Folder;
};

const BlankLinesCatalogue& Blanks()
{
    static const BlankLinesCatalogue catalogue;
    return catalogue;
}

void ListNamesAmongBlankLines(benchmark::State& state)
{
    for (auto _ : state) {
        const auto names = DataFiles::ListFormationNames(Blanks().Folder);
        if (names != std::vector<std::string>{"A", "B"})
            state.SkipWithError("wrong names");
    }
}
BENCHMARK(ListNamesAmongBlankLines)->Unit(benchmark::kMillisecond);

void FindAmongBlankLines(benchmark::State& state)
{
    for (auto _ : state) {
        const auto record = DataFiles::FindFormationAt(Blanks().Folder, 8, 8);
        if (!record || record->Name != "B")
            state.SkipWithError("not found");
    }
}
BENCHMARK(FindAmongBlankLines)->Unit(benchmark::kMillisecond);

void ReadAllAmongBlankLines(benchmark::State& state)
{
    for (auto _ : state) {
        const auto records = DataFiles::ReadAllFormations(Blanks().Folder);
        if (records.size() != 2)
            state.SkipWithError("wrong records");
    }
}
BENCHMARK(ReadAllAmongBlankLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
