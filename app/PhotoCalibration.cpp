/*
 * Fits the similarity transform between sky offsets and picture pixels, with both taken as complex
 * numbers so that one factor z carries scale and turn and c carries the disc centre's pixel.
 * SolveCalibration fits named marks by least squares for each allowed mirror state, keeps the
 * better state, then tests each mark against a fit of the others. SolveLimbCalibration takes
 * centre and scale from a circle through limb clicks and only the turn from one mark. Both results
 * pass through ToTransform, and PixelToSky and SkyToPixel rebuild z from the stored scale and
 * rotation.
 */
#include "app/PhotoCalibration.h"

#include "engine/Constants.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace App {

namespace {

using Complex = std::complex<double>;

// The sky as a picture shows it with north up and east to the left, in
// seconds of arc, y downward: a point east of the centre lies at -x. The
// mirror image (a star diagonal) swaps left and right.
Complex SkyPlane(const Rechn::SkyOffset& s, bool mirrored)
{
    return mirrored ? Complex(s.East, -s.North) : Complex(-s.East, -s.North);
}

Rechn::SkyOffset FromSkyPlane(Complex q, bool mirrored)
{
    return mirrored ? Rechn::SkyOffset{-q.imag(), q.real()} : Rechn::SkyOffset{-q.imag(), -q.real()};
}

// A fitted p = z q + c: |z| is pixels per second of arc, arg z the turn, and c the pixel of sky
// offset zero; ok false means there is no usable z.
struct Fit {
    Complex z, c;
    bool ok = false;
};

// Least squares about the means: z = sum conj(q')p' / sum |q'|^2, c = mean p - z mean q; skip
// leaves out one mark, and marks.size() leaves out none. Example: q = 0 and (100, 0) at pixels
// (50, 50) and (50, 100) give z = 0.5i and c = (50, 50): 2"/pixel, turned 90 degrees.
Fit FitSimilarity(const std::vector<CalibrationMark>& marks, bool mirrored, std::size_t skip)
{
    Complex meanP, meanQ;
    double n = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (i == skip)
            continue;
        meanP += Complex(marks[i].Pixel.X, marks[i].Pixel.Y);
        meanQ += SkyPlane(marks[i].Sky, mirrored);
        n += 1;
    }
    meanP /= n;
    meanQ /= n;
    Complex numerator;
    double denominator = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (i == skip)
            continue;
        const Complex q = SkyPlane(marks[i].Sky, mirrored) - meanQ;
        numerator += std::conj(q) * (Complex(marks[i].Pixel.X, marks[i].Pixel.Y) - meanP);
        denominator += std::norm(q);
    }
    Fit f;
    // Sky offsets all on one spot leave nothing to divide by, so ok stays false.
    if (!(denominator > 1e-12) || !std::isfinite(denominator))
        return f;
    f.z = numerator / denominator;
    f.c = meanP - f.z * meanQ;
    f.ok = std::abs(f.z) > 0 && std::isfinite(std::abs(f.z));
    return f;
}

double Residual(const Fit& f, const CalibrationMark& m, bool mirrored)
{
    return std::abs(Complex(m.Pixel.X, m.Pixel.Y) - (f.z * SkyPlane(m.Sky, mirrored) + f.c));
}

PhotoTransform ToTransform(const Fit& f, bool mirrored)
{
    PhotoTransform t;
    t.Scale = 1.0 / std::abs(f.z);
    t.Rotation = std::arg(f.z) / Rechn::Deg;
    t.Mirrored = mirrored;
    t.Centre = {f.c.real(), f.c.imag()};
    return t;
}

// Needs r.Transform set first, since the seconds-of-arc residual is the pixel residual times its
// Scale.
void FillResiduals(CalibrationResult& r, const std::vector<CalibrationMark>& marks, const Fit& f, bool mirrored)
{
    double sum2 = 0;
    for (const CalibrationMark& m : marks) {
        const double e = Residual(f, m, mirrored);
        r.ResidualPixels.push_back(e);
        r.ResidualArcseconds.push_back(e * r.Transform.Scale);
        sum2 += e * e;
    }
    r.RmsPixels = std::sqrt(sum2 / static_cast<double>(marks.size()));
}

} // namespace

CalibrationResult SolveCalibration(const std::vector<CalibrationMark>& marks, std::optional<bool> mirrored)
{
    CalibrationResult r;
    if (marks.size() < 2) {
        r.Status = CalibrationStatus::TooFewPoints;
        return r;
    }
    const std::size_t none = marks.size();
    bool best = false;
    Fit bestFit;
    double bestSum = 0;
    // Only the mirror states the argument allows are fitted, each scored by its summed squared
    // residual over all marks.
    for (bool m : {false, true}) {
        if (mirrored && *mirrored != m)
            continue;
        const Fit f = FitSimilarity(marks, m, none);
        if (!f.ok)
            continue;
        double sum2 = 0;
        for (const CalibrationMark& mark : marks)
            sum2 += std::pow(Residual(f, mark, m), 2);
        // The mirror needs a clearly smaller residual: with two marks both
        // states fit exactly and the plain view is kept.
        if (!bestFit.ok || sum2 < bestSum - 1e-9 * (1 + bestSum)) {
            bestFit = f;
            bestSum = sum2;
            best = m;
        }
    }
    if (!bestFit.ok) {
        r.Status = CalibrationStatus::Degenerate;
        return r;
    }
    r.Transform = ToTransform(bestFit, best);
    FillResiduals(r, marks, bestFit, best);

    // Leave-one-out test: each mark is predicted from a fit of the others in the kept mirror
    // state, and the one furthest off among those past both limits becomes Outlier. Example:
    // others' RMS 0.5 px and the mark off by 6 px gives 6 > 4 and 6 > 2, so it qualifies.
    if (marks.size() >= 3) {
        double worst = 0;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const Fit others = FitSimilarity(marks, best, i);
            if (!others.ok)
                continue;
            double sum2 = 0;
            for (std::size_t k = 0; k < marks.size(); ++k)
                if (k != i)
                    sum2 += std::pow(Residual(others, marks[k], best), 2);
            const double rms = std::sqrt(sum2 / static_cast<double>(marks.size() - 1));
            const double off = Residual(others, marks[i], best);
            if (off > 4.0 && off > 4.0 * rms && off > worst) {
                worst = off;
                r.Outlier = i;
            }
        }
    }
    return r;
}

CalibrationResult SolveLimbCalibration(const std::vector<PixelPoint>& limb, const CalibrationMark& mark,
                                       double semiDiameterArcseconds, bool mirrored)
{
    CalibrationResult r;
    if (limb.size() < 3) {
        r.Status = CalibrationStatus::TooFewPoints;
        return r;
    }
    // The algebraic circle fit: x^2 + y^2 + a x + b y + c = 0 by least
    // squares, about the points' mean for conditioning.
    double mx = 0, my = 0;
    for (const PixelPoint& p : limb) {
        mx += p.X;
        my += p.Y;
    }
    mx /= static_cast<double>(limb.size());
    my /= static_cast<double>(limb.size());
    // Augmented normal equations for a, b, c, summed over clicks taken relative to their mean.
    double m[3][4] = {};
    for (const PixelPoint& p : limb) {
        const double x = p.X - mx, y = p.Y - my;
        const double row[3] = {x, y, 1.0};
        const double rhs = -(x * x + y * y);
        for (int i = 0; i < 3; ++i) {
            for (int k = 0; k < 3; ++k)
                m[i][k] += row[i] * row[k];
            m[i][3] += row[i] * rhs;
        }
    }
    // Gaussian elimination with partial pivoting on the 3 x 3 normal equations.
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int i = col + 1; i < 3; ++i)
            if (std::fabs(m[i][col]) > std::fabs(m[pivot][col]))
                pivot = i;
        // A near-zero pivot means no single solution, as when every click lies on one straight
        // line.
        if (!(std::fabs(m[pivot][col]) > 1e-9)) {
            r.Status = CalibrationStatus::NoCircle;
            return r;
        }
        std::swap(m[col], m[pivot]);
        // Clearing this column in every other row leaves the matrix diagonal, so each unknown is
        // then a plain quotient.
        for (int i = 0; i < 3; ++i) {
            if (i == col)
                continue;
            const double f = m[i][col] / m[col][col];
            for (int k = col; k < 4; ++k)
                m[i][k] -= f * m[col][k];
        }
    }
    const double a = m[0][3] / m[0][0], b = m[1][3] / m[1][1], c = m[2][3] / m[2][2];
    // Completing the squares gives the centre (-a/2, -b/2) from the mean and r^2 = cx^2 + cy^2 -
    // c. Clicks on a 100-pixel circle round their mean give c = -10000 and r^2 = 10000.
    const double cx = -a / 2, cy = -b / 2;
    const double radius2 = cx * cx + cy * cy - c;
    if (!(radius2 > 0) || !(semiDiameterArcseconds > 0)) {
        r.Status = CalibrationStatus::NoCircle;
        return r;
    }
    const Complex centre(cx + mx, cy + my);
    const double scale = semiDiameterArcseconds / std::sqrt(radius2);
    const Complex q = SkyPlane(mark.Sky, mirrored);
    const Complex p = Complex(mark.Pixel.X, mark.Pixel.Y) - centre;
    if (!(std::abs(q) > 0) || !(std::abs(p) > 0)) {
        r.Status = CalibrationStatus::Degenerate;
        return r;
    }
    Fit f;
    // Only the mark's direction from the centre is used, with length 1/scale, so its own residual
    // is just the radial mismatch.
    f.z = std::polar(1.0 / scale, std::arg(p) - std::arg(q));
    f.c = centre;
    f.ok = true;
    r.Transform = ToTransform(f, mirrored);
    FillResiduals(r, {mark}, f, mirrored);
    // The limb clicks' own residuals: their distance from the circle.
    for (const PixelPoint& l : limb) {
        const double e = std::fabs(std::abs(Complex(l.X, l.Y) - centre) - std::sqrt(radius2));
        r.ResidualPixels.push_back(e);
        r.ResidualArcseconds.push_back(e * scale);
    }
    // FillResiduals set the RMS over the mark alone; it is redone over the mark and every limb
    // click.
    double sum2 = 0;
    for (double e : r.ResidualPixels)
        sum2 += e * e;
    r.RmsPixels = std::sqrt(sum2 / static_cast<double>(r.ResidualPixels.size()));
    return r;
}

Rechn::SkyOffset PixelToSky(const PhotoTransform& t, const PixelPoint& pixel)
{
    const Complex z = std::polar(1.0 / t.Scale, t.Rotation * Rechn::Deg);
    return FromSkyPlane((Complex(pixel.X, pixel.Y) - Complex(t.Centre.X, t.Centre.Y)) / z, t.Mirrored);
}

PixelPoint SkyToPixel(const PhotoTransform& t, const Rechn::SkyOffset& sky)
{
    const Complex z = std::polar(1.0 / t.Scale, t.Rotation * Rechn::Deg);
    const Complex p = z * SkyPlane(sky, t.Mirrored) + Complex(t.Centre.X, t.Centre.Y);
    return {p.real(), p.imag()};
}

} // namespace App
