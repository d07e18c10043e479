/*
 * Sums an analytic solar series. It first forms the mean arguments of the Earth, four planets and
 * the Moon. Cosines and sines of their multiples are built by complex products, and AddPlanet
 * accumulates each planet's table rows into longitude, distance and latitude corrections. The
 * lunar and long-period terms follow, and the sums are scaled to degrees and astronomical units.
 */
#include "engine/SunPosition.h"

#include "engine/Constants.h"
#include "engine/Frac.h"
#include "engine/Trig.h"
#include "engine/SunSeriesTables.h"

#include <cmath>
#include <iterator>

namespace Rechn {

using namespace SunSeries;

namespace {

// A mean argument in radians: 2 pi frac(c0 + c1 T).
double MeanArgument(double c0, double c1, double T)
{
    // Reducing to a fraction of a turn before scaling keeps the angle within one revolution.
    return TwoPi * Frac(c0 + c1 * T);
}

struct Accumulators {
    double DL = 0.0; // longitude, arcseconds
    double DR = 0.0; // distance, 1e-6 astronomical units
    double DB = 0.0; // latitude, arcseconds
};

// cos and sin of j*M3 for j = -1 ... 7.
struct EarthMultiples {
    double c[9];
    double s[9];
    // The index is offset by one so that j = -1 maps to element 0.
    double C(int j) const { return c[j + 1]; }
    double S(int j) const { return s[j + 1]; }
};

// A row with k = 0 sets U + iV to exp(i(p M3 + q Mp)). Each following row with k > 0 multiplies
// the previous U, V by T, so a T^k row must follow its T^(k-1) row. For example, Venus rows
// (1,0,0), (1,0,1), (1,0,2) give factors 1, T and T².
template <std::size_t N>
void AddPlanet(const SunTerm (&terms)[N], double planetAnomaly, int maxMultiple,
               const EarthMultiples& earth, double T, Accumulators& acc)
{
    // cos and sin of i*Mp for i = 0 ... -maxMultiple (index -i).
    double C[9] = {1.0};
    double S[9] = {0.0};
    C[1] = Cos(planetAnomaly);
    // Rows have q ≤ 0, so C[i], S[i] hold cos and sin of -i·Mp, with i = -q up to maxMultiple.
    S[1] = -Sin(planetAnomaly);
    for (int i = 2; i <= maxMultiple; ++i) {
        C[i] = C[i - 1] * C[1] - S[i - 1] * S[1];
        S[i] = S[i - 1] * C[1] + C[i - 1] * S[1];
    }
    double U = 0.0;
    double V = 0.0;
    for (const SunTerm& t : terms) {
        if (t.k == 0) {
            const int i = -t.q;
            // This is the complex product of exp(i p M3) and exp(-i i Mp).
            U = earth.C(t.p) * C[i] - earth.S(t.p) * S[i];
            V = earth.S(t.p) * C[i] + earth.C(t.p) * S[i];
        } else {
            U *= T;
            V *= T;
        }
        acc.DL += t.Lc * U + t.Ls * V;
        acc.DR += t.Rc * U + t.Rs * V;
        acc.DB += t.Bc * U + t.Bs * V;
    }
}


} // namespace

SunPositionResult SunPosition(double T)
{
    const double M2 = MeanArgument(0.1387306, 162.5485917, T);
    const double M3 = MeanArgument(0.9931266, 99.9973604, T);
    const double M4 = MeanArgument(0.054325, 53.1666028, T);
    const double M5 = MeanArgument(0.055175, 8.4293972, T);
    const double M6 = MeanArgument(0.88165, 3.3938722, T);
    const double D = MeanArgument(0.8274, 1236.8531, T);
    const double A = MeanArgument(0.3749, 1325.5524, T);
    const double UU = MeanArgument(0.2591, 1342.2278, T);

    EarthMultiples earth{};
    earth.c[1] = 1.0;
    earth.s[1] = 0.0;
    earth.c[2] = Cos(M3);
    earth.s[2] = Sin(M3);
    // The j = -1 entry is cos(-M3) = cos M3 and sin(-M3) = -sin M3.
    earth.c[0] = earth.c[2];
    earth.s[0] = -earth.s[2];
    // The angle-addition recurrence fills j = 2 ... 7 into c[3 ... 8].
    for (int j = 2; j <= 7; ++j) {
        const double c1 = earth.C(j - 1), s1 = earth.S(j - 1);
        earth.c[j + 1] = c1 * earth.C(1) - s1 * earth.S(1);
        earth.s[j + 1] = s1 * earth.C(1) + c1 * earth.S(1);
    }

    Accumulators acc;
    AddPlanet(VenusTerms, M2, 6, earth, T, acc);
    AddPlanet(MarsTerms, M4, 8, earth, T, acc);
    AddPlanet(JupiterTerms, M5, 4, earth, T, acc);
    AddPlanet(SaturnTerms, M6, 2, earth, T, acc);

    // Terms caused by the Moon.
    acc.DL = acc.DL + 6.45 * Sin(D) - 0.42 * Sin(D - A)
             + 0.18 * Sin(D + A) + 0.17 * Sin(D - M3)
             - 0.06 * Sin(D + M3);
    acc.DR = acc.DR + 30.76 * Cos(D) - 3.06 * Cos(D - A)
             + 0.85 * Cos(D + A) - 0.58 * Cos(D + M3)
             + 0.57 * Cos(D - M3);
    acc.DB = acc.DB + 0.576 * Sin(UU);

    // Long-period terms of the longitude (arguments not reduced).
    acc.DL = acc.DL + 6.4 * Sin(TwoPi * (0.6983 + 0.0561 * T))
             + 1.87 * Sin(TwoPi * (0.5764 + 0.4174 * T))
             + 0.27 * Sin(TwoPi * (0.4189 + 0.3306 * T))
             + 0.2 * Sin(TwoPi * (0.3581 + 2.4814 * T));

    SunPositionResult result;
    result.SunLongitude =
        360.0 * Frac(0.7859453 + M3 / TwoPi + ((6191.2 + 1.1 * T) * T + acc.DL) / 1296000.0);
    if (result.SunLongitude >= 360.0) // a sum just below a whole turn
        result.SunLongitude = std::nextafter(360.0, 0.0);
    // DR is in units of 1e-6 astronomical units.
    result.SunDistance = 1.0001398 - 0.0000007 * T + acc.DR * 1e-6;
    // DB is in seconds of arc; dividing by 3600 gives degrees.
    result.SunLatitude = acc.DB / 3600.0;
    return result;
}

} // namespace Rechn
