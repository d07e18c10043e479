#include "SunPosition.h"

#include "Constants.h"
#include "SunSeriesTables.h"

#include <cmath>
#include <iterator>

namespace Rechn {

using namespace SunSeries;

namespace {

// frac(x) in [0, 1), also for negative x.
long double Frac(long double x)
{
    long double f = x - std::trunc(x);
    if (f < 0)
        f += 1;
    return f;
}

// A mean argument in radians: 2 pi frac(c0 + c1 T).
double MeanArgument(long double c0, long double c1, double T)
{
    return static_cast<double>(TwoPi * Frac(c0 + c1 * T));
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
    double C(int j) const { return c[j + 1]; }
    double S(int j) const { return s[j + 1]; }
};

template <std::size_t N>
void AddPlanet(const SunTerm (&terms)[N], double planetAnomaly, int maxMultiple,
               const EarthMultiples& earth, double T, Accumulators& acc)
{
    // cos and sin of i*Mp for i = 0 ... -maxMultiple (index -i).
    double C[9] = {1.0};
    double S[9] = {0.0};
    C[1] = std::cos(static_cast<long double>(planetAnomaly));
    S[1] = -std::sin(static_cast<long double>(planetAnomaly));
    for (int i = 2; i <= maxMultiple; ++i) {
        C[i] = static_cast<long double>(C[i - 1]) * C[1] - static_cast<long double>(S[i - 1]) * S[1];
        S[i] = static_cast<long double>(S[i - 1]) * C[1] + static_cast<long double>(C[i - 1]) * S[1];
    }
    double U = 0.0;
    double V = 0.0;
    for (const SunTerm& t : terms) {
        if (t.k == 0) {
            const int i = -t.q;
            U = static_cast<long double>(earth.C(t.p)) * C[i] - static_cast<long double>(earth.S(t.p)) * S[i];
            V = static_cast<long double>(earth.S(t.p)) * C[i] + static_cast<long double>(earth.C(t.p)) * S[i];
        } else {
            U = static_cast<long double>(U) * T;
            V = static_cast<long double>(V) * T;
        }
        acc.DL = acc.DL + static_cast<long double>(t.Lc) * U + static_cast<long double>(t.Ls) * V;
        acc.DR = acc.DR + static_cast<long double>(t.Rc) * U + static_cast<long double>(t.Rs) * V;
        acc.DB = acc.DB + static_cast<long double>(t.Bc) * U + static_cast<long double>(t.Bs) * V;
    }
}

long double SinL(long double x) { return std::sin(x); }
long double CosL(long double x) { return std::cos(x); }

} // namespace

SunPositionResult SunPosition(double T)
{
    const double M2 = MeanArgument(0.1387306L, 162.5485917L, T);
    const double M3 = MeanArgument(0.9931266L, 99.9973604L, T);
    const double M4 = MeanArgument(0.054325L, 53.1666028L, T);
    const double M5 = MeanArgument(0.055175L, 8.4293972L, T);
    const double M6 = MeanArgument(0.88165L, 3.3938722L, T);
    const double D = MeanArgument(0.8274L, 1236.8531L, T);
    const double A = MeanArgument(0.3749L, 1325.5524L, T);
    const double UU = MeanArgument(0.2591L, 1342.2278L, T);

    EarthMultiples earth{};
    earth.c[1] = 1.0;
    earth.s[1] = 0.0;
    earth.c[2] = CosL(M3);
    earth.s[2] = SinL(M3);
    earth.c[0] = earth.c[2];
    earth.s[0] = -earth.s[2];
    for (int j = 2; j <= 7; ++j) {
        const long double c1 = earth.C(j - 1), s1 = earth.S(j - 1);
        earth.c[j + 1] = c1 * earth.C(1) - s1 * earth.S(1);
        earth.s[j + 1] = s1 * earth.C(1) + c1 * earth.S(1);
    }

    Accumulators acc;
    AddPlanet(VenusTerms, M2, 6, earth, T, acc);
    AddPlanet(MarsTerms, M4, 8, earth, T, acc);
    AddPlanet(JupiterTerms, M5, 4, earth, T, acc);
    AddPlanet(SaturnTerms, M6, 2, earth, T, acc);

    // Terms caused by the Moon.
    acc.DL = acc.DL + 6.45L * SinL(D) - 0.42L * SinL(static_cast<long double>(D) - A)
             + 0.18L * SinL(static_cast<long double>(D) + A) + 0.17L * SinL(static_cast<long double>(D) - M3)
             - 0.06L * SinL(static_cast<long double>(D) + M3);
    acc.DR = acc.DR + 30.76L * CosL(D) - 3.06L * CosL(static_cast<long double>(D) - A)
             + 0.85L * CosL(static_cast<long double>(D) + A) - 0.58L * CosL(static_cast<long double>(D) + M3)
             + 0.57L * CosL(static_cast<long double>(D) - M3);
    acc.DB = acc.DB + 0.576L * SinL(UU);

    // Long-period terms of the longitude (arguments not reduced).
    acc.DL = acc.DL + 6.4L * SinL(TwoPi * (0.6983L + 0.0561L * T))
             + 1.87L * SinL(TwoPi * (0.5764L + 0.4174L * T))
             + 0.27L * SinL(TwoPi * (0.4189L + 0.3306L * T))
             + 0.2L * SinL(TwoPi * (0.3581L + 2.4814L * T));

    SunPositionResult result;
    result.SunLongitude = static_cast<double>(
        360.0L * Frac(0.7859453L + M3 / TwoPi + ((6191.2L + 1.1L * T) * T + acc.DL) / 1296000.0L));
    if (result.SunLongitude >= 360.0) // a sum just below a whole turn
        result.SunLongitude = std::nextafter(360.0, 0.0);
    result.SunDistance = static_cast<double>(1.0001398L - 0.0000007L * T + acc.DR * 1e-6L);
    result.SunLatitude = static_cast<double>(acc.DB / 3600.0L);
    return result;
}

} // namespace Rechn
