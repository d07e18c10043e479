#include "MoonEcliptic.h"

#include "Constants.h"
#include "MoonSeriesTables.h"

#include <cmath>

namespace Rechn {

using namespace MoonSeries;

namespace {

constexpr long double ARC = ArcsecondsPerRadianSeries;

long double Frac(long double x)
{
    long double f = x - std::trunc(x);
    if (f < 0)
        f += 1;
    return f;
}

// Sine of an argument in turns.
long double SinT(long double x) { return std::sin(TwoPi * Frac(x)); }

// Multiples of the four arguments l, ls, F, D, scaled by their factors:
// entry j is factor^|j| (cos, sin) of j times the argument.
class MultipleAngleTable {
public:
    static constexpr int Max[4] = {4, 3, 4, 6};

    void Fill(int k, double argument, long double factor)
    {
        C(k, 0) = 1.0;
        S(k, 0) = 0.0;
        C(k, 1) = factor * std::cos(static_cast<long double>(argument));
        S(k, 1) = factor * std::sin(static_cast<long double>(argument));
        for (int j = 2; j <= Max[k]; ++j) {
            const long double c1 = C(k, j - 1), s1 = S(k, j - 1);
            C(k, j) = c1 * C(k, 1) - s1 * S(k, 1);
            S(k, j) = s1 * C(k, 1) + c1 * S(k, 1);
        }
        for (int j = 1; j <= Max[k]; ++j) {
            C(k, -j) = C(k, j);
            S(k, -j) = -S(k, j);
        }
    }

    // (X, Y): cos and sin of p l + q ls + r F + s D, scaled.
    void Term(int p, int q, int r, int s, double& X, double& Y) const
    {
        X = 1.0;
        Y = 0.0;
        const int multipliers[4] = {p, q, r, s};
        for (int k = 0; k < 4; ++k) {
            const int j = multipliers[k];
            if (j == 0)
                continue;
            const long double x = X, y = Y;
            X = x * C(k, j) - y * S(k, j);
            Y = y * C(k, j) + x * S(k, j);
        }
    }

private:
    double& C(int k, int j) { return c_[k][j + 6]; }
    double& S(int k, int j) { return s_[k][j + 6]; }
    double C(int k, int j) const { return c_[k][j + 6]; }
    double S(int k, int j) const { return s_[k][j + 6]; }

    double c_[4][13] = {};
    double s_[4][13] = {};
};

} // namespace

MoonEclipticResult MoonEcliptic(double T)
{
    const long double T2 = static_cast<long double>(T) * T;

    // 1. Long-period corrections, arcseconds.
    const long double S1 = SinT(0.19833L + 0.05611L * T);
    const long double S2 = SinT(0.27869L + 0.04508L * T);
    const long double S3 = SinT(0.16827L - 0.36903L * T);
    const long double S4 = SinT(0.34734L - 5.37261L * T);
    const long double S5 = SinT(0.10498L - 5.37899L * T);
    const long double S6 = SinT(0.42681L - 0.41855L * T);
    const long double S7 = SinT(0.14943L - 5.37511L * T);
    const double dL0 = 0.84L * S1 + 0.31L * S2 + 14.27L * S3 + 7.26L * S4 + 0.28L * S5 + 0.24L * S6;
    const double dl = 2.94L * S1 + 0.31L * S2 + 14.27L * S3 + 9.34L * S4 + 1.12L * S5 + 0.83L * S6;
    const double dls = -6.40L * S1 - 1.89L * S6;
    const double dF = 0.21L * S1 + 0.31L * S2 + 14.27L * S3 - 88.70L * S4 - 15.30L * S5 + 0.24L * S6
                      - 1.86L * S7;
    const double dD = static_cast<long double>(dL0) - dls;
    const double dGam = -3.332e-6L * SinT(0.59734L - 5.37261L * T)
                        - 5.39e-7L * SinT(0.35498L - 5.37899L * T)
                        - 6.4e-8L * SinT(0.39943L - 5.37511L * T);

    // 2. Accumulators, arcseconds.
    double dLam = 0.0;
    double dS = 0.0;
    double gam1C = 0.0;
    double sinPi = 3422.7;

    // 3. Fundamental arguments, radians.
    const double L0 = TwoPi * Frac(0.60643382L + 1336.85522467L * T - 0.00000313L * T2) + dL0 / ARC;
    const double l = TwoPi * Frac(0.37489701L + 1325.55240982L * T + 0.00002565L * T2) + dl / ARC;
    const double ls = TwoPi * Frac(0.99312619L + 99.99735956L * T - 0.00000044L * T2) + dls / ARC;
    const double F = TwoPi * Frac(0.25909918L + 1342.2278298L * T - 0.00000892L * T2) + dF / ARC;
    const double D = TwoPi * Frac(0.82736186L + 1236.85308708L * T - 0.00000397L * T2) + dD / ARC;

    // 4. Multiple-angle tables.
    MultipleAngleTable table;
    table.Fill(0, l, 1.000002208L);
    table.Fill(1, ls, 0.997504612L - 0.002495388L * T);
    table.Fill(2, F, 1.000002708L + 139.978L * dGam);
    table.Fill(3, D, 1.0L);

    // 5. Solar terms.
    double X = 0.0;
    double Y = 0.0;
    for (const SolarTerm& t : SolarTermTable) {
        table.Term(t.l, t.ls, t.F, t.D, X, Y);
        dLam = dLam + static_cast<long double>(t.cL) * Y;
        dS = dS + static_cast<long double>(t.cS) * Y;
        gam1C = gam1C + static_cast<long double>(t.cG) * X;
        sinPi = sinPi + static_cast<long double>(t.cP) * X;
    }

    // 6. Latitude series.
    double N = 0.0;
    for (const LatitudeTerm& t : LatitudeTermTable) {
        table.Term(t.l, t.ls, t.F, t.D, X, Y);
        N = N + static_cast<long double>(t.cN) * Y;
    }

    // 7. Planetary terms.
    dLam = dLam + 0.82L * SinT(0.7736L - 62.5552L * T) + 0.31L * SinT(0.0466L - 125.1025L * T)
           + 0.35L * SinT(0.5785L - 25.1042L * T) + 0.66L * SinT(0.4591L + 1335.8075L * T)
           + 0.64L * SinT(0.3130L - 91.5680L * T) + 1.14L * SinT(0.1480L + 1331.2898L * T)
           + 0.21L * SinT(0.5918L + 1056.5859L * T) + 0.44L * SinT(0.5784L + 1322.8595L * T)
           + 0.24L * SinT(0.2275L - 5.7374L * T) + 0.28L * SinT(0.2965L + 2.6929L * T)
           + 0.33L * SinT(0.3132L + 6.3368L * T);

    // 8. Results.
    MoonEclipticResult result;
    result.Longitude = static_cast<double>(360.0L * Frac((L0 + dLam / ARC) / TwoPi));
    if (result.Longitude >= 360.0) // a sum just below a whole turn
        result.Longitude = std::nextafter(360.0, 0.0);
    const long double u = F + dS / ARC;
    const long double factor = 1.000002708L + 139.978L * dGam;
    result.Latitude = static_cast<double>(
        ((18519.7L + gam1C) * factor * std::sin(u) - 6.24L * std::sin(3 * u) + N) / 3600.0L);
    sinPi = 0.999953253L * sinPi;
    result.Distance = static_cast<double>(ARC / sinPi);
    return result;
}

} // namespace Rechn
