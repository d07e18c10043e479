/*
 * Gives the Moon's orientation in steps that share one LibrationTerms. PhysicalLibrationTerms
 * evaluates the fundamental arguments as polynomials in T and sums the physical librations rho,
 * sigma and tau as trigonometric series. SelenographicPosition and AxisPositionAngle then take
 * those terms, with the same psiPrime, to turn an ecliptic direction into a point of the lunar
 * body frame or into the axis position angle. The series' cosines and sines come from a small
 * table of phasor powers, so the table needs only eight trigonometric calls.
 */
#include "engine/LunarFrame.h"

#include "engine/AngleHelpers.h"
#include "engine/Constants.h"
#include "engine/Trig.h"

#include <cmath>

namespace Rechn {

namespace {

constexpr double rad = Deg;
constexpr double I = LunarEquatorInclination;
constexpr double Pi = TwoPi / 2;

// Reduction by whole turns of an angle in degrees; the sign stays.
double ReduceDegrees(double v) { return v - std::trunc(v / 360.0) * 360.0; }

// A point on the unit circle: cosine and sine of an angle.
struct Phasor {
    double c = 1.0, s = 0.0;
};

// Multiplying two phasors adds their angles, as complex numbers do; Phasor{} is angle zero, the
// identity of this product.
Phasor operator*(const Phasor& a, const Phasor& b) { return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s}; }

// Multiples -3 ... 3 of the four arguments D, M, M', F.
class Multiples {
public:
    Multiples(double D, double M, double Mp, double F)
    {
        const double arguments[4] = {D, M, Mp, F};
        for (int k = 0; k < 4; ++k) {
            Phasor one{Cos(arguments[k]), Sin(arguments[k])};
            At(k, 0) = Phasor{};
            for (int j = 1; j <= 3; ++j) {
                At(k, j) = At(k, j - 1) * one;
                // The negative multiple is the conjugate, since cosine is even and sine odd.
                At(k, -j) = Phasor{At(k, j).c, -At(k, j).s};
            }
        }
    }

    // cos and sin of d D + m M + mp M' + f F.
    Phasor Combination(int d, int m, int mp, int f) const
    {
        return At(0, d) * At(1, m) * At(2, mp) * At(3, f);
    }

private:
    // Column j + 3 holds multiple j, so every multiplier passed to Combination must lie in -3 ...
    // 3.
    Phasor& At(int k, int j) { return table_[k][j + 3]; }
    const Phasor& At(int k, int j) const { return table_[k][j + 3]; }
    Phasor table_[4][7];
};

} // namespace

LibrationTerms PhysicalLibrationTerms(double T)
{
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    LibrationTerms a;
    // ReduceDegrees uses trunc, so a negative sum stays negative (-370 gives -10, 725 gives 5);
    // every argument enters the table within one turn of zero.
    a.D = ReduceDegrees(297.8502042 + 445267.1115168 * T - 0.00163 * T2 + T3 / 545868.0 - T4 / 113065000.0) * rad;
    a.M = ReduceDegrees(357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0) * rad;
    a.Mp = ReduceDegrees(134.9634114 + 477198.8676313 * T + 0.008997 * T2 + T3 / 69699.0 - T4 / 14712000.0) * rad;
    a.F = ReduceDegrees(93.2720993 + 483202.0175273 * T - 0.0034029 * T2 - T3 / 3526000.0 + T4 / 863310000.0) * rad;
    a.Omega = ReduceDegrees(125.044555 - 1934.1361849 * T + 0.0020762 * T2 + T3 / 467410.0 - T4 / 60616000.0) * rad;
    a.E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    a.K1 = (119.75 + 131.849 * T) * rad;
    a.K2 = (72.56 + 20.186 * T) * rad;
    a.epsilon = 0.4090928 - 0.00022696 * T;

    // Cosine and sine of every argument combination, by complex products of
    // the multiples of D, M, M' and F (a handful of trigonometric calls
    // instead of forty); (d, m, mp, f) are the multipliers.
    const Multiples multiples(a.D, a.M, a.Mp, a.F);
    const auto cos = [&](int d, int m, int mp, int f) { return multiples.Combination(d, m, mp, f).c; };
    const auto sin = [&](int d, int m, int mp, int f) { return multiples.Combination(d, m, mp, f).s; };

    // The coefficients are degrees; the trailing factor turns the whole sum into radians at once.
    a.rho = (-0.02752 * cos(0, 0, 1, 0) - 0.02245 * sin(0, 0, 0, 1) + 0.00684 * cos(0, 0, 1, -2)
             - 0.00293 * cos(0, 0, 0, 2) - 0.00085 * cos(-2, 0, 0, 2) - 0.00054 * cos(-2, 0, 1, 0)
             - 0.00020 * sin(0, 0, 1, 1) - 0.00020 * cos(0, 0, 1, 2) - 0.00020 * cos(0, 0, 1, -1)
             + 0.00014 * cos(-2, 0, 1, 2))
            * rad;
    a.sigma = (-0.02816 * sin(0, 0, 1, 0) + 0.02244 * cos(0, 0, 0, 1) - 0.00682 * sin(0, 0, 1, -2)
               - 0.00279 * sin(0, 0, 0, 2) - 0.00083 * sin(-2, 0, 0, 2) + 0.00069 * sin(-2, 0, 1, 0)
               + 0.00040 * cos(0, 0, 1, 1) - 0.00025 * sin(0, 0, 2, 0) - 0.00023 * sin(0, 0, 1, 2)
               + 0.00020 * cos(0, 0, 1, -1) + 0.00019 * sin(0, 0, 1, -1) + 0.00013 * sin(-2, 0, 1, 2)
               - 0.00010 * cos(0, 0, 1, -3))
              * rad;
    // Only tau scales its M term by E and adds sines of K1, Omega and K2, which are computed
    // outside the table.
    a.tau = (0.02520 * a.E * sin(0, 1, 0, 0) + 0.00473 * sin(0, 0, 2, -2) - 0.00467 * sin(0, 0, 1, 0)
             + 0.00396 * Sin(a.K1) + 0.00276 * sin(-2, 0, 2, 0) + 0.00196 * Sin(a.Omega)
             - 0.00183 * cos(0, 0, 1, -1) + 0.00115 * sin(-2, 0, 1, 0) - 0.00096 * sin(-1, 0, 1, 0)
             + 0.00046 * sin(-2, 0, 0, 2) - 0.00039 * sin(0, 0, 1, -1) - 0.00032 * sin(-1, -1, 1, 0)
             + 0.00027 * sin(-2, -1, 2, 0) + 0.00023 * Sin(a.K2) - 0.00014 * sin(2, 0, 0, 0)
             + 0.00014 * cos(0, 0, 2, -2) - 0.00012 * sin(0, 0, 1, -2) - 0.00012 * sin(0, 0, 2, 0)
             + 0.00011 * sin(-2, -2, 2, 0))
            * rad;
    return a;
}

Selenographic SelenographicPosition(const LibrationTerms& a, double psiPrime, double longitude, double latitude)
{
    // W is the longitude counted from Omega once psiPrime is removed; A and bp then rotate it by
    // the inclination I.
    const double W = longitude * rad - psiPrime - a.Omega;
    const double Bp = latitude * rad;
    Selenographic s;
    s.A = rad * ArcTan2Deg(Sin(W) * Cos(Bp) * Cos(I) - Sin(Bp) * Sin(I), Cos(W) * Cos(Bp));
    const double lp = s.A - a.F;
    const double bp = ArcSin(-Sin(W) * Cos(Bp) * Sin(I) - Sin(Bp) * Cos(I));
    // The physical librations rho, sigma and tau correct the longitude lp here and the latitude bp
    // below.
    double l = (a.rho * Cos(s.A) + a.sigma * Sin(s.A)) * Tan(bp) + (lp - a.tau);
    // Whole turns are removed so that l falls in (-pi, pi]: exactly pi stays, and exactly -pi
    // becomes pi.
    while (l > Pi)
        l -= TwoPi;
    while (l <= -Pi)
        l += TwoPi;
    s.l = l;
    s.b = a.sigma * Cos(s.A) + bp - a.rho * Sin(s.A);
    return s;
}


double AxisPositionAngle(const LibrationTerms& a, double psiPrime, double rightAscension, double librationLatitude)
{
    const double V = a.sigma / Sin(I) + (a.Omega + psiPrime);
    const double X = Sin(I + a.rho) * Sin(V);
    const double Y = Sin(I + a.rho) * Cos(V) * Cos(a.epsilon) - Cos(I + a.rho) * Sin(a.epsilon);
    const double omega = rad * ArcTan2Deg(X, Y);
    // ArcSin yields [-pi/2, pi/2]; a negative P gains a turn, e.g. -0.1 becomes about 6.18, which
    // gives the range [0, 2 pi).
    double P = ArcSin(std::sqrt(X * X + Y * Y) * Cos(rightAscension * rad - omega) / Cos(librationLatitude));
    if (P < 0)
        P += TwoPi;
    return P;
}

} // namespace Rechn
