// The window "Fotomessung" (TForm12) as a new user works it, offscreen: the
// shipped sample picture opens with its time, three formations clicked where
// the picture shows them calibrate it (scale within 0.5 % of the camera's),
// two shadows give heights within 5 % of the mountains rendered, the same
// heights as vorla-ephem --photo for the same clicks, the rows go to
// fotomessungen.csv, the calibration is kept beside the picture and found
// again; a truncated picture gives its German message.
#include "data/Cp1252.h"
#include "data/Formations.h"
#include "engine/MoonSkyGeometry.h"
#include "engine/NumberText.h"
#include "tests/photo/SampleScene.h"
#include "tests/ui/DeliveredFilesFixture.h"
#include "tests/ui/ScriptedDialogs.h"
#include "tools/ephem/EphemCommand.h"
#include "ui/Unit1.h"
#include "ui/Unit12.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <regex>
#include <sstream>

namespace {

struct Setup : DeliveredFilesFixture {
    Setup() : DeliveredFilesFixture(QStringLiteral(VORLA_ASSETS_DIR), {"sample_moon.fits"})
    {
        // The place the sample was taken from (the program's first place).
        app.Observation.SetPlace("Sternwarte Sonneberg", SampleScene::PlaceLatitude, SampleScene::PlaceLongitude);
    }
};

TestRender::Renderer SampleRenderer()
{
    const TestRender::Scene scene = SampleScene::MakeScene();
    return TestRender::Renderer(scene, SampleScene::Camera(scene));
}

App::PixelPoint At(const TestRender::Pixel& p) { return {std::round(p.X * 100) / 100, std::round(p.Y * 100) / 100}; }

} // namespace

class TestUnit12 : public QObject {
    Q_OBJECT
private slots:
    void newUserMeasuresTheSample()
    {
        Setup s;
        QVERIFY(s.main->Fotovermessen1);
        QCOMPARE(s.main->Fotovermessen1->text(), QStringLiteral("F&oto vermessen..."));
        s.main->Fotovermessen1Click();
        TForm12* w = s.main->photoWindow();
        QVERIFY(w);
        const QString picture = s.dir.filePath(QStringLiteral("sample_moon.fits"));
        QVERIFY(w->OpenPicture(picture));
        QCOMPARE(w->Edit1->text(), QStringLiteral("2024-03-18 18:00:00"));

        const TestRender::Renderer r = SampleRenderer();
        std::vector<std::pair<std::string, App::PixelPoint>> marks;
        for (const char* name : {"Archimedes", "Aristillus", "Cassini"}) {
            const auto record = DataFiles::FindFormationByName(VORLA_ASSETS_DIR, name);
            QVERIFY(record);
            const double lat = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(record->SelenographicLatitude));
            const double lon = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(record->SelenographicLongitude));
            const App::PixelPoint p = At(r.Ground(lat, lon));
            w->Edit2->setText(QString::fromLatin1(name).toLower()); // the name as typed
            w->PictureClick(p);
            marks.push_back({name, p});
        }
        QCOMPARE(int(w->marks().size()), 3);
        w->Button2Click();
        QVERIFY(w->transform());
        QVERIFY2(std::fabs(w->transform()->Scale / SampleScene::Scale - 1) < 0.005, qPrintable(w->Label3->text()));
        QVERIFY(!w->transform()->Mirrored);
        QVERIFY(w->RadioButton2->isChecked());
        QVERIFY(QFile::exists(picture + QStringLiteral(".vnfoto")));

        // Two shadows: Mons Huygens and Mont Blanc, peak then shadow's end.
        std::vector<std::pair<App::PixelPoint, App::PixelPoint>> clicks;
        for (std::size_t i : {std::size_t(8), std::size_t(2)}) {
            const App::PixelPoint peak = At(r.Apex(i)), tip = At(r.Project(*r.ShadowTip(i)));
            w->PictureClick(peak);
            w->PictureClick(tip);
            clicks.push_back({peak, tip});
        }
        QCOMPARE(int(w->rows().size()), 2);
        QCOMPARE(w->ListView1->topLevelItemCount(), 2);
        QCOMPARE(w->rows()[0].Formation, std::string("Mons Huygens"));
        QVERIFY(std::fabs(w->rows()[0].Height / 5500 - 1) < 0.05);
        QVERIFY(std::fabs(w->rows()[1].Height / 3600 - 1) < 0.05);
        QVERIFY(w->Label4->text().startsWith(QStringLiteral("Mittel ")));

        // vorla-ephem with the same clicks.
        std::vector<std::string> args = {"--photo", picture.toStdString(), "--lat", "50,3774", "--lon", "11,1898",
                                         "--json"};
        auto text = [](const App::PixelPoint& p) {
            return QStringLiteral("%1,%2").arg(p.X, 0, 'f', 2).arg(p.Y, 0, 'f', 2).toStdString();
        };
        for (const auto& [name, p] : marks)
            args.insert(args.end(), {"--mark", name + "=" + text(p)});
        for (const auto& [peak, tip] : clicks)
            args.insert(args.end(), {"--shadow-points", text(peak) + ":" + text(tip)});
        std::ostringstream out, err;
        QCOMPARE(RunEphem(args, s.app.Folder, out, err), 0);
        const std::string json = out.str();
        const std::regex height("\"height\": *(-?[0-9.eE+-]+)");
        std::vector<double> heights;
        for (auto it = std::sregex_iterator(json.begin(), json.end(), height); it != std::sregex_iterator(); ++it)
            heights.push_back(std::stod((*it)[1]));
        QCOMPARE(int(heights.size()), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(std::fabs(heights[i] - w->rows()[i].Height) < 1e-6, json.c_str());

        // A row removed, the rest logged.
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
        w->Button3Click();
        QCOMPARE(int(w->rows().size()), 1);
        w->Button4Click();
        QVERIFY(!s.boxes.shown.isEmpty());
        QVERIFY(s.boxes.shown.last().text.contains(QStringLiteral("fotomessungen.csv")));
        QFile log(s.dir.filePath(QStringLiteral("fotomessungen.csv")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = log.readAll().split('\n');
        QCOMPARE(lines.size(), 3); // header, one row, the empty rest after the last CR LF
        QVERIFY(lines[1].contains("Mont Blanc;"));
        QVERIFY(lines[1].contains(";sample_moon.fits;"));

        // Opened again: calibrated from the file beside it.
        QVERIFY(w->OpenPicture(picture));
        QCOMPARE(int(w->marks().size()), 3);
        QVERIFY(w->transform());

        // The status line under the mouse.
        w->PictureHover(At(r.Ground(40.72, -0.92)));
        QVERIFY(w->StatusBar1->text().contains(QStringLiteral("Mons Piton")));
    }

    void brokenPictures()
    {
        Setup s;
        s.main->Fotovermessen1Click();
        TForm12* w = s.main->photoWindow();
        const QString cut = s.dir.filePath(QStringLiteral("cut.fits"));
        QFile in(s.dir.filePath(QStringLiteral("sample_moon.fits")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile out(cut);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(in.read(20000));
        out.close();
        QVERIFY(!w->OpenPicture(cut));
        QCOMPARE(s.boxes.shown.last().text,
                 QStringLiteral("Das Bild „cut.fits“ ist unvollständig: die Datei ist kürzer als angegeben."));
        const QString png = s.dir.filePath(QStringLiteral("kaputt.png"));
        QFile bad(png);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("\x89PNG\r\n\x1a\n garbage");
        bad.close();
        QVERIFY(!w->OpenPicture(png));
        QVERIFY(s.boxes.shown.last().text.contains(QStringLiteral("kaputt.png")));
    }

    // TIFF bombs: a header that promises far more pixels than the file holds
    // is refused before anything that size is allocated, or read as cut
    // short; the window stays usable.
    void tiffBombsAreRefusedWithAGermanMessage_data()
    {
        QTest::addColumn<quint32>("width");
        QTest::addColumn<quint32>("height");
        QTest::addColumn<QString>("message");
        QTest::newRow("ten gigapixels") << 100000U << 100000U << QStringLiteral("Das Bild „bomb.tif“ ist zu groß.");
        QTest::newRow("30 megapixels in 64 bytes")
            << 6000U << 5000U
            << QStringLiteral("Das Bild „bomb.tif“ ist unvollständig: die Datei ist kürzer als angegeben.");
    }

    void tiffBombsAreRefusedWithAGermanMessage()
    {
        QFETCH(quint32, width);
        QFETCH(quint32, height);
        QFETCH(QString, message);
        Setup s;
        s.main->Fotovermessen1Click();
        TForm12* w = s.main->photoWindow();
        // An uncompressed 8-bit grey TIFF, one strip, with 64 bytes of data.
        QByteArray tiff("II*\0", 4);
        const auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xFF)).append(char(v >> 8)); };
        const auto u32 = [&](quint32 v) { u16(quint16(v & 0xFFFF)); u16(quint16(v >> 16)); };
        const quint32 entries = 9, dataOffset = 8 + 2 + entries * 12 + 4;
        u32(8);
        u16(quint16(entries));
        const auto entry = [&](quint16 tag, quint16 type, quint32 value) {
            u16(tag);
            u16(type);
            u32(1);
            if (type == 3) { // SHORT, left-justified in the value field
                u16(quint16(value));
                u16(0);
            } else {
                u32(value);
            }
        };
        entry(256, 4, width);      // ImageWidth
        entry(257, 4, height);     // ImageLength
        entry(258, 3, 8);          // BitsPerSample
        entry(259, 3, 1);          // Compression: none
        entry(262, 3, 1);          // PhotometricInterpretation: black is zero
        entry(273, 4, dataOffset); // StripOffsets
        entry(277, 3, 1);          // SamplesPerPixel
        entry(278, 4, height);     // RowsPerStrip
        entry(279, 4, quint32(std::min<quint64>(quint64(width) * height, 0xFFFFFFFFU))); // StripByteCounts
        u32(0);
        tiff.append(QByteArray(64, '\x40'));
        const QString bomb = s.dir.filePath(QStringLiteral("bomb.tif"));
        QFile out(bomb);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(tiff);
        out.close();
        QVERIFY(!w->OpenPicture(bomb));
        QCOMPARE(s.boxes.shown.last().text, message);
        // Still usable: the sample opens afterwards.
        QVERIFY(w->OpenPicture(s.dir.filePath(QStringLiteral("sample_moon.fits"))));
    }
};

QTEST_MAIN(TestUnit12)
#include "test_unit12.moc"
