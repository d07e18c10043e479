// The delivered pictures in assets/: sizes, transparency, the Moon map's
// geometry, the markers' centres, the installer's calm control regions, the
// resource file, and that each committed picture is what its generator
// makes today.
#include "tools/assets/Branding.h"
#include "engine/MapGeometry.h"
#include "tools/assets/Markers.h"
#include "tools/assets/MoonDisc.h"
#include "tools/assets/PictureSet.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every picture is looked up relative to the ASSETS_DIR directory that the build passes in, so the
// tests read the committed files and not copies.
const QDir Assets(QStringLiteral(ASSETS_DIR));

// Records a non-fatal failure and still returns the null image, so a missing file is reported by
// name and the caller's own size assertion then stops that test.
QImage Load(const QString& name)
{
    QImage image(Assets.filePath(name));
    EXPECT_FALSE(image.isNull()) << name.toStdString() << " missing or unreadable";
    return image;
}

// The PNG header's colour type: 2 = RGB (24-bit), 6 = RGB with alpha.
int PngColourType(const QString& name)
{
    QFile file(Assets.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length, its type, width, height
    // and bit depth, which puts the colour type at byte offset 25. A file that cannot be opened,
    // or is shorter than 26 bytes, gives -1, which matches no expected type.
    const QByteArray header = file.read(26);
    return header.size() == 26 ? int(quint8(header[25])) : -1;
}

int Grey(QRgb p)
{
    // qGray weights the three channels into one brightness value from 0 to 255 and ignores alpha.
    // Every brightness threshold below is on this scale.
    return qGray(p);
}

double Distance(int column, int row)
{
    // Measured from the pixel index itself, not from the pixel's centre, in the same units as the
    // disc radii tested below.
    return std::hypot(column - AssetTools::MapCentre, row - AssetTools::MapCentre);
}

// Mean grey level of a 5 x 5 patch round a selenographic position.
double PatchBrightness(const QImage& map, double latitude, double longitude)
{
    const Rechn::MapOffset offset = Rechn::SelenographicToMap(latitude, longitude);
    // The map's Y offset points north, while image rows grow downwards, so the row subtracts the
    // offset. Both coordinates are rounded to the nearest pixel before the patch is read.
    const int column = int(std::lround(AssetTools::MapCentre + offset.X));
    const int row = int(std::lround(AssetTools::MapCentre - offset.Y));
    double sum = 0.0;
    // The patch covers the rounded pixel and two pixels on each side, which is 25 samples, hence
    // the division by 25.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            sum += Grey(map.pixel(column + dx, row + dy));
    return sum / 25.0;
}

TEST(MoonMap, Is401By401In24BitColour)
{
    const QImage map = Load(QStringLiteral("moon_map.png"));
    EXPECT_EQ(map.size(), QSize(401, 401));
    EXPECT_FALSE(map.hasAlphaChannel());
    // Checks the file's header as well as the loaded image, because a PNG with an alpha channel
    // that is fully opaque would pass hasAlphaChannel's check after some conversions but is not a
    // 24-bit file.
    EXPECT_EQ(PngColourType(QStringLiteral("moon_map.png")), 2);
}

TEST(MoonMap, DiscOfRadius193LitOnBlack)
{
    const QImage map = Load(QStringLiteral("moon_map.png"));
    ASSERT_EQ(map.size(), QSize(401, 401));
    int lightOutside = 0, darkInside = 0;
    double insideSum = 0.0;
    int insideCount = 0;
    for (int row = 0; row < 401; ++row) {
        for (int column = 0; column < 401; ++column) {
            const QRgb p = map.pixel(column, row);
            const double r = Distance(column, row);
            // Masking with 0xffffff drops the alpha byte, so any non-zero colour channel beyond
            // radius 194 counts as light. The ring between 192 and 194 is tested by neither rule
            // and leaves room for an antialiased limb.
            if (r > 194.0 && (p & 0xffffff) != 0)
                ++lightOutside;
            if (r <= 192.0) {
                // A grey level below 15 counts as unlit; inside radius 192 no pixel may fall below
                // it.
                if (Grey(p) < 15)
                    ++darkInside;
                insideSum += Grey(p);
                ++insideCount;
            }
        }
    }
    EXPECT_EQ(lightOutside, 0) << "pixels beyond radius 194 must be black";
    EXPECT_EQ(darkInside, 0) << "every pixel of the disc is lit";
    // Pixel 8 from each edge lies 192 from the centre, just inside the limb, and is checked
    // separately from the disc loop.
    EXPECT_GT(insideSum / insideCount, 60.0);
    // The limb: the pixels just inside radius 193 are lit on all four sides.
    for (const QPoint limb : {QPoint(200, 8), QPoint(200, 392), QPoint(8, 200), QPoint(392, 200)})
        EXPECT_GT(Grey(map.pixel(limb)), 15) << limb.x() << "," << limb.y();
}

TEST(MoonMap, MariaLieWhereTheMapGeometryPutsThem)
{
    // North up, east to the right: the dark maria appear darker than the disc
    // on average at their catalogued positions (a mirrored or rotated map
    // puts bright highlands there).
    const QImage map = Load(QStringLiteral("moon_map.png"));
    double sum = 0.0;
    int count = 0;
    // The reference mean uses radius 190, slightly inside the limb band, so the antialiased edge
    // does not pull it down.
    for (int row = 0; row < 401; ++row)
        for (int column = 0; column < 401; ++column)
            if (Distance(column, row) < 190.0) {
                sum += Grey(map.pixel(column, row));
                ++count;
            }
    const double discMean = sum / count;
    const struct {
        const char* Name;
        double Latitude, Longitude;
    } maria[] = {
        {"Mare Crisium", 16.18, 59.10},
        {"Mare Serenitatis", 27.29, 18.36},
        {"Mare Imbrium", 34.72, -14.91},
        {"Mare Humorum", -24.48, -38.57},
        {"Mare Nectaris", -15.19, 34.60},
    };
    // Each mare's 5 x 5 patch must be at least 15 grey levels darker than the disc's mean. A
    // mirrored or rotated map would put highland pixels at these positions and fail at least one
    // of the five.
    for (const auto& mare : maria)
        EXPECT_LT(PatchBrightness(map, mare.Latitude, mare.Longitude), discMean - 15.0) << mare.Name;
}

TEST(MoonMap, PixelsAgreeWithTheProgramsMapConversion)
{
    // Away from the limb, a pixel's colour is close to the texture's colour
    // at the point that MapToSelenographic gives for the pixel's centre.
    const QImage map = Load(QStringLiteral("moon_map.png"));
    const QImage texture(Assets.filePath(QStringLiteral("src/moon_texture.png")));
    ASSERT_FALSE(texture.isNull());
    int far = 0, tested = 0;
    // A grid from 20 to 380 in steps of 9 gives 41 x 41 points. Keeping only those within 150
    // pixels of the centre leaves roughly pi * 150² / 81, or about 870 points, well above the 500
    // that the assertion below requires.
    for (int row = 20; row <= 380; row += 9) {
        for (int column = 20; column <= 380; column += 9) {
            // The centre is fixed at 200 here, which is the same convention the program's map
            // conversion uses for x to the right and y up.
            const double x = column - 200.0, y = 200.0 - row;
            if (std::hypot(x, y) > 150.0)
                continue;
            const Rechn::SelenographicPoint p = Rechn::MapToSelenographic(x, y);
            const int expected = Grey(AssetTools::SampleTexture(texture, p.Latitude, p.Longitude));
            ++tested;
            // A difference of up to 25 grey levels still counts as agreeing.
            if (std::abs(Grey(map.pixel(column, row)) - expected) > 25)
                ++far;
        }
    }
    ASSERT_GT(tested, 500);
    // Supersampling smooths sharp crater rims; nearly every pixel agrees.
    EXPECT_LT(far, tested / 50) << far << " of " << tested << " pixels differ";
}

TEST(DiscPoint, ClampsToTheLimbWhereTheConversionIsUndefined)
{
    // At the limb rounding can carry the longitude's arcsine argument past 1;
    // a point a hair outside the limb shows the same failure.
    const double x = std::sqrt(193.0 * 193.0 - 100.0 * 100.0) + 1e-6, y = 100.0;
    const Rechn::SelenographicPoint raw = Rechn::MapToSelenographic(x, y);
    ASSERT_TRUE(std::isnan(raw.Longitude)) << "fixture must lie where the conversion fails";
    const Rechn::SelenographicPoint east = AssetTools::DiscPoint(x, y);
    const Rechn::SelenographicPoint west = AssetTools::DiscPoint(-x, y);
    // East and west fixtures mirror each other in x, so their clamped longitudes lie 90° either
    // side of the same value. The tolerance of 1e-9 demands the exact clamp, not an approximation.
    EXPECT_NEAR(east.Longitude, 6.33333333333333 + 90.0, 1e-9);
    EXPECT_NEAR(west.Longitude, 6.33333333333333 - 90.0, 1e-9);
    // Only the longitude fails at this point, so the clamp must keep the raw latitude unchanged.
    EXPECT_DOUBLE_EQ(east.Latitude, raw.Latitude);
    // Inside, DiscPoint is the program's conversion itself.
    const Rechn::SelenographicPoint inside = AssetTools::DiscPoint(50.0, -70.0);
    const Rechn::SelenographicPoint program = Rechn::MapToSelenographic(50.0, -70.0);
    // Exact equality, not EXPECT_NEAR: inside the disc DiscPoint must return the conversion's own
    // values bit for bit.
    EXPECT_EQ(inside.Latitude, program.Latitude);
    EXPECT_EQ(inside.Longitude, program.Longitude);
}

TEST(SampleTexture, InterpolatesBetweenTexelCentresAndWrapsInLongitude)
{
    // A 4 x 2 texture: columns at longitudes -135, -45, 45, 135; rows at
    // latitudes +45 and -45.
    QImage texture(4, 2, QImage::Format_RGB32);
    // Row 0 is the +45° row with grey levels 0, 80, 160 and 240; row 1 is a flat 40. Each texel
    // covers 90° of longitude and its centre lies at -135 + 90 * column.
    const int levels[2][4] = {{0, 80, 160, 240}, {40, 40, 40, 40}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            texture.setPixel(column, row, qRgb(levels[row][column], levels[row][column], levels[row][column]));
    const struct {
        const char* Case;
        double Latitude, Longitude;
        int Grey;
    } cases[] = {
        {"texel centre", 45.0, -45.0, 80},
        {"halfway between columns", 45.0, 0.0, 120},
        {"wraps from +180 to -180", 45.0, 180.0, 120},
        {"halfway between rows", 0.0, 45.0, 100},
        {"clamped above the top row", 89.0, 135.0, 240},
    };
    // The texture is grey, so checking only the red channel checks the interpolated level. For
    // example, longitude 0 lies halfway between 80 and 160, giving 120. Longitude 180 lies halfway
    // between column 3 (240) and column 0 (0) across the wrap, also giving 120. At latitude 0 and
    // longitude 45 the value is halfway between 160 and 40, giving 100. Latitude 89 lies above the
    // top row's centre and clamps to it, giving 240.
    for (const auto& c : cases)
        EXPECT_EQ(qRed(AssetTools::SampleTexture(texture, c.Latitude, c.Longitude)), c.Grey) << c.Case;
}

struct MarkerCase {
    const char* File;
    bool CentreOpaque;
    // Each marker's set holds the only colours that opaque pixels may have; any other opaque
    // colour fails the test.
    QSet<QRgb> Colours; // opaque colours allowed
};

TEST(Markers, AreTransparent22By22CentredOn11And11)
{
    const MarkerCase cases[] = {
        {"cursor1.png", false, {AssetTools::MarkerMagenta, AssetTools::MarkerPurple}},
        {"cursor2.png", false, {AssetTools::MarkerMagenta, AssetTools::MarkerPurple}},
        {"cursor3.png", true, {AssetTools::MarkerRed}},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.File);
        const QImage marker = Load(QString::fromLatin1(c.File)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(marker.size(), QSize(22, 22));
        EXPECT_EQ(PngColourType(QString::fromLatin1(c.File)), 6);
        EXPECT_EQ(qAlpha(marker.pixel(0, 0)), 0) << "background transparent";
        // Compares the centre's opacity with CentreOpaque, so the two cross and square markers
        // must leave (11, 11) empty and the red marker must fill it.
        EXPECT_EQ(qAlpha(marker.pixel(11, 11)) == 255, c.CentreOpaque) << "centre pixel";
        int opaque = 0;
        for (int row = 0; row < 22; ++row) {
            for (int column = 0; column < 22; ++column) {
                const QRgb p = marker.pixel(column, row);
                // Alpha must be exactly 0 or 255, so antialiased or half-transparent edges are
                // rejected outright.
                ASSERT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255) << column << "," << row << " half transparent";
                if (qAlpha(p) == 0)
                    continue;
                ++opaque;
                EXPECT_TRUE(c.Colours.contains(p)) << column << "," << row << " colour " << std::hex << p;
                // Symmetric about (11, 11): the point mirrored through the
                // centre is drawn too (column and row 0 lie outside the marker).
                ASSERT_GE(column, 1);
                ASSERT_GE(row, 1);
                // The column and row mirrors are checked separately, so the drawing must be
                // symmetric about both axes through (11, 11). Mirroring maps 1 to 21 and 11 to 11,
                // which is why index 0, whose mirror 22 lies outside the image, must stay empty.
                EXPECT_EQ(qAlpha(marker.pixel(22 - column, row)), 255) << "mirror of " << column << "," << row;
                EXPECT_EQ(qAlpha(marker.pixel(column, 22 - row)), 255) << "mirror of " << column << "," << row;
            }
        }
        // A marker needs at least 28 opaque pixels, so a nearly empty picture fails even when it
        // is symmetric.
        EXPECT_GE(opaque, 28);
    }
}

TEST(Markers, Cursor1IsACrossOpenInTheMiddleAndCursor2ASquareOutline)
{
    const QImage cross = Load(QStringLiteral("cursor1.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage square = Load(QStringLiteral("cursor2.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(cross.size(), QSize(22, 22));
    ASSERT_EQ(square.size(), QSize(22, 22));
    for (const QPoint arm : {QPoint(11, 1), QPoint(11, 21), QPoint(1, 11), QPoint(21, 11)})
        EXPECT_EQ(qAlpha(cross.pixel(arm)), 255) << "arm end " << arm.x() << "," << arm.y();
    // These pixels lie one or two steps from the centre and must be transparent, which is what
    // leaves the cross open in the middle.
    for (const QPoint open : {QPoint(11, 10), QPoint(12, 11), QPoint(11, 9), QPoint(9, 11)})
        EXPECT_EQ(qAlpha(cross.pixel(open)), 0) << "open middle " << open.x() << "," << open.y();
    // Dotted: neighbouring dots of a line alternate magenta and purple.
    EXPECT_NE(cross.pixel(11, 1), cross.pixel(11, 2));
    // Adjacent pixels along a line must have different colours. With only two colours allowed,
    // this forces the magenta and purple dots to alternate.
    EXPECT_NE(square.pixel(5, 1), square.pixel(6, 1));
    for (const QPoint corner : {QPoint(1, 1), QPoint(21, 1), QPoint(1, 21), QPoint(21, 21)})
        EXPECT_EQ(qAlpha(square.pixel(corner)), 255) << "corner " << corner.x() << "," << corner.y();
    EXPECT_EQ(qAlpha(square.pixel(11, 5)), 0) << "inside the outline";
}

TEST(ToolPictures, AreDistinct32By32PicturesOnTransparentBackground)
{
    const char* files[] = {"tool_place.png",    "tool_time.png",     "tool_new.png",
                           "tool_visibility.png", "tool_physical.png", "tool_position.png",
                           "tool_help.png",     "tool_about.png",    "tool_exit.png"};
    QList<QImage> seen;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const QImage picture = Load(QString::fromLatin1(file)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(32, 32));
        EXPECT_TRUE(picture.hasAlphaChannel());
        EXPECT_EQ(qAlpha(picture.pixel(0, 31)), 0) << "transparent corner";
        int opaque = 0;
        QSet<QRgb> colours;
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 32; ++column)
                if (qAlpha(picture.pixel(column, row)) == 255) {
                    ++opaque;
                    colours.insert(picture.pixel(column, row));
                }
        // With integer division the bounds are 170 and 921 opaque pixels out of 1024.
        EXPECT_GT(opaque, 32 * 32 / 6) << "a picture that fills the button";
        EXPECT_LT(opaque, 32 * 32 * 9 / 10) << "with background around it";
        EXPECT_GE(colours.size(), 3) << "outline, fill and an accent";
        // Each picture is compared with every earlier one by QImage equality, so any two identical
        // buttons among the nine are reported.
        for (const QImage& other : seen)
            EXPECT_NE(picture, other) << "two buttons with the same picture";
        seen.append(picture);
    }
}

TEST(Branding, IconLogoAndInstallerBackgroundSizes)
{
    const struct {
        const char* File;
        QSize Size;
        int ColourType;
    } cases[] = {
        {"vorla_icon.png", QSize(64, 64), 6},
        {"vorla_icon_32.png", QSize(32, 32), 6},
        {"vorla_icon_16.png", QSize(16, 16), 6},
        {"vorla_icon_48.png", QSize(48, 48), 6},
        {"vorla_icon_128.png", QSize(128, 128), 6},
        {"vorla_icon_256.png", QSize(256, 256), 6},
        {"logo.png", QSize(220, 90), 6},
        {"installer_background.png", QSize(401, 401), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        EXPECT_EQ(Load(QString::fromLatin1(c.File)).size(), c.Size);
        // All icons and the logo carry alpha (type 6); the installer background is plain RGB (type
        // 2), like the map.
        EXPECT_EQ(PngColourType(QString::fromLatin1(c.File)), c.ColourType);
    }
}

TEST(Branding, InstallerControlsLieOnAnEvenLightPanel)
{
    const QImage background = Load(QStringLiteral("installer_background.png"));
    ASSERT_EQ(background.size(), QSize(401, 401));
    const struct {
        const char* Control;
        QRect Region;
    } controls[] = {
        {"Label1", AssetTools::InstallerFolderLabel},   {"Panel1", AssetTools::InstallerFolderPanel},
        {"Button1", AssetTools::InstallerBrowseButton}, {"CheckBox1", AssetTools::InstallerShortcutCheck},
        {"Label3", AssetTools::InstallerStatusLine},    {"Button2", AssetTools::InstallerStartButton},
    };
    // The reference colour is the panel pixel at the folder label's top-left corner, and every
    // control region is compared with it.
    const QRgb panel = background.pixel(AssetTools::InstallerFolderLabel.topLeft());
    EXPECT_GT(Grey(panel), 200) << "blue labels need a light ground";
    for (const auto& c : controls) {
        SCOPED_TRACE(c.Control);
        // Each control's rectangle must lie wholly inside the control panel, not just touch it.
        EXPECT_TRUE(AssetTools::InstallerControlPanel.contains(c.Region));
        int uneven = 0;
        // QRect's bottom() and right() are inclusive, hence the <= bounds. Any pixel more than 3
        // grey levels away from the reference counts as uneven.
        for (int row = c.Region.top(); row <= c.Region.bottom(); ++row)
            for (int column = c.Region.left(); column <= c.Region.right(); ++column)
                if (std::abs(Grey(background.pixel(column, row)) - Grey(panel)) > 3)
                    ++uneven;
        EXPECT_EQ(uneven, 0);
    }
}

TEST(ResourceFile, ListsEveryPictureOfTheProgramUnderItsOwnName)
{
    QFile qrc(Assets.filePath(QStringLiteral("assets.qrc")));
    ASSERT_TRUE(qrc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(qrc.readAll());
    QSet<QString> listed;
    // Captures the alias and the path of each file entry. The alias must equal the path, so the
    // program loads every picture under its own file name.
    const QRegularExpression entry(QStringLiteral("<file alias=\"([^\"]+)\">([^<]+)</file>"));
    for (auto match = entry.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        EXPECT_EQ(m.captured(1), m.captured(2));
        EXPECT_TRUE(Assets.exists(m.captured(2))) << m.captured(2).toStdString();
        listed.insert(m.captured(2));
    }
    EXPECT_TRUE(text.contains(QStringLiteral("<qresource prefix=\"/\">")));
    for (const char* needed :
         {"moon_map.png", "cursor1.png", "cursor2.png", "cursor3.png", "tool_place.png", "tool_time.png",
          "tool_new.png", "tool_visibility.png", "tool_physical.png", "tool_position.png", "tool_help.png",
          "tool_about.png", "tool_exit.png", "vorla_icon.png", "logo.png"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(needed))) << needed;
    // The background must be absent from the resource list even though it is a delivered picture.
    EXPECT_FALSE(listed.contains(QStringLiteral("installer_background.png")))
        << "the installer compiles its background in itself";
}

TEST(Regeneration, CommittedPicturesAreWhatTheGeneratorMakes)
{
    // QTemporaryDir deletes its directory when it goes out of scope, including after a failed
    // assertion.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    AssetTools::WriteDeliveredPictures(Assets.filePath(QStringLiteral("src")), scratch.path());
    for (const AssetTools::DeliveredPicture& picture : AssetTools::DeliveredPictures()) {
        SCOPED_TRACE(picture.FileName.toStdString());
        const QImage made(QDir(scratch.path()).filePath(picture.FileName));
        const QImage committed = Load(picture.FileName);
        ASSERT_FALSE(made.isNull());
        ASSERT_EQ(made.size(), committed.size());
        // Equal but for rounding: a last-digit change in the map conversion
        // may move a channel by one step; a changed picture moves far more.
        const QImage a = made.convertToFormat(QImage::Format_ARGB32);
        const QImage b = committed.convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int row = 0; row < a.height(); ++row)
            for (int column = 0; column < a.width(); ++column) {
                const QRgb p = a.pixel(column, row), q = b.pixel(column, row);
                // A channel may differ by up to 2 steps per pixel. A single pixel beyond that, in
                // any channel, counts as a differing pixel.
                if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                    || std::abs(qBlue(p) - qBlue(q)) > 2 || std::abs(qAlpha(p) - qAlpha(q)) > 2)
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << "run the build target 'assets' and commit the result";
    }
    QFile made(QDir(scratch.path()).filePath(QStringLiteral("assets.qrc")));
    QFile committed(Assets.filePath(QStringLiteral("assets.qrc")));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    ASSERT_TRUE(committed.open(QIODevice::ReadOnly));
    // The resource file is compared byte for byte, with no tolerance.
    EXPECT_EQ(made.readAll(), committed.readAll());
}

TEST(Regeneration, MissingTextureIsReportedNotRenderedBlack)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The empty directory serves as both source and target. With no texture there, generation must
    // throw std::runtime_error rather than render a map.
    EXPECT_THROW(AssetTools::WriteDeliveredPictures(empty.path(), empty.path()), std::runtime_error);
    // Shows that the throw happens before any moon map is written, so no black picture is left
    // behind.
    EXPECT_FALSE(QFile::exists(QDir(empty.path()).filePath(QStringLiteral("moon_map.png"))));
}

} // namespace

int main(int argc, char** argv)
{
    // Texts are rendered with the font database: the offscreen platform
    // needs no display (also when the test list is collected at build time).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any test renders text into a QImage.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
