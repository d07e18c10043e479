// The calibration's least squares: a known transform recovered exactly, the
// mirror chosen, a wrong name found, the limb circle, too few points.
#include "app/PhotoCalibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Each mark's pixel is the exact image of its sky offset under t, so a solve from these marks
// should give back t with residuals only at rounding level.
std::vector<App::CalibrationMark> Marks(const App::PhotoTransform& t, const std::vector<Rechn::SkyOffset>& sky)
{
    std::vector<App::CalibrationMark> marks;
    for (const auto& s : sky)
        marks.push_back({App::SkyToPixel(t, s), s});
    return marks;
}

// North and East offsets in arcseconds, spread over all four quadrants so that no three points lie
// on a line.
const std::vector<Rechn::SkyOffset> Sky = {{300, -200}, {-450, 120}, {50, 600}, {-100, -700}};

TEST(PhotoCalibration, RecoversTransformAndMirror)
{
    struct Case {
        const char* name;
        App::PhotoTransform t;
    };
    const Case cases[] = {
        {"plain", {1.3, 17, false, {2000, 1500}}},
        {"mirrored", {0.6, -140, true, {900, 2200}}},
        {"upside down", {2.9, 180, false, {-40, 30}}},
    };
    for (const Case& c : cases) {
        const App::CalibrationResult r = App::SolveCalibration(Marks(c.t, Sky));
        ASSERT_EQ(r.Status, App::CalibrationStatus::Ok) << c.name;
        EXPECT_NEAR(r.Transform.Scale, c.t.Scale, 1e-9) << c.name;
        // std::remainder wraps the angle difference into ±180 degrees, so a rotation of -140
        // recovered as 220 still passes (a difference of 360 gives 0).
        EXPECT_NEAR(std::remainder(r.Transform.Rotation - c.t.Rotation, 360.0), 0, 1e-7) << c.name;
        EXPECT_EQ(r.Transform.Mirrored, c.t.Mirrored) << c.name;
        EXPECT_NEAR(r.Transform.Centre.X, c.t.Centre.X, 1e-6) << c.name;
        EXPECT_NEAR(r.Transform.Centre.Y, c.t.Centre.Y, 1e-6) << c.name;
        EXPECT_LT(r.RmsPixels, 1e-6) << c.name;
        EXPECT_FALSE(r.Outlier) << c.name;
        // Both directions of the transform.
        const Rechn::SkyOffset back = App::PixelToSky(r.Transform, App::SkyToPixel(c.t, {123, -456}));
        // The pixel comes from the true transform and goes back through the solved one, so this
        // passes only if PixelToSky inverts SkyToPixel.
        EXPECT_NEAR(back.North, 123, 1e-6) << c.name;
        EXPECT_NEAR(back.East, -456, 1e-6) << c.name;
    }
}

TEST(PhotoCalibration, WrongNameStandsOut)
{
    const App::PhotoTransform t{1.0, 40, false, {1000, 1000}};
    auto marks = Marks(t, Sky);
    // The third point moves from (50, 600) to (-300, 500), a change of about 364 arcseconds, or
    // 364 pixels at scale 1; the fit cannot absorb that, and its residual exceeds 10 pixels.
    marks[2].Sky = {-300, 500}; // a neighbour's name typed for the third point
    const App::CalibrationResult r = App::SolveCalibration(marks);
    ASSERT_EQ(r.Status, App::CalibrationStatus::Ok);
    ASSERT_TRUE(r.Outlier);
    EXPECT_EQ(*r.Outlier, 2u);
    EXPECT_GT(r.ResidualPixels[2], 10);
    // Residuals in arcseconds are the pixel residuals times the solved scale.
    EXPECT_NEAR(r.ResidualArcseconds[2], r.ResidualPixels[2] * r.Transform.Scale, 1e-9);
    // Small click errors do not stand out.
    auto good = Marks(t, Sky);
    // Shifts below one pixel, like the click noise of the accuracy test, must not be flagged.
    good[0].Pixel.X += 0.8;
    good[3].Pixel.Y -= 0.7;
    EXPECT_FALSE(App::SolveCalibration(good).Outlier);
}

TEST(PhotoCalibration, LimbCircleAndOneFormation)
{
    const App::PhotoTransform t{1.5, -65, true, {1400, 1100}};
    const double semiDiameter = 940;
    std::vector<App::PixelPoint> limb;
    // Four limb points at 100 to 220 degrees cover a 120-degree arc; the cosine gives North and
    // the sine East.
    for (double a : {100.0, 140.0, 175.0, 220.0})
        limb.push_back(App::SkyToPixel(t, {semiDiameter * std::cos(a * 0.0174532925199433),
                                           semiDiameter * std::sin(a * 0.0174532925199433)}));
    const App::CalibrationMark mark{App::SkyToPixel(t, {200, 300}), {200, 300}};
    const App::CalibrationResult r = App::SolveLimbCalibration(limb, mark, semiDiameter, true);
    ASSERT_EQ(r.Status, App::CalibrationStatus::Ok);
    EXPECT_NEAR(r.Transform.Scale, 1.5, 1e-9);
    EXPECT_NEAR(r.Transform.Rotation, -65, 1e-7);
    EXPECT_NEAR(r.Transform.Centre.X, 1400, 1e-6);
    EXPECT_NEAR(r.Transform.Centre.Y, 1100, 1e-6);
    // Two limb points are too few to fix a circle.
    EXPECT_EQ(App::SolveLimbCalibration({limb[0], limb[1]}, mark, semiDiameter, true).Status,
              App::CalibrationStatus::TooFewPoints);
    // These three points lie on one line, so no circle passes through them.
    EXPECT_EQ(App::SolveLimbCalibration({{0, 0}, {1, 1}, {2, 2}}, mark, semiDiameter, true).Status,
              App::CalibrationStatus::NoCircle);
}

TEST(PhotoCalibration, TooFewOrCoincidentPoints)
{
    EXPECT_EQ(App::SolveCalibration({}).Status, App::CalibrationStatus::TooFewPoints);
    EXPECT_EQ(App::SolveCalibration({{{1, 1}, {10, 10}}}).Status, App::CalibrationStatus::TooFewPoints);
    // Two marks with the same sky offset but different pixels cannot fix scale or rotation.
    EXPECT_EQ(App::SolveCalibration({{{1, 1}, {10, 10}}, {{5, 5}, {10, 10}}}).Status,
              App::CalibrationStatus::Degenerate);
}

} // namespace
