// Renders the sample picture (SampleScene.h) with the full-Moon map as the
// ground's brightness: make_sample_picture MOON_MAP.png OUT.fits
#include "engine/Constants.h"
#include "engine/MapGeometry.h"
#include "engine/MoonSkyGeometry.h"
#include "engine/MoonSkyProjection.h"
#include "tests/photo/SampleScene.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "make_sample_picture MOON_MAP.png OUT.fits\n");
        return 2;
    }
    const QImage map = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_Grayscale8);
    if (map.isNull())
        return 1;
    using namespace SampleScene;
    TestRender::Scene scene = MakeScene();
    // Bilinear samples of the map, brightened so that the maria stay grey.
    // The map is an orthographic view from 7.35 N, 6.333 E, north up
    // (the program's map geometry adds these instead of turning; the true
    // view puts the craters where they are).
    Rechn::MoonSkyGeometry view;
    view.SubEarthLatitude = 7.35;
    view.SubEarthLongitude = 6.33333333333333;
    view.DistanceKm = 1e12;
    const double limb = 1738.0 / view.DistanceKm * 206264.80624709636;
    scene.Albedo = [&map, view, limb](double lat, double lon) {
        const Rechn::SkyOffset o = Rechn::SelenographicToSky(lat, lon, view).Offset;
        const double x = Rechn::MapDiscCentre - o.East / limb * Rechn::MapDiscRadius;
        const double y = Rechn::MapDiscCentre - o.North / limb * Rechn::MapDiscRadius;
        const int x0 = std::clamp(int(std::floor(x)), 0, map.width() - 2), y0 = std::clamp(int(std::floor(y)), 0, map.height() - 2);
        const double fx = std::clamp(x - x0, 0.0, 1.0), fy = std::clamp(y - y0, 0.0, 1.0);
        auto at = [&](int px, int py) { return map.constScanLine(py)[px] / 255.0; };
        const double v = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) + fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
        return 0.25 + 1.2 * v;
    };
    TestRender::Camera camera = Camera(scene);
    const TestRender::Renderer renderer(scene, camera);
    TestRender::WriteFits(argv[2], Width, Height, renderer.Render(), DateObs);
    return 0;
}
