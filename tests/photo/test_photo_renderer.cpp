// The test renderer itself against a case worked by hand: a 5 km cone at the
// sub-Earth point (0, 0), the Sun over longitude 80 (10 degrees above the
// cone's horizon, shining from lunar east), axis angle 0, 384400 km, 1"/pixel,
// the Moon's centre at pixel (100, 100).
//
// By hand: the grazing ray from the apex (1743 km from the centre) meets the
// sphere after s = 1743 sin 10 - sqrt(1738^2 - 1743^2 cos^2 10)
// = 302.668 - 272.402 = 30.266 km, at (1743 - 30.266 cos 80, -30.266 sin 80, 0)
// = (1737.744, -29.806, 0) km. Seen from 384400 km along +x, its 29.806 km
// towards lunar west lie 29.806 / (384400 - 1737.744) rad = 16.066" to the
// celestial east: 16.07 pixels left of the centre, x = 83.93. The sunlit
// ground there has the Sun 10 - 1.0 = 9.0 degrees high (the tip lies 1.0
// degree of longitude west): brightness sin 9.0 = 0.156. The lit flank of a
// cone of half-width 10 km (slope 26.6 degrees) faces the Sun at
// 10 + 26.6 = 36.6 degrees: brightness 0.596.
#include "tests/photo/MoonRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

TestRender::Renderer HandCase(bool mirrored = false)
{
    TestRender::Scene scene;
    scene.SubsolarLongitude = 80;
    scene.Cones.push_back({0, 0, 5, 10});
    TestRender::Camera camera;
    camera.Scale = 1;
    camera.Mirrored = mirrored;
    camera.CentreX = camera.CentreY = 100;
    camera.Width = camera.Height = 200;
    return TestRender::Renderer(scene, camera);
}

TEST(PhotoRenderer, HandWorkedCone)
{
    const TestRender::Renderer r = HandCase();
    const auto tip = r.ShadowTip(0);
    ASSERT_TRUE(tip);
    EXPECT_NEAR((*tip)[0], 1737.744, 0.001);
    EXPECT_NEAR((*tip)[1], -29.806, 0.001);
    const TestRender::Pixel p = r.Project(*tip);
    EXPECT_NEAR(p.X, 83.934, 0.001);
    EXPECT_NEAR(p.Y, 100.0, 1e-9);
    const TestRender::Pixel apex = r.Apex(0);
    EXPECT_NEAR(apex.X, 100.0, 1e-9);
    EXPECT_NEAR(apex.Y, 100.0, 1e-9);

    // The picture: shadow from the apex to the tip, lit ground beyond it,
    // the lit flank towards the Sun (west on the sky, to the right).
    EXPECT_EQ(r.Brightness(95, 100), 0.0);
    EXPECT_EQ(r.Brightness(85, 100), 0.0);
    EXPECT_NEAR(r.Brightness(83, 100), std::sin(9.0 * 3.14159265358979 / 180), 0.003);
    EXPECT_NEAR(r.Brightness(102, 100), 0.596, 0.003);
    EXPECT_EQ(r.Brightness(100, 100 + 1000), 0.0); // the sky beyond the limb
}

TEST(PhotoRenderer, MirrorSwapsLeftAndRight)
{
    const TestRender::Pixel p = HandCase(true).Project(*HandCase(true).ShadowTip(0));
    EXPECT_NEAR(p.X, 116.066, 0.001);
    EXPECT_EQ(HandCase(true).Brightness(115, 100), 0.0);
    EXPECT_GT(HandCase(true).Brightness(117, 100), 0.1);
}

TEST(PhotoRenderer, AxisAngleTurnsNorthTowardsEast)
{
    // The lunar north pole (at the limb) with the axis 30 degrees east of
    // celestial north lies up and to the left on a north-up, east-left
    // picture: 1738/384400 rad = 932.6" (seen from the side, the pole is
    // at depth 0) at position angle 30.
    TestRender::Scene scene;
    scene.AxisAngle = 30;
    TestRender::Camera camera;
    const TestRender::Renderer r(scene, camera);
    const TestRender::Pixel p = r.Ground(90, 0);
    const double limb = 1738.0 / 384400.0 * 206264.806;
    EXPECT_NEAR(p.X, -limb * std::sin(30 * 3.14159265358979 / 180), 1e-6);
    EXPECT_NEAR(p.Y, -limb * std::cos(30 * 3.14159265358979 / 180), 1e-6);
}

TEST(PhotoRenderer, WritesPngAndFits)
{
    const TestRender::Renderer r = HandCase();
    const auto samples = r.Render();
    const auto dir = std::filesystem::temp_directory_path() / "vorla_photo_renderer";
    std::filesystem::create_directories(dir);
    TestRender::WritePng(dir / "cone.png", 200, 200, samples);
    TestRender::WriteFits(dir / "cone.fits", 200, 200, samples, "2024-03-17T20:15:00");
    std::ifstream png(dir / "cone.png", std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    EXPECT_EQ(magic, std::string("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(std::filesystem::file_size(dir / "cone.fits") % 2880, 0u);
    std::filesystem::remove_all(dir);
}

} // namespace
