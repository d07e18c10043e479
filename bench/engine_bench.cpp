// Engine speed beside libnova (ELP 2000-82B Moon, VSOP87 Sun) and ERFA
// (eraMoon98, the Moon of Meeus's abridged ELP series, a peer of our series
// in accuracy).
//
// Target: the whole chain of one height computation (MoonPosition,
// SunPosition, PhysicalEphemerides, HorizontalPosition, MoonSemiDiameter and
// ShadowHeight, as the height panel runs them on every keystroke) within
// 3 microseconds. After the run the ratios of the chain to libnova's Moon
// position (full series, and without the terms below 0.01") and to ERFA's
// eraMoon98 are printed.
#include "engine/Rechn.h"
#include "tests/common/TestContexts.h"

#include <erfa.h>
#include <libnova/lunar.h>
#include <libnova/solar.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

using namespace Rechn;

namespace {

constexpr double AachenT = 0.042; // early 2004
constexpr double AachenJD = 2451545.0 + AachenT * 36525;
// libnova's precision argument is an angle in radians: terms below it are
// left out of the series. 0.01" in radians:
constexpr double LibnovaPrecision001Arcsec = 0.01 / 206264.80624709636;


void BM_MoonPosition(benchmark::State& state)
{
    double T = AachenT;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoonPosition(T));
        T += 1e-9;
    }
}
BENCHMARK(BM_MoonPosition);

void BM_SunPosition(benchmark::State& state)
{
    double T = AachenT;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SunPosition(T));
        T += 1e-9;
    }
}
BENCHMARK(BM_SunPosition);

void BM_PhysicalEphemerides(benchmark::State& state)
{
    const MoonPositionResult m = MoonPosition(AachenT);
    const SunPositionResult s = SunPosition(AachenT);
    const double sunDistance = AuToEarthRadii(s.SunDistance);
    double T = AachenT;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PhysicalEphemerides(T, m.EclipticLongitude, m.EclipticLatitude, m.Distance,
                                                     m.RightAscension, s.SunLongitude, sunDistance,
                                                     m.NutationInLongitude));
        T += 1e-9;
    }
}
BENCHMARK(BM_PhysicalEphemerides);

void BM_HeightChain(benchmark::State& state)
{
    ObservationContext c = TestContexts::Aachen(7, 3, 2004, 21, 5);
    for (auto _ : state) {
        const ShadowGeometry g = ComputeShadowGeometry(c);
        benchmark::DoNotOptimize(ShadowHeight(1.5, 10, -20, g));
        c.Minute = static_cast<std::uint16_t>((c.Minute + 1) % 60);
    }
}
BENCHMARK(BM_HeightChain);

// Rise, transit and set of one day: the search in time steps by the
// altitude's greatest rate (target: below 1 ms, a planner's header needs two).
void BM_MoonRiseTransitSet(benchmark::State& state)
{
    ObservationContext c = TestContexts::Aachen(7, 3, 2004, 12, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(MoonRiseTransitSet(c));
        c.Day = static_cast<std::uint16_t>(c.Day % 28 + 1);
    }
}
BENCHMARK(BM_MoonRiseTransitSet)->Unit(benchmark::kMicrosecond);

void BM_LibnovaMoonPositionFull(benchmark::State& state)
{
    double jd = AachenJD;
    ln_equ_posn p;
    for (auto _ : state) {
        ln_get_lunar_equ_coords_prec(jd, &p, 0);
        benchmark::DoNotOptimize(p);
        jd += 1e-6;
    }
}
BENCHMARK(BM_LibnovaMoonPositionFull);

void BM_LibnovaMoonPositionTruncated(benchmark::State& state)
{
    double jd = AachenJD;
    ln_equ_posn p;
    for (auto _ : state) {
        ln_get_lunar_equ_coords_prec(jd, &p, LibnovaPrecision001Arcsec);
        benchmark::DoNotOptimize(p);
        jd += 1e-6;
    }
}
BENCHMARK(BM_LibnovaMoonPositionTruncated);

// ERFA's Moon: geocentric position and velocity in the GCRS (au, au/day).
void BM_ErfaMoon98(benchmark::State& state)
{
    double jd = AachenJD;
    double pv[2][3];
    for (auto _ : state) {
        eraMoon98(jd, 0.0, pv);
        benchmark::DoNotOptimize(pv);
        jd += 1e-6;
    }
}
BENCHMARK(BM_ErfaMoon98);

void BM_LibnovaSunPosition(benchmark::State& state)
{
    double jd = AachenJD;
    ln_helio_posn p;
    for (auto _ : state) {
        ln_get_solar_geom_coords(jd, &p);
        benchmark::DoNotOptimize(p);
        jd += 1e-6;
    }
}
BENCHMARK(BM_LibnovaSunPosition);

// libnova has no physical ephemerides; its nearest relative is the position
// angle of the Moon's bright limb (Moon and Sun positions and a rotation).
void BM_LibnovaBrightLimb(benchmark::State& state)
{
    double jd = AachenJD;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ln_get_lunar_bright_limb(jd));
        jd += 1e-6;
    }
}
BENCHMARK(BM_LibnovaBrightLimb);

// Records the time per iteration of every benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Single runs, or the median of repetitions.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& ns = reporter.nanoseconds;
    if (ns.count("BM_HeightChain") && ns.count("BM_LibnovaMoonPositionFull") && ns.count("BM_LibnovaMoonPositionTruncated")) {
        const double chain = ns.at("BM_HeightChain");
        std::printf("\nHeight chain: %.2f us (target 3 us)\n", chain / 1000);
        std::printf("Height chain / libnova Moon position, full series:     %.4f\n",
                    chain / ns.at("BM_LibnovaMoonPositionFull"));
        std::printf("Height chain / libnova Moon position, cut at 0.01\":   %.4f\n",
                    chain / ns.at("BM_LibnovaMoonPositionTruncated"));
        if (ns.count("BM_ErfaMoon98"))
            std::printf("Height chain / ERFA eraMoon98:                        %.4f\n",
                        chain / ns.at("BM_ErfaMoon98"));
    }
    benchmark::Shutdown();
    return 0;
}
