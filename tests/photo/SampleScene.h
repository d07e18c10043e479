// The sample picture shipped with the program (assets/sample_moon.fits):
// the Moon over Sonneberg on 18 March 2024 at 18:00 UTC, the eastern Mare
// Imbrium and the Apennines at 0.6"/pixel, turned by 8 degrees, the mountains
// of the catalogue as cones of their catalogued heights. make_sample_picture
// renders it; the window's test clicks where this scene puts the formations.
#pragma once

#include "engine/MoonSkyGeometry.h"
#include "engine/ObservationContext.h"
#include "tests/photo/MoonRenderer.h"

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace SampleScene {

inline constexpr double PlaceLatitude = 50.3774, PlaceLongitude = 11.1898; // vorla.ini's place
inline constexpr int Year = 2024, Month = 3, Day = 18, Hour = 18, Minute = 0;
inline constexpr const char* DateObs = "2024-03-18T18:00:00";
inline constexpr int Width = 1200, Height = 1000;
inline constexpr double Scale = 0.6, Rotation = 8.0;
// The picture's middle shows this point.
inline constexpr double MiddleLatitude = 33.0, MiddleLongitude = -2.0;

struct Peak {
    const char* name;
    double latitude, longitude, heightM, diameterKm;
};

// From objects.dat: name, latitude, longitude, height, diameter.
inline const std::vector<Peak> Peaks = {
    {"Mons Pico", 45.82, -8.87, 2400, 24},      {"Mons Piton", 40.72, -0.92, 2250, 23},
    {"Mont Blanc", 45.41, 0.44, 3600, 22},      {"Mons Hadley", 26.69, 4.12, 4500, 26},
    {"Mons Hadley Delta", 25.72, 3.71, 3600, 17}, {"Mons Bradley", 21.73, 0.38, 4200, 77},
    {"Mons Wolff", 16.88, -6.8, 3500, 33},      {"Mons Ampère", 19.32, -3.71, 3000, 30},
    {"Mons Huygens", 19.92, -2.86, 5500, 42},
};

// The renderer's scene of an instant's geometry, without peaks.
inline TestRender::Scene SceneOf(const Rechn::MoonSkyGeometry& g)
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

// The sample's scene: its instant seen from its place, the peaks as cones
// (half as wide as the catalogue says, but never flatter than 20 degrees,
// so that a peak's shadow ends beyond its own foot).
inline TestRender::Scene MakeScene()
{
    const double mjd = Rechn::ModifiedJulianDate(Day, Month, Year, Hour + Minute / 60.0);
    TestRender::Scene scene = SceneOf(Rechn::MoonSkyGeometryAt(PlaceLatitude, PlaceLongitude, mjd));
    for (const Peak& p : Peaks)
        scene.Cones.push_back({p.latitude, p.longitude, p.heightM / 1000,
                               std::min(p.diameterKm / 2, p.heightM / 1000 / std::tan(0.35))});
    return scene;
}

// The camera: scale and turn as above, the Moon's centre where the middle
// point comes to the picture's middle.
inline TestRender::Camera Camera(const TestRender::Scene& scene)
{
    TestRender::Camera camera;
    camera.Scale = Scale;
    camera.Rotation = Rotation;
    camera.Width = Width;
    camera.Height = Height;
    const TestRender::Pixel middle = TestRender::Renderer(scene, camera).Ground(MiddleLatitude, MiddleLongitude);
    camera.CentreX = Width / 2.0 - middle.X;
    camera.CentreY = Height / 2.0 - middle.Y;
    return camera;
}

} // namespace SampleScene
