// Speed of one shadow timing: the geometry of the instant (ephemerides,
// horizontal position, drift) and the geometric height of one formation.
//
// Target: at most 20 microseconds per timing (a series of timings is worked
// through at once in the measurement window). BM_GeometricHeightOnly shows
// the share of the inverse itself.
#include "GeometricShadowHeight.h"
#include "ShadowHeight.h"

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace Rechn;

namespace {

// Albategnius on 28 March 2004, 21:07 MEZ in Aachen: waxing crescent, the
// crater's floor beside the morning terminator.
ObservationContext Aachen()
{
    ObservationContext c;
    c.PlaceName = "Aachen";
    c.Latitude = 50.7741;
    c.Longitude = 6.0833;
    c.Day = 28;
    c.Month = 3;
    c.Year = 2004;
    c.Hour = 21;
    c.Minute = 7;
    return c;
}

void BM_GeometricHeightPerTiming(benchmark::State& state)
{
    const ObservationContext c = Aachen();
    double t = 1.0;
    for (auto _ : state) {
        const ShadowGeometry g = ComputeShadowGeometry(c);
        benchmark::DoNotOptimize(GeometricShadowHeight(t, -11.24, 4.01, g, 3200.0));
        t = t < 2.0 ? t + 0.01 : 1.0;
    }
}
BENCHMARK(BM_GeometricHeightPerTiming);

void BM_GeometricHeightOnly(benchmark::State& state)
{
    const ShadowGeometry g = ComputeShadowGeometry(Aachen());
    double t = 1.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GeometricShadowHeight(t, -11.24, 4.01, g, 3200.0));
        t = t < 2.0 ? t + 0.01 : 1.0;
    }
}
BENCHMARK(BM_GeometricHeightOnly);

} // namespace

BENCHMARK_MAIN();
