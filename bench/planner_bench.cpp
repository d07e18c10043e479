// The observation planner's speed targets:
//   one formation over 365 nights                    <= 50 ms
//   "Heute Nacht" over the delivered catalogue       <= 20 ms
//   "Heute Nacht" over 10,000 formations             <= 200 ms
// The catalogue is assets/objects.dat; the 10,000 formations are spread
// evenly over the near side with heights of 500 to 5,000 m.
#include "data/Formations.h"
#include "engine/ObservationMinute.h"
#include "app/ObservationPlanner.h"
#include "app/PlannerTexts.h"
#include "tests/common/TestContexts.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Sonneberg at 18:00 MEZ on 28 March 2004, the evening the plans start.
Rechn::ObservationContext Place() { return TestContexts::At("Sonneberg", 50.36, 11.17, 28, 3, 2004, 18, 0); }

void OneFormation365Nights(benchmark::State& state)
{
    const Rechn::ObservationContext place = Place();
    const Planner::PlannedFormation albategnius{"Albategnius", -11.2, 4.1, 4300.0};
    for (auto _ : state)
        benchmark::DoNotOptimize(Planner::PlanFormation(place, albategnius, Rechn::MinuteOfContext(place), 365));
}
BENCHMARK(OneFormation365Nights)->Unit(benchmark::kMillisecond);

void TonightDeliveredCatalogue(benchmark::State& state)
{
    const Rechn::ObservationContext place = Place();
    const std::vector<Planner::PlannedFormation> catalogue =
        Planner::FormationsFromCatalogue(DataFiles::ReadAllFormations(VORLA_ASSETS_DIR));
    state.counters["formations"] = static_cast<double>(catalogue.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(Planner::PlanTonight(place, catalogue, Rechn::MinuteOfContext(place)));
}
BENCHMARK(TonightDeliveredCatalogue)->Unit(benchmark::kMillisecond);

void Tonight10000Formations(benchmark::State& state)
{
    const Rechn::ObservationContext place = Place();
    std::vector<Planner::PlannedFormation> formations;
    for (int i = 0; i < 10000; ++i)
        formations.push_back({"F" + std::to_string(i), -80.0 + 160.0 * (i % 100) / 99.0,
                              -80.0 + 160.0 * (i / 100) / 99.0, 500.0 + 45.0 * (i % 101)});
    for (auto _ : state)
        benchmark::DoNotOptimize(Planner::PlanTonight(place, formations, Rechn::MinuteOfContext(place)));
}
BENCHMARK(Tonight10000Formations)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
