// The engine's view of the Moon (SelenographicToSky, SkyToSelenographic,
// SkyShadowTip) and the calibration's pixel transform against the
// ray-traced renderer (tests/photo/MoonRenderer: rotation matrices and a
// perspective camera of its own), the terminator curves against
// SunAltitudeOverPosition, and the cosine rule against a hand-worked case.
#include "app/PhotoCalibration.h"
#include "engine/Constants.h"
#include "engine/MoonSkyProjection.h"
#include "engine/ShadowCosineRule.h"
#include "engine/SkyShadowHeight.h"
#include "engine/SunOverFormation.h"
#include "engine/TerminatorCurve.h"
#include "tests/photo/MoonRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// One viewing situation: the Moon's geometry plus a camera's scale, rotation and mirroring, fed
// both to the ray-traced camera and to App::PhotoTransform.
struct ViewCase {
    const char* name;
    Rechn::MoonSkyGeometry geometry;
    double scale, rotation;
    bool mirrored;
};

// Geometries across the librations' range, axis angles of both signs, the
// extreme distances; cameras turned and mirrored.
const ViewCase Views[] = {
    {"plain", {0, 0, 0, 384400, 0, 80}, 1.0, 0, false},
    {"librated north-east", {6.5, 7.5, 21, 357000, 1.2, -60}, 0.5, 37, false},
    {"librated south-west mirrored", {-6.7, -7.9, -24, 406700, -1.5, 120}, 2.7, 211, true},
    {"axis near 180", {3, -4, 179, 380000, 0.5, 30}, 1.7, -95, true},
};

// Copies the geometry field by field into the renderer's own scene, so both sides see the same
// Moon but compute it independently.
TestRender::Scene SceneOf(const Rechn::MoonSkyGeometry& g)
{
    TestRender::Scene s;
    s.SubEarthLatitude = g.SubEarthLatitude;
    s.SubEarthLongitude = g.SubEarthLongitude;
    s.AxisAngle = g.AxisPositionAngle;
    s.DistanceKm = g.DistanceKm;
    s.SubsolarLatitude = g.SubsolarLatitude;
    s.SubsolarLongitude = g.SubsolarLongitude;
    return s;
}

TEST(PhotoProjection, AgreesWithRayTracedCamera)
{
    for (const ViewCase& v : Views) {
        TestRender::Camera camera;
        camera.Scale = v.scale;
        camera.Rotation = v.rotation;
        camera.Mirrored = v.mirrored;
        camera.CentreX = 1200;
        camera.CentreY = 900;
        TestRender::Scene scene = SceneOf(v.geometry);
        scene.Cones.push_back({0, 0, 4, 8}); // a peak for the shadow below
        const TestRender::Renderer renderer(scene, camera);
        // The transform's centre matches the camera's centre (1200, 900), so both put the Moon's
        // centre on the same pixel.
        const App::PhotoTransform t{v.scale, v.rotation, v.mirrored, {1200, 900}};
        double worst = 0, worstBack = 0;
        // A grid of 17 latitudes by 36 longitudes. The forward check covers every grid point; the
        // way back covers only the points the cosine test below lets through.
        for (double lat = -80; lat <= 80; lat += 10)
            for (double lon = -170; lon <= 180; lon += 10) {
                const Rechn::SkyPointResult sky = Rechn::SelenographicToSky(lat, lon, v.geometry);
                const TestRender::Pixel want = renderer.Ground(lat, lon);
                const App::PixelPoint got = App::SkyToPixel(t, sky.Offset);
                worst = std::max(worst, std::hypot(got.X - want.X, got.Y - want.Y));
                // The way back loses digits towards the limb, where a point's
                // depth hardly moves its offset; checked inside 80 degrees.
                const Rechn::MoonVector u = Rechn::SelenographicDirection(lat, lon);
                const Rechn::MoonVector e = Rechn::ObserverDirection(v.geometry);
                // The dot product of u and e is the cosine of the angle between the point and the
                // observer's direction; below cos 80° the point is skipped.
                if (u[0] * e[0] + u[1] * e[1] + u[2] * e[2] < std::cos(80 * Rechn::Deg))
                    continue;
                const Rechn::SelenographicResult back =
                    Rechn::SkyToSelenographic(sky.Offset.North, sky.Offset.East, v.geometry);
                ASSERT_EQ(back.Status, Rechn::MoonSkyStatus::Ok) << v.name << " " << lat << " " << lon;
                // remainder folds the difference into -180..180, so 180 and -180 count as equal.
                double dLon = std::remainder(back.Longitude - lon, 360.0);
                worstBack = std::max({worstBack, std::fabs(back.Latitude - lat), std::fabs(dLon)});
            }
        EXPECT_LT(worst, 1e-6) << v.name << ": pixels";
        EXPECT_LT(worstBack, 1e-7) << v.name << ": degrees";
    }
}

TEST(PhotoProjection, HiddenSideAndBeyondTheLimb)
{
    const Rechn::MoonSkyGeometry g{0, 0, 0, 384400, 0, 80};
    EXPECT_EQ(Rechn::SelenographicToSky(0, 120, g).Status, Rechn::MoonSkyStatus::BehindLimb);
    EXPECT_EQ(Rechn::SelenographicToSky(0, 85, g).Status, Rechn::MoonSkyStatus::Ok);
    // The limb lies at asin(1738/384400) = 932.6"; just outside is sky.
    EXPECT_EQ(Rechn::SkyToSelenographic(0, 932.0, g).Status, Rechn::MoonSkyStatus::Ok);
    EXPECT_EQ(Rechn::SkyToSelenographic(0, 933.5, g).Status, Rechn::MoonSkyStatus::NotOnMoon);
    EXPECT_EQ(Rechn::SkyToSelenographic(2000, 0, g).Status, Rechn::MoonSkyStatus::NotOnMoon);
    // Mare Crisium's side (east longitude) lies on the celestial west: a
    // negative east offset.
    EXPECT_LT(Rechn::SelenographicToSky(17, 59, g).Offset.East, -700);
}

TEST(PhotoProjection, ShadowTipAgreesWithRayTracedShadow)
{
    for (const ViewCase& v : Views) {
        TestRender::Camera camera;
        camera.Scale = v.scale;
        camera.Rotation = v.rotation;
        camera.Mirrored = v.mirrored;
        // The camera keeps its default centre, which the renderer test shows at pixel (0, 0), so
        // the transform's centre is (0, 0) as well.
        const App::PhotoTransform t{v.scale, v.rotation, v.mirrored, {0, 0}};
        // A peak 3 km high, 8 degrees of longitude from the terminator, on
        // the visible side.
        const double lat = v.geometry.SubEarthLatitude + 5;
        // Taking 82 degrees off or adding them to the Sun's longitude puts the peak 82 degrees
        // from the subsolar point in every view: for the Sun over 80 it stands at -2, for -60 at
        // 22.
        const double lon = v.geometry.SubsolarLongitude + (v.geometry.SubsolarLongitude > 0 ? -82 : 82);
        TestRender::Scene scene = SceneOf(v.geometry);
        scene.Cones.push_back({lat, lon, 3, 6});
        const TestRender::Renderer renderer(scene, camera);
        // The engine takes the height in metres (3000), while the cone is given in kilometres (3).
        const Rechn::SkyShadowTipResult tip = Rechn::SkyShadowTip(3000, lat, lon, v.geometry);
        ASSERT_EQ(tip.Status, Rechn::SkyShadowStatus::Ok) << v.name;
        // ShadowTip(0) is the first cone's tip in Moon coordinates; Project turns it into the
        // pixel that the engine's tip must hit.
        const TestRender::Pixel want = renderer.Project(*renderer.ShadowTip(0));
        const App::PixelPoint got = App::SkyToPixel(t, tip.Tip);
        EXPECT_NEAR(got.X, want.X, 1e-6) << v.name;
        EXPECT_NEAR(got.Y, want.Y, 1e-6) << v.name;

        // The way back: the rendered peak and tip give the rendered height.
        const TestRender::Pixel apex = renderer.Apex(0);
        // Both rendered pixels go back through PixelToSky, so this checks the inverse transform
        // and the height solution together.
        const Rechn::SkyShadowHeightResult h = Rechn::SkyShadowHeight(
            App::PixelToSky(t, {apex.X, apex.Y}), App::PixelToSky(t, {want.X, want.Y}), v.geometry);
        ASSERT_EQ(h.Status, Rechn::SkyShadowStatus::Ok) << v.name;
        EXPECT_NEAR(h.Height, 3000, 1e-4) << v.name;
        EXPECT_NEAR(h.Latitude, lat, 1e-9) << v.name;
        EXPECT_NEAR(h.ShadowLengthKm, tip.ShadowLengthKm, 1e-6) << v.name;
    }
}

TEST(PhotoProjection, ShadowErrorsAreStatuses)
{
    const Rechn::MoonSkyGeometry g{0, 0, 0, 384400, 0, 80};
    const Rechn::SkyOffset centre{0, 0};
    struct Case {
        const char* name;
        Rechn::SkyOffset peak, tip;
        Rechn::MoonSkyGeometry geometry;
        Rechn::SkyShadowStatus want;
    };
    // Offsets are given north first, then east. With the Sun over 80 east, the Sun's side lies at
    // negative east offsets, so a tip at -10 points towards it. A peak 600" east lies about 40
    // degrees west, some 120 degrees from the subsolar point, in the night. With the Sun over 0
    // (full Moon) there is no shadow direction. With the Sun over 20 the centre has the Sun 70
    // degrees high, and no height casts a 900" shadow there.
    const Case cases[] = {
        {"tip in the sky", centre, {0, 2000}, g, Rechn::SkyShadowStatus::TipNotOnMoon},
        {"tip on the Sun's side", centre, {0, -10}, g, Rechn::SkyShadowStatus::TowardsSun},
        {"full Moon", centre, {0, 10}, {0, 0, 0, 384400, 0, 0}, Rechn::SkyShadowStatus::NoSunDirection},
        {"peak in the night", {0, 600}, {0, 610}, g, Rechn::SkyShadowStatus::PeakInDarkness},
        {"shadow too long", {0, 0}, {0, 900}, {0, 0, 0, 384400, 0, 20}, Rechn::SkyShadowStatus::NoHeight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rechn::SkyShadowHeight(c.peak, c.tip, c.geometry).Status, c.want) << c.name;
    // Longitude -20 lies 100 degrees from the Sun's 80, so the peak is dark. Longitude 100 lies
    // beyond the limb seen from sub-Earth longitude 0. At 89.5 with the Sun over -0.4, the Sun
    // stands 0.1 degree high and the call gives NoHeight.
    EXPECT_EQ(Rechn::SkyShadowTip(3000, 0, -20, g).Status, Rechn::SkyShadowStatus::PeakInDarkness);
    EXPECT_EQ(Rechn::SkyShadowTip(3000, 0, 100, g).Status, Rechn::SkyShadowStatus::PeakBehindLimb);
    EXPECT_EQ(Rechn::SkyShadowTip(3000, 0, 89.5, {0, 0, 0, 384400, 0, -0.4}).Status,
              Rechn::SkyShadowStatus::NoHeight);
}

TEST(PhotoProjection, CosineRuleHandWorked)
{
    // See test_photo_renderer.cpp: 5 km at 10 degrees casts 30.266 km.
    const Rechn::ShadowRayResult length = Rechn::ShadowRayLength(5, std::sin(10 * Rechn::Deg));
    ASSERT_EQ(length.Status, Rechn::ShadowRayStatus::Ok);
    EXPECT_NEAR(length.Kilometres, 30.2658, 1e-4);
    // Sixteen pairs of height and altitude. Pairs whose length is not Ok are skipped, and each Ok
    // length must give its height back to within 1e-9 km.
    for (double h : {0.0, 0.3, 2.0, 7.5})
        for (double a : {0.2, 3.0, 30.0, 85.0}) {
            const auto s = Rechn::ShadowRayLength(h, std::sin(a * Rechn::Deg));
            if (s.Status != Rechn::ShadowRayStatus::Ok)
                continue;
            const auto back = Rechn::ShadowRayHeight(s.Kilometres, std::sin(a * Rechn::Deg));
            ASSERT_EQ(back.Status, Rechn::ShadowRayStatus::Ok) << h << " km at " << a << ": " << s.Kilometres;
            EXPECT_NEAR(back.Kilometres, h, 1e-9) << h << " km at " << a;
        }
    // Longer than R tan A: no peak casts it.
    EXPECT_EQ(Rechn::ShadowRayHeight(1738 * std::tan(1 * Rechn::Deg) * 1.01, std::sin(1 * Rechn::Deg)).Status,
              Rechn::ShadowRayStatus::NoHeight);
}

TEST(PhotoProjection, TerminatorCurvesHaveTheirSunAltitude)
{
    // Altitudes 0, the upper-limb value and 5 degrees, each with three values of b0. Every one of
    // the 72 points must have exactly that Sun altitude by SunAltitudeOverPosition.
    for (double altitude : {0.0, Rechn::TerminatorUpperLimbAltitude, 5.0})
        for (double b0 : {-1.5, 0.0, 1.4}) {
            const auto curve = Rechn::TerminatorCurve(altitude, b0, 37.0, 72);
            ASSERT_EQ(curve.size(), 72u);
            for (const auto& p : curve)
                EXPECT_NEAR(Rechn::SunAltitudeOverPosition(b0, 37.0, p.Latitude, p.Longitude), altitude, 1e-9);
            // The curve goes round: it reaches both poles' sides.
            double north = -90, south = 90;
            for (const auto& p : curve) {
                north = std::max(north, p.Latitude);
                south = std::min(south, p.Latitude);
            }
            EXPECT_GT(north, 80);
            EXPECT_LT(south, -80);
        }
    // A count of two points is refused, and so is altitude 90, where only the subsolar point has
    // the Sun overhead and no curve exists.
    EXPECT_TRUE(Rechn::TerminatorCurve(0, 0, 0, 2).empty());
    EXPECT_TRUE(Rechn::TerminatorCurve(90, 0, 0, 10).empty());
}

} // namespace
