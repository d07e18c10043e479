// SunSeries: the coefficient table of the solar series (SunTermTable,
// SunPosition), one group per perturbing planet, each in evaluation order.
//
// Each row: the multiples p of the Earth's mean anomaly M3 and q of the
// planet's, the power k of T, and the cosine and sine coefficients of the
// longitude (arcseconds), the distance (1e-6 astronomical units) and the
// latitude (arcseconds). 52 rows: Venus 23 (the Keplerian terms, q = 0,
// lead this group), Mars 13, Jupiter 12, Saturn 4.
//
// Notes:
//  1. The order of the rows is the order of summation; changing it changes
//     the last bits of the sums.
//  2. Checked row by row against VSOP87 by a harmonic analysis of the
//     residuals at every row's argument (tests/engine/
//     test_crosscheck_libnova.cpp): no residual above 0.17" in longitude
//     and 0.07e-6 au in distance, so a planetary term wrong by more than
//     0.2" is found. The one exception is the Keplerian term (p = 1,
//     q = 0), which carries the theory's own error of the equation of the
//     centre, 0.47" and 1.2e-6 au.
//
// References:
//    Montenbruck, O., Pfleger, T., Astronomy on the Personal Computer,
//    Springer (the perturbation terms of its solar series).
#pragma once

namespace Rechn::SunSeries {

// One term of the Sun's series: cos and sin of p*M3 + q*Mp, times T^k.
struct SunTerm {
    int p;     // multiple of the Earth's mean anomaly M3
    int q;     // multiple of the planet's mean anomaly
    int k;     // power of T
    double Lc; // longitude, cosine and sine coefficients, arcseconds
    double Ls;
    double Rc; // distance, 1e-6 astronomical units
    double Rs;
    double Bc; // latitude, arcseconds
    double Bs;
};

// SunTermTable, in evaluation order. The Keplerian terms (q = 0) lead the
// Venus group.
inline constexpr SunTerm VenusTerms[] = {
    {1, 0, 0, -0.22, 6892.76, -16707.37, -0.54, 0.00, 0.00},
    {1, 0, 1, -0.06, -17.35, 42.04, -0.15, 0.00, 0.00},
    {1, 0, 2, -0.01, -0.05, 0.13, -0.02, 0.00, 0.00},
    {2, 0, 0, 0.00, 71.98, -139.57, 0.00, 0.00, 0.00},
    {2, 0, 1, 0.00, -0.36, 0.70, 0.00, 0.00, 0.00},
    {3, 0, 0, 0.00, 1.04, -1.75, 0.00, 0.00, 0.00},
    {0, -1, 0, 0.03, -0.07, -0.16, -0.07, 0.02, -0.02},
    {1, -1, 0, 2.35, -4.23, -4.75, -2.64, 0.00, 0.00},
    {1, -2, 0, -0.10, 0.06, 0.12, 0.20, 0.02, 0.00},
    {2, -1, 0, -0.06, -0.03, 0.20, -0.01, 0.01, -0.09},
    {2, -2, 0, -4.70, 2.90, 8.28, 13.42, 0.01, -0.01},
    {3, -2, 0, 1.80, -1.74, -1.44, -1.57, 0.04, -0.06},
    {3, -3, 0, -0.67, 0.03, 0.11, 2.43, 0.01, 0.00},
    {4, -2, 0, 0.03, -0.03, 0.10, 0.09, 0.01, -0.01},
    {4, -3, 0, 1.51, -0.40, -0.88, -3.36, 0.18, -0.10},
    {4, -4, 0, -0.19, -0.09, -0.38, 0.77, 0.00, 0.00},
    {5, -3, 0, 0.76, -0.68, 0.30, 0.37, 0.01, 0.00},
    {5, -4, 0, -0.14, -0.04, -0.11, 0.43, -0.03, 0.00},
    {5, -5, 0, -0.05, -0.07, -0.31, 0.21, 0.00, 0.00},
    {6, -4, 0, 0.15, -0.04, -0.06, -0.21, 0.01, 0.00},
    {6, -5, 0, -0.03, -0.03, -0.09, 0.09, -0.01, 0.00},
    {6, -6, 0, 0.00, -0.04, -0.18, 0.02, 0.00, 0.00},
    {7, -5, 0, -0.12, -0.03, -0.08, 0.31, -0.02, -0.01},
};

inline constexpr SunTerm MarsTerms[] = {
    {1, -1, 0, -0.22, 0.17, -0.21, -0.27, 0.00, 0.00},
    {1, -2, 0, -1.66, 0.62, 0.16, 0.28, 0.00, 0.00},
    {2, -2, 0, 1.96, 0.57, -1.32, 4.55, 0.00, 0.01},
    {2, -3, 0, 0.40, 0.15, -0.17, 0.46, 0.00, 0.00},
    {2, -4, 0, 0.53, 0.26, 0.09, -0.22, 0.00, 0.00},
    {3, -3, 0, 0.05, 0.12, -0.35, 0.15, 0.00, 0.00},
    {3, -4, 0, -0.13, -0.48, 1.06, -0.29, 0.01, 0.00},
    {3, -5, 0, -0.04, -0.20, 0.20, -0.04, 0.00, 0.00},
    {4, -4, 0, 0.00, -0.03, 0.10, 0.04, 0.00, 0.00},
    {4, -5, 0, 0.05, -0.07, 0.20, 0.14, 0.00, 0.00},
    {4, -6, 0, -0.10, 0.11, -0.23, -0.22, 0.00, 0.00},
    {5, -7, 0, -0.05, 0.00, 0.01, -0.14, 0.00, 0.00},
    {5, -8, 0, 0.05, 0.01, -0.02, 0.10, 0.00, 0.00},
};

// The first and the third row share the argument; both are evaluated.
inline constexpr SunTerm JupiterTerms[] = {
    {1, -1, 0, 0.01, 0.07, 0.18, -0.02, 0.00, -0.02},
    {0, -1, 0, -0.31, 2.58, 0.52, 0.34, 0.02, 0.00},
    {1, -1, 0, -7.21, -0.06, 0.13, -16.27, 0.00, -0.02},
    {1, -2, 0, -0.54, -1.52, 3.09, -1.12, 0.01, -0.17},
    {1, -3, 0, -0.03, -0.21, 0.38, -0.06, 0.00, -0.02},
    {2, -1, 0, -0.16, 0.05, -0.18, -0.31, 0.01, 0.00},
    {2, -2, 0, 0.14, -2.73, 9.23, 0.48, 0.00, 0.00},
    {2, -3, 0, 0.07, -0.55, 1.83, 0.25, 0.01, 0.00},
    {2, -4, 0, 0.02, -0.08, 0.25, 0.06, 0.00, 0.00},
    {3, -2, 0, 0.01, -0.07, 0.16, 0.04, 0.00, 0.00},
    {3, -3, 0, -0.16, -0.03, 0.08, -0.64, 0.00, 0.00},
    {3, -4, 0, -0.04, -0.01, 0.03, -0.17, 0.00, 0.00},
};

inline constexpr SunTerm SaturnTerms[] = {
    {0, -1, 0, 0.00, 0.32, 0.01, 0.00, 0.00, 0.00},
    {1, -1, 0, -0.08, -0.41, 0.97, -0.18, 0.00, -0.01},
    {1, -2, 0, 0.04, 0.10, -0.23, 0.10, 0.00, 0.00},
    {2, -2, 0, 0.04, 0.10, -0.35, 0.13, 0.00, 0.00},
};

} // namespace Rechn::SunSeries
