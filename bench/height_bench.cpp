// Speed of one shadow timing: the observer's geometry of the instant
// (ephemerides, topocentric view, drift from three positions) and the
// geometric height of one formation.
//
// Target: at most 20 microseconds per timing (a series of timings is worked
// through at once in the measurement window). BM_GeometricHeightOnly shows
// the share of the inverse itself.
#include "engine/GeometricShadowHeight.h"
#include "engine/ObserverGeometry.h"
#include "tests/common/TestContexts.h"

#include <benchmark/benchmark.h>

using namespace Rechn;

namespace {

// Albategnius on 28 March 2004, 21:07 MEZ in Aachen: waxing crescent, the
// crater's floor beside the morning terminator.
ObservationContext AlbategniusEvening() { return TestContexts::Aachen(28, 3, 2004, 21, 7); }

void BM_GeometricHeightPerTiming(benchmark::State& state)
{
    const ObservationContext c = AlbategniusEvening();
    double t = 1.0;
    for (auto _ : state) {
        const ObserverGeometry g = ObserverGeometryAt(c);
        benchmark::DoNotOptimize(GeometricShadowHeight(t, -11.24, 4.01, g, 3200.0));
        t = t < 2.0 ? t + 0.01 : 1.0;
    }
}
BENCHMARK(BM_GeometricHeightPerTiming);

void BM_GeometricHeightOnly(benchmark::State& state)
{
    const ObserverGeometry g = ObserverGeometryAt(AlbategniusEvening());
    double t = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GeometricShadowHeight(t, -11.24, 4.01, g, 3200.0));
        t = t < 2.0 ? t + 0.01 : 1.0;
    }
}
BENCHMARK(BM_GeometricHeightOnly);

} // namespace

BENCHMARK_MAIN();
