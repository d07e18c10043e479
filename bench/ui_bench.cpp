// Speed of the main window on the offscreen platform, with the delivered
// data files (assets/objects.dat, places.dat, vorla.ini) in a temporary folder.
//
//   BM_StartUpToShownMainWindow  all eight windows created in their order
//                                (each FormCreate run), the main window shown
//                                and exposed. Target: under 300 ms.
//   BM_StartUpLargeCatalogue     the same with a generated catalogue of
//                                100,000 or 1,000,000 formations (names in
//                                random order), list order "Art" (0) or
//                                "Alph" (1). Targets: 500 ms at 100,000 and
//                                5 s at 1,000,000, in either order.
//   BM_ShadowTimeKeystroke       one change of Edit1 with a formation selected:
//                                MoonPosition ... ShadowHeight and the five
//                                labels. Target: under 1 ms.
//   BM_ListKeystroke             one keystroke in the formation list (a full
//                                scan of objects.dat), for comparison.
//
// The first start of the process (QApplication, fonts, pictures, all windows,
// main window exposed) is measured once and reported in the context as
// cold_start_ms; the benchmark above repeats the start-up in a warm process.
#include "ui/AppStyle.h"
#include "ui/AppState.h"
#include "platform/Dialogs.h"
#include "ui/MainWindowProgram.h"
#include "tests/common/GeneratedCatalogue.h"
#include "ui/Unit1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Boxes must not appear during a measurement; one that does is a fault.
class NoBoxes : public Dialogs {
public:
    Answer message(QWidget*, const QString& caption, const QString& text, Icon, Buttons) override
    {
        std::fprintf(stderr, "unexpected box %s: %s\n", qPrintable(caption), qPrintable(text));
        std::abort();
    }
    QString inputBox(QWidget*, const QString&, const QString&, const QString& defaultText) override
    {
        return defaultText;
    }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
};

struct DataFolder {
    QTemporaryDir dir;
    NoBoxes boxes;
    AppState app;
    DataFolder()
    {
        for (const char* name : {"objects.dat", "places.dat", "vorla.ini"})
            if (!QFile::copy(QStringLiteral(VORLA_ASSETS_DIR "/") + QLatin1String(name), dir.filePath(QLatin1String(name))))
                std::abort();
        app.Folder = dir.path().toStdString();
        app.Boxes = &boxes;
    }
};

void BM_StartUpToShownMainWindow(benchmark::State& state)
{
    DataFolder data;
    for (auto _ : state) {
        auto program = std::make_unique<VorlaProgram>(data.app);
        program->mainWindow().show();
        if (!QTest::qWaitForWindowExposed(&program->mainWindow()))
            state.SkipWithError("main window not exposed");
        state.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("target < 300 ms");
}
BENCHMARK(BM_StartUpToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

// Arg 0: formations; arg 1: 1 for the alphabetical order.
void BM_StartUpLargeCatalogue(benchmark::State& state)
{
    DataFolder data;
    {
        const CatalogueTest::GeneratedCatalogue catalogue =
            CatalogueTest::GenerateCatalogue(static_cast<int>(state.range(0)), 42);
        QFile objects(data.dir.filePath(QStringLiteral("objects.dat")));
        if (!objects.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        objects.write(catalogue.Bytes.data(), static_cast<qint64>(catalogue.Bytes.size()));
        QFile settings(data.dir.filePath(QStringLiteral("vorla.ini")));
        if (!settings.open(QIODevice::ReadOnly))
            std::abort();
        QByteArray lines = settings.readAll();
        settings.close();
        lines = (state.range(1) ? QByteArrayLiteral("Alph") : QByteArrayLiteral("Art")) + lines.mid(lines.indexOf('\r'));
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        settings.write(lines);
    }
    for (auto _ : state) {
        auto program = std::make_unique<VorlaProgram>(data.app);
        program->mainWindow().show();
        if (!QTest::qWaitForWindowExposed(&program->mainWindow()))
            state.SkipWithError("main window not exposed");
        if (program->mainWindow().ComboBox1->count() != state.range(0))
            state.SkipWithError("list incomplete");
        state.PauseTiming();
        program.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) >= 1000000 ? "target < 5 s" : "target < 500 ms");
}
BENCHMARK(BM_StartUpLargeCatalogue)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ShadowTimeKeystroke(benchmark::State& state)
{
    DataFolder data;
    TForm1 form(data.app);
    form.FormCreate();
    // 3 March 2004, 21:05 MEZ; a formation whose height is computable then.
    data.app.Observation.SetContext({"Sternwarte Sonneberg", 50.3774, 11.1898, 3, 3, 2004, 21, 5});
    form.ComboBox1->lineEdit()->setText(QStringLiteral("Mons Rümker"));
    form.ComboBox1Change();
    const QString entries[] = {QStringLiteral("0,5"), QStringLiteral("0,6")};
    int i = 0;
    for (auto _ : state) {
        form.Edit1->setText(entries[i ^= 1]);
        benchmark::DoNotOptimize(form.Label35->text().size());
    }
    if (form.Label35->text().isEmpty())
        state.SkipWithError("no height computed");
    state.SetLabel("target < 1 ms");
}
BENCHMARK(BM_ShadowTimeKeystroke)->Unit(benchmark::kMicrosecond);

void BM_ListKeystroke(benchmark::State& state)
{
    DataFolder data;
    TForm1 form(data.app);
    form.FormCreate();
    const QString texts[] = {QStringLiteral("Mons Rümke"), QStringLiteral("Mons Rümker")};
    int i = 0;
    for (auto _ : state) {
        form.ComboBox1->lineEdit()->setText(texts[i ^= 1]);
        form.ComboBox1Change();
    }
}
BENCHMARK(BM_ListKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    ApplyApplicationStyle(application);
    {
        DataFolder data;
        VorlaProgram program(data.app);
        program.mainWindow().show();
        if (!QTest::qWaitForWindowExposed(&program.mainWindow()))
            return 1;
        benchmark::AddCustomContext("cold_start_ms", std::to_string(clock.elapsed()));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
