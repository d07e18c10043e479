#include "MoonEcliptic.h"

#include "Constants.h"

#include <cmath>

namespace Rechn {

namespace {

// One row of the SolarTermTable: multipliers of l, ls, F, D and the
// coefficients of longitude, argument of latitude, latitude factor and
// parallax, all in arcseconds.
struct SolarTerm {
    int l, ls, F, D;
    double cL, cS, cG, cP;
};

constexpr SolarTerm SolarTermTable[] = {
    {0, 0, 0, 4, 13.902, 14.06, -0.001, 0.2607}, // 1
    {0, 0, 0, 3, 0.403, -4.01, 0.394, 0.0023}, // 2
    {0, 0, 0, 2, 2369.912, 2373.36, 0.601, 28.2333}, // 3
    {0, 0, 0, 1, -125.154, -112.79, -0.725, -0.9781}, // 4
    {1, 0, 0, 4, 1.979, 6.98, -0.445, 0.0433}, // 5
    {1, 0, 0, 2, 191.953, 192.72, 0.029, 3.0861}, // 6
    {1, 0, 0, 1, -8.466, -13.51, 0.455, -0.1093}, // 7
    {1, 0, 0, 0, 22639.5, 22609.07, 0.079, 186.5398}, // 8
    {1, 0, 0, -1, 18.609, 3.59, -0.094, 0.0118}, // 9
    {1, 0, 0, -2, -4586.465, -4578.13, -0.077, 34.3117}, // 10
    {1, 0, 0, -3, 3.215, 5.44, 0.192, -0.0386}, // 11
    {1, 0, 0, -4, -38.428, -38.64, 0.001, 0.6008}, // 12
    {1, 0, 0, -6, -0.393, -1.43, -0.092, 0.0086}, // 13
    {0, 1, 0, 4, -0.289, -1.59, 0.123, -0.0053}, // 14
    {0, 1, 0, 2, -24.42, -25.1, 0.04, -0.3}, // 15
    {0, 1, 0, 1, 18.023, 17.93, 0.007, 0.1494}, // 16
    {0, 1, 0, 0, -668.146, -126.98, -1.302, -0.3997}, // 17
    {0, 1, 0, -1, 0.56, 0.32, -0.001, -0.0037}, // 18
    {0, 1, 0, -2, -165.145, -165.06, 0.054, 1.9178}, // 19
    {0, 1, 0, -4, -1.877, -6.46, -0.416, 0.0339}, // 20
    {2, 0, 0, 4, 0.213, 1.02, -0.074, 0.0054}, // 21
    {2, 0, 0, 2, 14.387, 14.78, -0.017, 0.2833}, // 22
    {2, 0, 0, 1, -0.586, -1.2, 0.054, -0.01}, // 23
    {2, 0, 0, 0, 769.016, 767.96, 9.107, 10.1657}, // 24
    {2, 0, 0, -1, 1.75, 2.01, -0.018, 0.0155}, // 25
    {2, 0, 0, -2, -211.656, -152.53, 5.679, -0.3039}, // 26
    {2, 0, 0, -3, 1.225, 0.91, -0.03, -0.0088}, // 27
    {2, 0, 0, -4, -30.773, -34.07, -0.308, 0.3722}, // 28
    {2, 0, 0, -6, -0.57, -1.4, -0.074, 0.0109}, // 29
    {1, 1, 0, 2, -2.921, -11.75, 0.787, -0.0484}, // 30
    {1, 1, 0, 1, 1.267, 1.52, -0.022, 0.0164}, // 31
    {1, 1, 0, 0, -109.673, -115.18, 0.461, -0.949}, // 32
    {1, 1, 0, -2, -205.962, -182.36, 2.056, 1.4437}, // 33
    {1, 1, 0, -3, 0.233, 0.36, 0.012, -0.0025}, // 34
    {1, 1, 0, -4, -4.391, -9.66, -0.471, 0.0673}, // 35
    {1, -1, 0, 4, 0.283, 1.53, -0.111, 0.006}, // 36
    {1, -1, 0, 2, 14.577, 31.7, -1.54, 0.2302}, // 37
    {1, -1, 0, 0, 147.687, 138.76, 0.679, 1.1528}, // 38
    {1, -1, 0, -1, -1.089, 0.55, 0.021, 0}, // 39
    {1, -1, 0, -2, 28.475, 23.59, -0.443, -0.2257}, // 40
    {1, -1, 0, -3, -0.276, -0.38, -0.006, -0.0036}, // 41
    {1, -1, 0, -4, 0.636, 2.27, 0.146, -0.0102}, // 42
    {0, 2, 0, 2, -0.189, -1.68, 0.131, -0.0028}, // 43
    {0, 2, 0, 0, -7.486, -0.66, -0.037, -0.0086}, // 44
    {0, 2, 0, -2, -8.096, -16.35, -0.74, 0.0918}, // 45
    {0, 0, 2, 2, -5.741, -0.04, 0, -0.0009}, // 46
    {0, 0, 2, 1, 0.255, 0, 0, 0}, // 47
    {0, 0, 2, 0, -411.608, -0.2, 0, -0.0126}, // 48
    {0, 0, 2, -1, 0.584, 0.84, 0, 0.0071}, // 49
    {0, 0, 2, -2, -55.173, -52.14, 0, -0.1052}, // 50
    {0, 0, 2, -3, 0.254, 0.25, 0, -0.0017}, // 51
    {0, 0, 2, -4, 0.025, -1.67, 0, 0.0031}, // 52
    {3, 0, 0, 2, 1.06, 2.96, -0.166, 0.0243}, // 53
    {3, 0, 0, 0, 36.124, 50.64, -1.3, 0.6215}, // 54
    {3, 0, 0, -2, -13.193, -16.4, 0.258, -0.1187}, // 55
    {3, 0, 0, -4, -1.187, -0.74, 0.042, 0.0074}, // 56
    {3, 0, 0, -6, -0.293, -0.31, -0.002, 0.0046}, // 57
    {2, 1, 0, 2, -0.29, -1.45, 0.116, -0.0051}, // 58
    {2, 1, 0, 0, -7.649, -10.56, 0.259, -0.1038}, // 59
    {2, 1, 0, -2, -8.627, -7.59, 0.078, -0.0192}, // 60
    {2, 1, 0, -4, -2.74, -2.54, 0.022, 0.0324}, // 61
    {2, -1, 0, 2, 1.181, 3.32, -0.212, 0.0213}, // 62
    {2, -1, 0, 0, 9.703, 11.67, -0.151, 0.1268}, // 63
    {2, -1, 0, -1, -0.352, -0.37, 0.001, -0.0028}, // 64
    {2, -1, 0, -2, -2.494, -1.17, -0.003, -0.0017}, // 65
    {2, -1, 0, -4, 0.36, 0.2, -0.012, -0.0043}, // 66
    {1, 2, 0, 0, -1.167, -1.25, 0.008, -0.0106}, // 67
    {1, 2, 0, -2, -7.412, -6.12, 0.117, 0.0484}, // 68
    {1, 2, 0, -4, -0.311, -0.65, -0.032, 0.0044}, // 69
    {1, -2, 0, 2, 0.757, 1.82, -0.105, 0.0112}, // 70
    {1, -2, 0, 0, 2.58, 2.32, 0.027, 0.0196}, // 71
    {1, -2, 0, -2, 2.533, 2.4, -0.014, -0.0212}, // 72
    {0, 3, 0, -2, -0.344, -0.57, -0.025, 0.0036}, // 73
    {1, 0, 2, 2, -0.992, -0.02, 0, 0}, // 74
    {1, 0, 2, 0, -45.099, -0.02, 0, -0.001}, // 75
    {1, 0, 2, -2, -0.179, -9.52, 0, -0.0833}, // 76
    {1, 0, 2, -4, -0.301, -0.33, 0, 0.0014}, // 77
    {1, 0, -2, 2, -6.382, -3.37, 0, -0.0481}, // 78
    {1, 0, -2, 0, 39.528, 85.13, 0, -0.7136}, // 79
    {1, 0, -2, -2, 9.366, 0.71, 0, -0.0112}, // 80
    {1, 0, -2, -4, 0.202, 0.02, 0, 0}, // 81
    {0, 1, 2, 0, 0.415, 0.1, 0, 0.0013}, // 82
    {0, 1, 2, -2, -2.152, -2.26, 0, -0.0066}, // 83
    {0, 1, -2, 2, -1.44, -1.3, 0, 0.0014}, // 84
    {0, 1, -2, -2, 0.384, -0.04, 0, 0}, // 85
    {4, 0, 0, 0, 1.938, 3.6, -0.145, 0.0401}, // 86
    {4, 0, 0, -2, -0.952, -1.58, 0.052, -0.013}, // 87
    {3, 1, 0, 0, -0.551, -0.94, 0.032, -0.0097}, // 88
    {3, 1, 0, -2, -0.482, -0.57, 0.005, -0.0045}, // 89
    {3, -1, 0, 0, 0.681, 0.96, -0.026, 0.0115}, // 90
    {2, 2, 0, -2, -0.297, -0.27, 0.002, -0.0009}, // 91
    {2, -2, 0, -2, 0.254, 0.21, -0.003, 0}, // 92
    {1, 3, 0, -2, -0.25, -0.22, 0.004, 0.0014}, // 93
    {2, 0, 2, 0, -3.996, 0, 0, 0.0004}, // 94
    {2, 0, 2, -2, 0.557, -0.75, 0, -0.009}, // 95
    {2, 0, -2, 2, -0.459, -0.38, 0, -0.0053}, // 96
    {2, 0, -2, 0, -1.298, 0.74, 0, 0.0004}, // 97
    {2, 0, -2, -2, 0.538, 1.14, 0, -0.0141}, // 98
    {1, 1, 2, 0, 0.263, 0.02, 0, 0}, // 99
    {1, 1, -2, -2, 0.426, 0.07, 0, -0.0006}, // 100
    {1, -1, 2, 0, -0.304, 0.03, 0, 0.0003}, // 101
    {1, -1, -2, 2, -0.372, -0.19, 0, -0.0027}, // 102
    {0, 0, 4, 0, 0.418, 0, 0, 0}, // 103
    {3, 0, 2, 0, -0.33, -0.04, 0, 0}, // 104
};

// One row of the LatitudeTermTable: multipliers and the coefficient, arcseconds.
struct LatitudeTerm {
    int l, ls, F, D;
    double cN;
};

constexpr LatitudeTerm LatitudeTermTable[] = {
    {0, 0, 1, -2, -526.069}, // 1
    {0, 0, 1, -4, -3.352}, // 2
    {1, 0, 1, -2, 44.297}, // 3
    {1, 0, 1, -4, -6}, // 4
    {-1, 0, 1, 0, 20.599}, // 5
    {-1, 0, 1, -2, -30.598}, // 6
    {-2, 0, 1, 0, -24.649}, // 7
    {-2, 0, 1, -2, -2}, // 8
    {0, 1, 1, -2, -22.571}, // 9
    {0, -1, 1, -2, 10.985}, // 10
};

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
