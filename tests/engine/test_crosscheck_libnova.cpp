// The whole lunar and solar series against an independent theory.
//
// Reference: libnova 0.16 (Debian's libnova-dev), whose Moon is the full
// ELP 2000-82B and whose Sun is VSOP87. libnova gives ecliptic coordinates
// referred to the mean ecliptic and equinox of J2000; they are carried to
// the mean ecliptic and equinox of date with the IAU 1976 ecliptic
// precession (eta, Pi, p), the frame of our series. Both theories are
// evaluated at the same Julian date: our T counts UT without Delta T, and we
// compare theories, not clocks, so no Delta T enters here either.
//
// Two kinds of check, over 4000 instants from 1900 to 2100:
//  1. Whole-series agreement: the largest difference in longitude, latitude
//     and distance stays within the measured error of the abridged theory.
//  2. Harmonic analysis of the residuals: at the argument of every row of
//     the solar term table, the residual longitude (and parallax) has an
//     amplitude below a limit well under the smallest coefficient that
//     matters. A single wrong coefficient or multiplier shows up there as
//     a residual of its own size, even where it hides in the maximum.
//
// Measured with the correct tables (see the printed figures):
//   Moon: max |dLongitude| 4.1", |dLatitude| 9.9", |dDistance| 30 km;
//         harmonic amplitudes <= 0.17" (longitude), <= 0.03" (parallax),
//         <= 0.26" (latitude terms, one documented exception).
//   Sun:  max |dLongitude| 2.8", |dLatitude| 0.23", |dDistance| 2.6e-6 AU;
//         harmonic amplitudes <= 0.17" (one documented exception).
// So any longitude coefficient of the lunar table wrong by more than about
// 0.25", any parallax coefficient by more than 0.05" and any planetary
// term of the Sun by more than 0.2" fails the harmonic checks; larger
// slips (a sign, a digit of a big term) also fail the whole-series check.
// Limits are set a little above these figures.
#include "engine/Constants.h"
#include "engine/MoonEcliptic.h"
#include "engine/MoonSeriesTables.h"
#include "engine/SunPosition.h"
#include "engine/SunSeriesTables.h"
#include "tests/common/TestAngles.h"

#include <libnova/lunar.h>
#include <libnova/solar.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace Rechn;
using TestAngles::Wrap180;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radian = Pi / 180;
constexpr double Arcsecond = Radian / 3600;
constexpr double ElpEarthRadiusKm = 6378.14; // the Earth radius of the lunar parallax

// Ecliptic coordinates (degrees) of J2000 carried to the mean ecliptic and
// equinox of the date t centuries later (IAU 1976, starting epoch J2000).
void PrecessFromJ2000(double t, double& longitude, double& latitude)
{
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * Arcsecond;
    const double bigPi = 174.876384 * Radian - (869.8089 * t - 0.03536 * t * t) * Arcsecond;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * Arcsecond;
    const double l0 = longitude * Radian, b0 = latitude * Radian;
    const double A = std::cos(eta) * std::cos(b0) * std::sin(bigPi - l0) - std::sin(eta) * std::sin(b0);
    const double B = std::cos(b0) * std::cos(bigPi - l0);
    const double C = std::cos(eta) * std::sin(b0) + std::sin(eta) * std::cos(b0) * std::sin(bigPi - l0);
    longitude = (p + bigPi - std::atan2(A, B)) / Radian;
    latitude = std::asin(C) / Radian;
}

struct Sample {
    double T;
    double moonLongitude, moonLatitude, moonDistanceKm; // ours minus reference
    double sunLongitude, sunLatitude, sunDistanceAu;
};

const std::vector<Sample>& Samples()
{
    static const std::vector<Sample> samples = [] {
        std::vector<Sample> s;
        const double first = 2415020.5, last = 2488070.5; // 1900 to 2100
        const int count = 4000;
        const double step = (last - first) / count;
        for (int i = 0; i < count; ++i) {
            const double jd = first + i * step + 0.3137 * std::sin(i * 0.7); // irregular sampling
            const double T = (jd - 2451545.0) / 36525;
            Sample x;
            x.T = T;
            const MoonEclipticResult moon = MoonEcliptic(T);
            ln_lnlat_posn ref;
            ln_get_lunar_ecl_coords(jd, &ref, 0);
            PrecessFromJ2000(T, ref.lng, ref.lat);
            x.moonLongitude = Wrap180(moon.Longitude - ref.lng) * 3600;
            x.moonLatitude = (moon.Latitude - ref.lat) * 3600;
            x.moonDistanceKm = moon.Distance * ElpEarthRadiusKm - ln_get_lunar_earth_dist(jd);

            const SunPositionResult sun = SunPosition(T);
            ln_helio_posn sref;
            ln_get_solar_geom_coords(jd, &sref);
            double sl = sref.L, sb = sref.B;
            PrecessFromJ2000(T, sl, sb);
            x.sunLongitude = Wrap180(sun.SunLongitude - sl) * 3600;
            x.sunLatitude = (sun.SunLatitude - sb) * 3600;
            x.sunDistanceAu = sun.SunDistance - sref.R;
            s.push_back(x);
        }
        return s;
    }();
    return samples;
}

// Amplitude of the residual r at the argument a(T) (least squares for one
// sine and one cosine over the samples).
template <class Residual, class Argument>
double Amplitude(Residual residual, Argument argument)
{
    double ss = 0, sc = 0, s2 = 0, c2 = 0, scs = 0;
    for (const Sample& x : Samples()) {
        const double a = argument(x.T), s = std::sin(a), c = std::cos(a), r = residual(x);
        ss += r * s;
        sc += r * c;
        s2 += s * s;
        c2 += c * c;
        scs += s * c;
    }
    const double det = s2 * c2 - scs * scs;
    const double bs = (ss * c2 - sc * scs) / det;
    const double bc = (sc * s2 - ss * scs) / det;
    return std::hypot(bs, bc);
}

// Mean arguments (radians) of the lunar theory, l, ls, F and D.
double LunarArgument(int l, int ls, int F, int D, double T)
{
    const double ml = 2 * Pi * (0.37489701 + 1325.55240982 * T);
    const double mls = 2 * Pi * (0.99312619 + 99.99735956 * T);
    const double mF = 2 * Pi * (0.25909918 + 1342.2278298 * T);
    const double mD = 2 * Pi * (0.82736186 + 1236.85308708 * T);
    return l * ml + ls * mls + F * mF + D * mD;
}

template <class Member>
double MaxAbs(Member member)
{
    double m = 0;
    for (const Sample& x : Samples())
        m = std::max(m, std::abs(x.*member));
    return m;
}

} // namespace

TEST(CrossCheckElp2000, WholeSeriesAgreement)
{
    const double dL = MaxAbs(&Sample::moonLongitude), dB = MaxAbs(&Sample::moonLatitude),
                 dR = MaxAbs(&Sample::moonDistanceKm);
    std::printf("Moon vs ELP 2000-82B, 1900-2100: max |dL| %.2f\", |dB| %.2f\", |dR| %.1f km\n", dL, dB, dR);
    EXPECT_LT(dL, 5.0);
    EXPECT_LT(dB, 11.0);
    EXPECT_LT(dR, 35.0);
}

TEST(CrossCheckElp2000, NoResidualAtAnyTermOfTheSolarTable)
{
    double worstLongitude = 0, worstParallax = 0;
    int row = 0;
    for (const MoonSeries::SolarTerm& t : MoonSeries::SolarTermTable) {
        ++row;
        const auto argument = [&](double T) { return LunarArgument(t.l, t.ls, t.F, t.D, T); };
        const double longitude = Amplitude([](const Sample& x) { return x.moonLongitude; }, argument);
        // Distance residual as a residual of sin(parallax) in arcseconds.
        const double parallax = Amplitude(
            [](const Sample& x) { return x.moonDistanceKm / (60.27 * ElpEarthRadiusKm) * 3422.7; }, argument);
        EXPECT_LT(longitude, 0.25) << "row " << row;
        EXPECT_LT(parallax, 0.05) << "row " << row;
        worstLongitude = std::max(worstLongitude, longitude);
        worstParallax = std::max(worstParallax, parallax);
    }
    std::printf("largest residual amplitude at a table argument: longitude %.3f\", parallax %.4f\"\n",
                worstLongitude, worstParallax);
}

TEST(CrossCheckElp2000, NoResidualAtTheLatitudeTerms)
{
    double worst = 0;
    int row = 0;
    for (const MoonSeries::LatitudeTerm& t : MoonSeries::LatitudeTermTable) {
        ++row;
        const double amplitude = Amplitude([](const Sample& x) { return x.moonLatitude; },
                                           [&](double T) { return LunarArgument(t.l, t.ls, t.F, t.D, T); });
        // Row 7 (F - 2l): the abridged theory leaves about 4.6" of ELP's
        // 2l +- F latitude terms unmodelled; every other row is below 0.26".
        const double limit = row == 7 ? 5.0 : 0.4;
        EXPECT_LT(amplitude, limit) << "row " << row;
        worst = std::max(worst, amplitude);
    }
    std::printf("largest latitude residual amplitude at a latitude term: %.3f\"\n", worst);
}

TEST(CrossCheckVsop87, WholeSeriesAgreement)
{
    const double dL = MaxAbs(&Sample::sunLongitude), dB = MaxAbs(&Sample::sunLatitude),
                 dR = MaxAbs(&Sample::sunDistanceAu);
    std::printf("Sun vs VSOP87, 1900-2100: max |dL| %.2f\", |dB| %.3f\", |dR| %.2e AU\n", dL, dB, dR);
    EXPECT_LT(dL, 3.5);
    EXPECT_LT(dB, 0.3);
    EXPECT_LT(dR, 4e-6);
}

TEST(CrossCheckVsop87, NoResidualAtAnyTermOfThePlanetaryTable)
{
    // Mean anomalies (revolutions) of Venus, Mars, Jupiter, Saturn and the Earth.
    const auto anomaly = [](double c0, double c1, double T) { return 2 * Pi * (c0 + c1 * T); };
    const auto earth = [&](double T) { return anomaly(0.9931266, 99.9973604, T); };
    struct Group {
        const SunSeries::SunTerm* begin;
        const SunSeries::SunTerm* end;
        double c0, c1;
    };
    const Group groups[] = {
        {std::begin(SunSeries::VenusTerms), std::end(SunSeries::VenusTerms), 0.1387306, 162.5485917},
        {std::begin(SunSeries::MarsTerms), std::end(SunSeries::MarsTerms), 0.054325, 53.1666028},
        {std::begin(SunSeries::JupiterTerms), std::end(SunSeries::JupiterTerms), 0.055175, 8.4293972},
        {std::begin(SunSeries::SaturnTerms), std::end(SunSeries::SaturnTerms), 0.88165, 3.3938722},
    };
    double worstL = 0, worstR = 0;
    for (const Group& g : groups)
        for (const SunSeries::SunTerm* t = g.begin; t != g.end; ++t) {
            if (t->k != 0 || (t->p == 0 && t->q == 0))
                continue;
            const auto argument = [&](double T) { return t->p * earth(T) + t->q * anomaly(g.c0, g.c1, T); };
            const double l = Amplitude([](const Sample& x) { return x.sunLongitude; }, argument);
            const double r = Amplitude([](const Sample& x) { return x.sunDistanceAu * 1e6; }, argument);
            // The Keplerian term (p = 1, q = 0) carries the theory's own error
            // of the equation of the centre (0.47", 1.2e-6 AU); every other
            // term is below 0.17" and 0.07e-6 AU.
            const bool kepler = t->p == 1 && t->q == 0;
            EXPECT_LT(l, kepler ? 0.6 : 0.2) << "term " << t->p << "," << t->q;
            EXPECT_LT(r, kepler ? 1.5 : 0.2) << "term " << t->p << "," << t->q;
            worstL = std::max(worstL, l);
            worstR = std::max(worstR, r);
        }
    std::printf("largest Sun residual amplitude at a table argument: longitude %.3f\", distance %.3fe-6 AU\n",
                worstL, worstR);
}
