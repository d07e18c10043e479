// Speed of the photo measurement.
//
// Targets: opening a 24-megapixel 16-bit FITS at most 1.5 s (BM_OpenFits24Mp,
// the file written once into the temporary folder); the calibration solve
// at most 1 ms (three and eight marks); one height from two clicks at most
// 20 microseconds (the picture's geometry is computed once per picture).
// The redraw of the window "Fotomessung" with every overlay on (names, grid,
// terminator, expected shadow end) and two measurements, while panning, at
// most 20 ms (BM_PhotoRedraw, with the GUI build; offscreen).
#include "app/PhotoCalibration.h"
#include "app/PhotoMeasurement.h"
#include "data/FitsPicture.h"
#include "engine/MoonSkyGeometry.h"
#include "tests/photo/MoonRenderer.h"

#include <benchmark/benchmark.h>

#ifdef VORLA_PHOTO_BENCH_GUI
#include "ui/Unit1.h"
#include "ui/Unit12.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#endif

#include <filesystem>
#include <unistd.h>

namespace {

const Rechn::MoonSkyGeometry Geometry{3.2, -4.1, 12.5, 381000, 1.1, 75};

void BM_OpenFits24Mp(benchmark::State& state)
{
    const int w = 6000, h = 4000;
    const auto file = std::filesystem::temp_directory_path() / ("vorla_bench_" + std::to_string(getpid()) + ".fits");
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::uint16_t>((i * 2654435761u) >> 16);
    TestRender::WriteFits(file, w, h, samples, "2024-03-17T20:15:00");
    for (auto _ : state) {
        const DataFiles::FitsReadResult r = DataFiles::ReadFitsPicture(file);
        if (r.Status != DataFiles::PictureStatus::Ok)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(r.Picture.Samples.data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_OpenFits24Mp)->Unit(benchmark::kMillisecond);

void BM_CalibrationSolve(benchmark::State& state)
{
    const App::PhotoTransform t{1.3, 37, true, {3000, 2000}};
    std::vector<App::NamedMark> marks;
    for (int i = 0; i < state.range(0); ++i) {
        const double lat = -50 + 13.0 * i, lon = -60 + 17.0 * i;
        const auto sky = Rechn::SelenographicToSky(lat, lon, Geometry).Offset;
        const App::PixelPoint p = App::SkyToPixel(t, sky);
        marks.push_back({"F" + std::to_string(i), {p.X + 0.3 * (i % 3), p.Y - 0.2 * (i % 2)}, lat, lon});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(App::CalibratePhoto(marks, Geometry));
}
BENCHMARK(BM_CalibrationSolve)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_OneHeight(benchmark::State& state)
{
    const App::PhotoTransform t{1.3, 37, true, {3000, 2000}};
    const auto peak = App::SkyToPixel(t, Rechn::SelenographicToSky(10, 0, Geometry, 3).Offset);
    const auto tip = Rechn::SkyShadowTip(3000, 10, 0, Geometry);
    const App::PixelPoint tipPixel = App::SkyToPixel(t, tip.Tip);
    for (auto _ : state)
        benchmark::DoNotOptimize(App::MeasurePhotoShadow(t, Geometry, peak, tipPixel, "Pico", 2400.0));
}
BENCHMARK(BM_OneHeight)->Unit(benchmark::kMicrosecond);

#ifdef VORLA_PHOTO_BENCH_GUI
void BM_PhotoRedraw(benchmark::State& state)
{
    QTemporaryDir dir;
    for (const char* name : {"objects.dat", "places.dat", "vorla.ini", "iaunames.dat", "sample_moon.fits"})
        QFile::copy(QStringLiteral(VORLA_ASSETS_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name)));
    QtDialogs boxes;
    AppState app;
    app.Folder = QFile::encodeName(dir.path()).toStdString();
    app.Boxes = &boxes;
    app.Observation.SetPlace("Sternwarte Sonneberg", 50.3774, 11.1898);
    TForm1 main(app);
    main.FormCreate();
    main.Fotovermessen1Click();
    TForm12* w = main.photoWindow();
    w->OpenPicture(dir.filePath(QStringLiteral("sample_moon.fits")));
    // The sample's formations where the picture shows them (see tests/photo/SampleScene.h).
    const std::pair<const char*, App::PixelPoint> marks[] = {
        {"Archimedes", {546.9, 569.8}}, {"Aristillus", {673.0, 481.5}}, {"Cassini", {753.7, 358.2}}};
    for (const auto& [name, pixel] : marks) {
        w->Edit2->setText(QString::fromLatin1(name));
        w->PictureClick(pixel);
    }
    w->Button2Click();
    for (const auto& [peak, tip] : {std::pair<App::PixelPoint, App::PixelPoint>{{552.0, 791.4}, {518.0, 792.2}},
                                    std::pair<App::PixelPoint, App::PixelPoint>{{678.6, 265.9}, {656.8, 266.4}}}) {
        w->PictureClick(peak);
        w->PictureClick(tip);
    }
    if (!w->transform() || w->rows().size() != 2)
        state.SkipWithError("not calibrated");
    QWidget* canvas = w->findChild<QWidget*>(QStringLiteral("Image1"));
    int step = 0;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, (step++ % 2) ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(w, &key);
        benchmark::DoNotOptimize(canvas->grab()); // paints the canvas, shown or not
    }
}
BENCHMARK(BM_PhotoRedraw)->Unit(benchmark::kMillisecond);
#endif

} // namespace

#ifdef VORLA_PHOTO_BENCH_GUI
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else
BENCHMARK_MAIN();
#endif
