// vorla-ephem --photo on a ray-traced picture (tests/photo/MoonRenderer) of
// a real instant: the picture's DATE-OBS gives the time, three catalogue
// formations clicked where the picture shows them calibrate it, a cone's
// shadow gives its height. The heights are those of the window's path
// (App::CalibratePhoto and App::MeasurePhotoShadow with the same clicks) and
// within 1 % of the rendered height.
#include "app/PhotoMeasurement.h"
#include "app/PhotoSidecar.h"
#include "data/Cp1252.h"
#include "data/Formations.h"
#include "engine/MoonSkyGeometry.h"
#include "engine/NumberText.h"
#include "engine/TerminatorCurve.h"
#include "tests/photo/MoonRenderer.h"
#include "tests/photo/SampleScene.h"
#include "tools/ephem/EphemCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    fs::path file;
    TestRender::Scene scene;
    std::vector<std::pair<std::string, TestRender::Pixel>> marks;
    std::vector<App::NamedMark> named;
    TestRender::Pixel peak, tip;
};

std::string Click(const TestRender::Pixel& p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", p.X, p.Y);
    return text;
}

double Round2(double v) { return std::round(v * 100) / 100; }

Picture Render()
{
    Picture p;
    const DataFiles::PictureTime instant{2024, 3, 17, 20, 15, 0};
    // The same latitude and longitude as the --lat and --lon arguments, at the instant written as
    // DATE-OBS below, so the scene is lit as the command will compute it.
    const Rechn::MoonSkyGeometry g = Rechn::MoonSkyGeometryAt(50.7741, 6.0833, App::PhotoModifiedJulianDate(instant));
    p.scene = SampleScene::SceneOf(g);
    // A 3 km cone where the Sun stands 5 degrees high, near latitude 10.
    Rechn::SelenographicPoint site{};
    // Of the 720 points where the Sun stands 5 degrees high, keep the one nearest latitude 10
    // among those within 80 degrees of the sub-Earth longitude; if none qualifies, site stays at
    // latitude and longitude zero.
    double best = 1e9;
    for (const auto& q : Rechn::TerminatorCurve(5, g.SubsolarLatitude, g.SubsolarLongitude, 720))
        if (std::fabs(q.Latitude - 10) < best && std::fabs(q.Longitude - g.SubEarthLongitude) < 80) {
            best = std::fabs(q.Latitude - 10);
            site = q;
        }
    // The 3.0 is the 3 km height that the test later expects back as 3000 within 30.
    p.scene.Cones.push_back({site.Latitude, site.Longitude, 3.0, 5.0});
    TestRender::Camera camera;
    // The scale and the mirroring are read back from the command's output, as "scale" near 2.0 and
    // "mirrored": true.
    camera.Scale = 2.0;
    camera.Rotation = 23;
    camera.Mirrored = true;
    camera.CentreX = 520;
    camera.CentreY = 480;
    camera.Width = 1040;
    camera.Height = 960;
    const TestRender::Renderer renderer(p.scene, camera);
    for (const char* name : {"Plato", "Tycho", "Eratosthenes"}) {
        const auto record = DataFiles::FindFormationByName(VORLA_ASSETS_DIR, name);
        EXPECT_TRUE(record) << name;
        // Catalogue coordinates are Windows-1252 text and are converted to UTF-8 before
        // TextToFloat parses them.
        const double lat = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(record->SelenographicLatitude));
        const double lon = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(record->SelenographicLongitude));
        TestRender::Pixel px = renderer.Ground(lat, lon);
        // Rounding here makes the test's own pixels equal to the ones the command parses from
        // Click's text.
        px = {Round2(px.X), Round2(px.Y)}; // as the command line gets them
        p.marks.push_back({name, px});
        p.named.push_back({name, {px.X, px.Y}, lat, lon});
    }
    // Index 0 is the only cone pushed into the scene.
    p.peak = renderer.Apex(0);
    p.tip = renderer.Project(*renderer.ShadowTip(0));
    p.peak = {Round2(p.peak.X), Round2(p.peak.Y)};
    p.tip = {Round2(p.tip.X), Round2(p.tip.Y)};
    // The process id keeps concurrent test runs from writing the same file.
    p.file = fs::temp_directory_path() / ("vorla_photo_" + std::to_string(getpid()) + ".fits");
    TestRender::WriteFits(p.file, camera.Width, camera.Height, renderer.Render(), "2024-03-17T20:15:00");
    return p;
}

// Collects, in order, every number that follows "key": in the JSON text. The closing quote keeps
// "height" from matching a longer key that starts the same way.
std::vector<double> Numbers(const std::string& json, const std::string& key)
{
    std::vector<double> values;
    // The key is pasted into the pattern as it is, so only keys without regex metacharacters work.
    const std::regex number("\"" + key + "\": *(-?[0-9.eE+-]+)");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), number); it != std::sregex_iterator(); ++it)
        values.push_back(std::stod((*it)[1]));
    return values;
}

TEST(EphemPhoto, SameHeightsAsTheWindowAndTheRenderedOne)
{
    const Picture p = Render();
    // The latitude and longitude use a decimal comma, unlike the pixel clicks.
    std::vector<std::string> args = {"--photo", p.file.string(), "--lat", "50,7741", "--lon", "6,0833", "--json",
                                     "--formation", "Eratosthenes"};
    for (const auto& [name, px] : p.marks)
        args.insert(args.end(), {"--mark", name + "=" + Click(px)});
    // The peak and shadow tip as rendered give the height compared with the 3 km cone.
    args.insert(args.end(), {"--shadow-points", Click(p.peak) + ":" + Click(p.tip)});
    // A second measurement with the peak half a pixel to the right gives a second height, so the
    // output has two heights and one mean.
    args.insert(args.end(), {"--shadow-points", Click({p.peak.X + 0.5, p.peak.Y}) + ":" + Click(p.tip)});
    std::ostringstream out, err;
    ASSERT_EQ(RunEphem(args, VORLA_ASSETS_DIR, out, err), 0) << err.str();
    const std::string json = out.str();
    EXPECT_NE(json.find("\"mirrored\": true"), std::string::npos) << json;

    // The window's path with the same clicks.
    const DataFiles::PictureTime instant{2024, 3, 17, 20, 15, 0};
    const Rechn::MoonSkyGeometry g = Rechn::MoonSkyGeometryAt(50.7741, 6.0833, App::PhotoModifiedJulianDate(instant));
    // Calibrates with the same named marks as the --mark arguments; an empty Message means
    // calibration succeeded.
    const App::PhotoCalibrationOutcome cal = App::CalibratePhoto(p.named, g);
    ASSERT_TRUE(cal.Message.empty());
    std::vector<double> window;
    // Measures in the same order as the --shadow-points arguments, so window[i] pairs with
    // heights[i].
    for (const App::PixelPoint& peak : {App::PixelPoint{p.peak.X, p.peak.Y}, App::PixelPoint{p.peak.X + 0.5, p.peak.Y}}) {
        const auto m = App::MeasurePhotoShadow(cal.Result.Transform, g, peak, {p.tip.X, p.tip.Y}, "Eratosthenes", 3600);
        ASSERT_TRUE(m.Row) << m.Message;
        window.push_back(m.Row->Height);
    }
    const std::vector<double> heights = Numbers(json, "height");
    ASSERT_EQ(heights.size(), 2u) << json;
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(heights[i], window[i], 1e-6) << json;
    // Only the unshifted peak is compared with the rendered height; 30 m is 1 % of 3000.
    EXPECT_NEAR(heights[0], 3000, 30) << json; // the rendered cone
    const std::vector<double> scale = Numbers(json, "scale");
    ASSERT_FALSE(scale.empty());
    EXPECT_NEAR(scale[0], 2.0, 0.01);
    const std::vector<double> mean = Numbers(json, "mean");
    ASSERT_EQ(mean.size(), 1u);
    EXPECT_NEAR(mean[0], (window[0] + window[1]) / 2, 1e-6);

    // The text form and the errors.
    args.erase(std::find(args.begin(), args.end(), "--json"));
    std::ostringstream text, textErr;
    ASSERT_EQ(RunEphem(args, VORLA_ASSETS_DIR, text, textErr), 0) << textErr.str();
    EXPECT_NE(text.str().find("gespiegelt"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Mittel "), std::string::npos) << text.str();
    // Reached only if no ASSERT above failed; otherwise the temporary file stays.
    fs::remove(p.file);
}

TEST(EphemPhoto, Errors)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const fs::path file = fs::temp_directory_path() / ("vorla_photo_err_" + std::to_string(getpid()) + ".fits");
    // A 4 by 4 all-zero picture with a DATE-OBS is enough for the cases that need an existing
    // file.
    TestRender::WriteFits(file, 4, 4, std::vector<std::uint16_t>(16, 0), "2024-03-17T20:15:00");
    const std::string f = file.string();
    // Missing file and too few marks exit with 1; malformed or unknown arguments exit with 2. Each
    // message fragment must appear in the error stream.
    const Case cases[] = {
        {"missing file", {"--photo", "/nonexistent.fits", "--lat", "50", "--lon", "6"}, 1, "gibt es nicht"},
        {"one mark", {"--photo", f, "--lat", "50", "--lon", "6", "--mark", "Plato=1,2"}, 1,
         "Mindestens zwei Formationen"},
        {"unknown name", {"--photo", f, "--lat", "50", "--lon", "6", "--mark", "Nirgendwo=1,2"}, 2, "Nirgendwo"},
        {"bad pixel", {"--photo", f, "--lat", "50", "--lon", "6", "--mark", "Plato=1;2"}, 2, "X,Y"},
        {"no place", {"--photo", f, "--mark", "Plato=1,2"}, 2, "--lat"},
        {"bad shadow", {"--photo", f, "--lat", "50", "--lon", "6", "--mark", "Plato=100,200", "--mark",
                        "Tycho=300,900", "--shadow-points", "1,2"}, 2, "X1,Y1:X2,Y2"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        std::ostringstream out, err;
        EXPECT_EQ(RunEphem(args, VORLA_ASSETS_DIR, out, err), c.status) << c.name << ": " << err.str();
        // Matching a fragment rather than the whole message keeps each case tied only to the part
        // that names the error.
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
    }
    fs::remove(file);
}

} // namespace
