// Heights measured on ray-traced pictures (tests/photo/MoonRenderer: cones of
// known height on a sphere, lit by the Sun of the scene, seen in perspective
// from the observer, turned by the axis angle and a random camera rotation,
// 0.5-3"/pixel, mirrored or not), as a user measures them: three named
// points clicked for the calibration, then the peak and the end of its
// shadow as the picture shows it (the first lit pixel beyond the shadow),
// every click off by up to 1 pixel in a random direction.
//
// Figures measured (seed fixed, 200 pictures; printed below): calibration
// RMS residual mean 0.36 px, worst 0.73 px; scale error worst 0.42 %; heights
// of 233 shadows at least 20 pixels long: median 1.7-2.0 %, 90th percentile
// 4.0-6.0 % in each group (east and west of the disc's centre, plain and
// mirrored). The shadows not counted end in the night (26 of 259).
#include "app/PhotoCalibration.h"
#include "engine/Constants.h"
#include "engine/MoonSkyProjection.h"
#include "engine/SkyShadowHeight.h"
#include "tests/photo/MoonRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Group {
    std::vector<double> errors; // relative height errors
};

double Percentile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const std::size_t i = static_cast<std::size_t>(std::lround(q * static_cast<double>(v.size() - 1)));
    return v[i];
}

// A point of a circle of Sun altitude `altitude` around the subsolar point,
// at angle t around it.
void OnAltitudeCircle(const TestRender::Scene& s, double altitude, double t, double& lat, double& lon)
{
    const double b = s.SubsolarLatitude * Pi / 180, l = s.SubsolarLongitude * Pi / 180;
    const double a = altitude * Pi / 180;
    const double sx = std::cos(b) * std::cos(l), sy = std::cos(b) * std::sin(l), sz = std::sin(b);
    const double px = -std::sin(b) * std::cos(l), py = -std::sin(b) * std::sin(l), pz = std::cos(b);
    const double qx = -std::sin(l), qy = std::cos(l), qz = 0;
    const double x = std::sin(a) * sx + std::cos(a) * (std::cos(t) * px + std::sin(t) * qx);
    const double y = std::sin(a) * sy + std::cos(a) * (std::cos(t) * py + std::sin(t) * qy);
    const double z = std::sin(a) * sz + std::cos(a) * (std::cos(t) * pz + std::sin(t) * qz);
    lat = std::atan2(z, std::hypot(x, y)) * 180 / Pi;
    lon = std::atan2(y, x) * 180 / Pi;
}

double AngleFromSubEarth(const TestRender::Scene& s, double lat, double lon)
{
    const double d = std::sin(lat * Pi / 180) * std::sin(s.SubEarthLatitude * Pi / 180) +
                     std::cos(lat * Pi / 180) * std::cos(s.SubEarthLatitude * Pi / 180) *
                         std::cos((lon - s.SubEarthLongitude) * Pi / 180);
    return std::acos(std::clamp(d, -1.0, 1.0)) * 180 / Pi;
}

TEST(PhotoAccuracy, CalibrationAndHeightsOnRenderedPictures)
{
    std::mt19937 random(20240317);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto click = [&](double x, double y) {
        const double r = std::sqrt(uniform(0, 1)), a = uniform(0, 2 * Pi); // up to 1 pixel, any direction
        return App::PixelPoint{x + r * std::cos(a), y + r * std::sin(a)};
    };

    Group groups[2][2]; // [mirrored][west of centre]
    double worstRms = 0, worstScale = 0, sumRms = 0;
    int pictures = 0, shadows = 0, unseen = 0, offTip = 0;
    for (int picture = 0; picture < 200; ++picture) {
        TestRender::Scene scene;
        scene.SubEarthLatitude = uniform(-6.7, 6.7);
        scene.SubEarthLongitude = uniform(-7.9, 7.9);
        scene.AxisAngle = uniform(-25, 25);
        scene.DistanceKm = uniform(356500, 406700);
        scene.SubsolarLatitude = uniform(-1.5, 1.5);
        // Crescent to gibbous, waxing and waning.
        scene.SubsolarLongitude = (picture % 2 ? 1 : -1) * uniform(20, 150);
        TestRender::Camera camera;
        camera.Scale = uniform(0.5, 3.0);
        camera.Rotation = uniform(0, 360);
        camera.Mirrored = picture % 4 >= 2;
        camera.CentreX = uniform(-500, 500);
        camera.CentreY = uniform(-500, 500);

        // Cones near the terminator: Sun 1.5-10 degrees high, at least 15
        // degrees inside the limb, apart from each other.
        for (int tries = 0; tries < 400 && scene.Cones.size() < 12; ++tries) {
            double lat, lon;
            const double altitude = uniform(1.5, 10);
            OnAltitudeCircle(scene, altitude, uniform(0, 2 * Pi), lat, lon);
            if (AngleFromSubEarth(scene, lat, lon) > 75)
                continue;
            bool apart = true;
            for (const auto& c : scene.Cones)
                apart = apart && std::hypot(c.Latitude - lat, (c.Longitude - lon) * std::cos(lat * Pi / 180)) > 8;
            if (!apart)
                continue;
            const double h = uniform(1.5, 7.0);
            scene.Cones.push_back({lat, lon, h, h / std::tan(std::min(altitude + 25, 70.0) * Pi / 180)});
        }
        const TestRender::Renderer renderer(scene, camera);
        const Rechn::MoonSkyGeometry g{scene.SubEarthLatitude, scene.SubEarthLongitude, scene.AxisAngle,
                                       scene.DistanceKm, scene.SubsolarLatitude, scene.SubsolarLongitude};

        // Three named points spread over the disc.
        const double marks[3][2] = {{uniform(20, 50), uniform(-50, 50)},
                                    {uniform(-50, -20), uniform(-50, 50)},
                                    {uniform(-15, 15), uniform(-60, 60)}};
        std::vector<App::CalibrationMark> calibration;
        for (const auto& m : marks) {
            const TestRender::Pixel p = renderer.Ground(m[0], m[1]);
            calibration.push_back({click(p.X, p.Y), Rechn::SelenographicToSky(m[0], m[1], g).Offset});
        }
        const App::CalibrationResult cal = App::SolveCalibration(calibration);
        ASSERT_EQ(cal.Status, App::CalibrationStatus::Ok);
        ASSERT_EQ(cal.Transform.Mirrored, camera.Mirrored) << "picture " << picture;
        EXPECT_LE(cal.RmsPixels, 1.0) << "picture " << picture;
        const double scaleError = std::fabs(cal.Transform.Scale / camera.Scale - 1);
        EXPECT_LE(scaleError, 0.005) << "picture " << picture;
        worstRms = std::max(worstRms, cal.RmsPixels);
        worstScale = std::max(worstScale, scaleError);
        sumRms += cal.RmsPixels;
        ++pictures;

        for (std::size_t i = 0; i < scene.Cones.size(); ++i) {
            const auto tip3 = renderer.ShadowTip(i);
            if (!tip3)
                continue;
            const TestRender::Pixel apex = renderer.Apex(i), tip = renderer.Project(*tip3);
            const double length = std::hypot(tip.X - apex.X, tip.Y - apex.Y);
            if (length < 20)
                continue;
            // The end of the shadow as the picture shows it: from the lit
            // ground beyond it, back along the shadow on the ground (from the
            // peak's foot: the peak itself stands beside that line where the
            // view is oblique) in quarter pixels to the first dark point.
            const TestRender::Pixel foot = renderer.Ground(scene.Cones[i].Latitude, scene.Cones[i].Longitude);
            const double ground = std::hypot(tip.X - foot.X, tip.Y - foot.Y);
            const double ux = (tip.X - foot.X) / ground, uy = (tip.Y - foot.Y) / ground;
            auto at = [&](double d) { return renderer.Brightness(foot.X + d * ux, foot.Y + d * uy); };
            // A shadow whose end lies in the night no one measures.
            ++shadows;
            double seen = -1;
            if (at(0.6 * ground) == 0 && at(ground + 8) > 0)
                for (double d = ground + 8; d > 0; d -= 0.25)
                    if (at(d) == 0) {
                        seen = d + 0.125;
                        break;
                    }
            if (seen < 0) {
                ++unseen;
                continue;
            }
            if (std::fabs(seen - ground) > 1.5)
                ++offTip; // the narrow end of a cone's shadow lost between samples
            const double tipX = foot.X + seen * ux, tipY = foot.Y + seen * uy;
            const App::PixelPoint peakClick = click(apex.X, apex.Y);
            const App::PixelPoint tipClick = click(tipX, tipY);
            const Rechn::SkyShadowHeightResult h = Rechn::SkyShadowHeight(
                App::PixelToSky(cal.Transform, peakClick), App::PixelToSky(cal.Transform, tipClick), g);
            ASSERT_EQ(h.Status, Rechn::SkyShadowStatus::Ok) << "picture " << picture << " cone " << i;
            const double truth = scene.Cones[i].HeightKm * 1000;
            const bool west = Rechn::SelenographicToSky(scene.Cones[i].Latitude, scene.Cones[i].Longitude, g)
                                  .Offset.East < 0;
            groups[camera.Mirrored][west].errors.push_back(std::fabs(h.Height / truth - 1));
        }
    }
    std::printf("calibration: %d pictures, RMS residual mean %.2f px, worst %.2f px; scale error worst %.3f %%\n",
                pictures, sumRms / pictures, worstRms, worstScale * 100);
    std::printf("%d shadows of at least 20 px, %d of them not seen in the picture, %d seen more than 1.5 px "
                "short of the geometric tip\n",
                shadows, unseen, offTip);
    EXPECT_LT(offTip, shadows / 10); // the picture shows the geometry
    EXPECT_LT(unseen, shadows / 6); // ends in the night near the terminator
    for (int m = 0; m < 2; ++m)
        for (int w = 0; w < 2; ++w) {
            const auto& e = groups[m][w].errors;
            ASSERT_GE(e.size(), 30u) << "too few shadows in a group";
            const double median = Percentile(e, 0.5), p90 = Percentile(e, 0.9);
            std::printf("%s, %s of centre: %zu shadows, median %.2f %%, 90th percentile %.2f %%\n",
                        m ? "mirrored" : "plain", w ? "west" : "east", e.size(), median * 100, p90 * 100);
            EXPECT_LE(median, 0.03);
            EXPECT_LE(p90, 0.08);
        }
}

} // namespace
