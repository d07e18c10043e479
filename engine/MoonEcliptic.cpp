/*
 * Evaluates an abridged lunar series at T. Long-period sines first perturb the five mean
 * arguments, and a MultipleAngleTable is then filled once from l, ls, F and D. Each row of
 * SolarTermTable and LatitudeTermTable picks its argument combination through Term and adds its
 * coefficients to the accumulators. Planetary terms finish the longitude, and the sums are then
 * converted from arcseconds to degrees and Earth radii. All four Fill calls must come before any
 * Term call.
 */
#include "engine/MoonEcliptic.h"

#include "engine/Constants.h"
#include "engine/Frac.h"
#include "engine/Trig.h"
#include "engine/MoonSeriesTables.h"

#include <cmath>

namespace Rechn {

using namespace MoonSeries;

namespace {

constexpr double ARC = ArcsecondsPerRadianSeries;

// Sine of an argument in turns.
double SinT(double x) { return Sin(TwoPi * Frac(x)); }

// Multiples of the four arguments l, ls, F, D, scaled by their factors:
// entry j is factor^|j| (cos, sin) of j times the argument.
class MultipleAngleTable {
public:
    // These are the highest multiples kept for l, ls, F and D, in that order. Term's p, q, r and s
    // must stay within them, because entries beyond them keep the zero of their initialiser.
    static constexpr int Max[4] = {4, 3, 4, 6};

    void Fill(int k, double argument, double factor)
    {
        C(k, 0) = 1.0;
        S(k, 0) = 0.0;
        C(k, 1) = factor * Cos(argument);
        S(k, 1) = factor * Sin(argument);
        // Each higher entry is the previous one times entry 1, so entry j carries factor^j.
        for (int j = 2; j <= Max[k]; ++j) {
            const double c1 = C(k, j - 1), s1 = S(k, j - 1);
            C(k, j) = c1 * C(k, 1) - s1 * S(k, 1);
            S(k, j) = s1 * C(k, 1) + c1 * S(k, 1);
        }
        for (int j = 1; j <= Max[k]; ++j) {
            C(k, -j) = C(k, j);
            S(k, -j) = -S(k, j);
        }
    }

    // (X, Y): cos and sin of p l + q ls + r F + s D, scaled. Factors with a
    // multiplier of 0 are skipped.
    void Term(int p, int q, int r, int s, double& X, double& Y) const
    {
        X = 1.0;
        Y = 0.0;
        if (p != 0)
            Multiply(0, p, X, Y);
        if (q != 0)
            Multiply(1, q, X, Y);
        if (r != 0)
            Multiply(2, r, X, Y);
        if (s != 0)
            Multiply(3, s, X, Y);
    }

private:
    void Multiply(int k, int j, double& X, double& Y) const
    {
        const double x = X, y = Y, c = C(k, j), sn = S(k, j);
        X = x * c - y * sn;
        Y = y * c + x * sn;
    }

    // Column j + 6 holds multiple j, covering -6 ... 6.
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
    const double T2 = T * T;

    // 1. Long-period corrections, arcseconds.
    const double S1 = SinT(0.19833 + 0.05611 * T);
    const double S2 = SinT(0.27869 + 0.04508 * T);
    const double S3 = SinT(0.16827 - 0.36903 * T);
    const double S4 = SinT(0.34734 - 5.37261 * T);
    const double S5 = SinT(0.10498 - 5.37899 * T);
    const double S6 = SinT(0.42681 - 0.41855 * T);
    const double S7 = SinT(0.14943 - 5.37511 * T);
    const double dL0 = 0.84 * S1 + 0.31 * S2 + 14.27 * S3 + 7.26 * S4 + 0.28 * S5 + 0.24 * S6;
    const double dl = 2.94 * S1 + 0.31 * S2 + 14.27 * S3 + 9.34 * S4 + 1.12 * S5 + 0.83 * S6;
    const double dls = -6.40 * S1 - 1.89 * S6;
    const double dF = 0.21 * S1 + 0.31 * S2 + 14.27 * S3 - 88.70 * S4 - 15.30 * S5 + 0.24 * S6
                      - 1.86 * S7;
    // The correction to D is the correction to L0 less the correction to ls.
    const double dD = dL0 - dls;
    const double dGam = -3.332e-6 * SinT(0.59734 - 5.37261 * T)
                        - 5.39e-7 * SinT(0.35498 - 5.37899 * T)
                        - 6.4e-8 * SinT(0.39943 - 5.37511 * T);

    // 2. Accumulators, arcseconds.
    double dLam = 0.0;
    double dS = 0.0;
    double gam1C = 0.0;
    // The parallax accumulator starts from its constant term, and the solar loop adds the cosine
    // terms.
    double sinPi = 3422.7;

    // 3. Fundamental arguments, radians.
    const double L0 = TwoPi * Frac(0.60643382 + 1336.85522467 * T - 0.00000313 * T2) + dL0 / ARC;
    const double l = TwoPi * Frac(0.37489701 + 1325.55240982 * T + 0.00002565 * T2) + dl / ARC;
    const double ls = TwoPi * Frac(0.99312619 + 99.99735956 * T - 0.00000044 * T2) + dls / ARC;
    const double F = TwoPi * Frac(0.25909918 + 1342.2278298 * T - 0.00000892 * T2) + dF / ARC;
    const double D = TwoPi * Frac(0.82736186 + 1236.85308708 * T - 0.00000397 * T2) + dD / ARC;

    // 4. Multiple-angle tables.
    MultipleAngleTable table;
    table.Fill(0, l, 1.000002208);
    table.Fill(1, ls, 0.997504612 - 0.002495388 * T);
    // The same factor scales the latitude at the end, so both expressions must stay equal.
    table.Fill(2, F, 1.000002708 + 139.978 * dGam);
    table.Fill(3, D, 1.0);

    // 5. Solar terms.
    double X = 0.0;
    double Y = 0.0;
    // Each Term call overwrites X and Y. The longitude and argument-of-latitude coefficients
    // multiply the sine, and the latitude-factor and parallax coefficients multiply the cosine.
    for (const SolarTerm& t : SolarTermTable) {
        table.Term(t.l, t.ls, t.F, t.D, X, Y);
        dLam += t.cL * Y;
        dS += t.cS * Y;
        gam1C += t.cG * X;
        sinPi += t.cP * X;
    }

    // 6. Latitude series.
    double N = 0.0;
    for (const LatitudeTerm& t : LatitudeTermTable) {
        table.Term(t.l, t.ls, t.F, t.D, X, Y);
        N += t.cN * Y;
    }

    // 7. Planetary terms.
    dLam = dLam + 0.82 * SinT(0.7736 - 62.5552 * T) + 0.31 * SinT(0.0466 - 125.1025 * T)
           + 0.35 * SinT(0.5785 - 25.1042 * T) + 0.66 * SinT(0.4591 + 1335.8075 * T)
           + 0.64 * SinT(0.3130 - 91.5680 * T) + 1.14 * SinT(0.1480 + 1331.2898 * T)
           + 0.21 * SinT(0.5918 + 1056.5859 * T) + 0.44 * SinT(0.5784 + 1322.8595 * T)
           + 0.24 * SinT(0.2275 - 5.7374 * T) + 0.28 * SinT(0.2965 + 2.6929 * T)
           + 0.33 * SinT(0.3132 + 6.3368 * T);

    // 8. Results.
    MoonEclipticResult result;
    // Dividing by TwoPi turns radians into turns, so Frac wraps the longitude into one revolution
    // before it is scaled to degrees.
    result.Longitude = 360.0 * Frac((L0 + dLam / ARC) / TwoPi);
    if (result.Longitude >= 360.0) // a sum just below a whole turn
        result.Longitude = std::nextafter(360.0, 0.0);
    const double u = F + dS / ARC;
    const double factor = 1.000002708 + 139.978 * dGam;
    // Everything inside the bracket is in arcseconds, hence the division by 3600.
    result.Latitude = ((18519.7 + gam1C) * factor * Sin(u) - 6.24 * Sin(3 * u) + N) / 3600.0;
    sinPi = 0.999953253 * sinPi;
    // The distance in Earth radii is the reciprocal of the parallax in radians: a parallax of
    // 3422.7 arcseconds gives about 60.3.
    result.Distance = ARC / sinPi;
    return result;
}

} // namespace Rechn
