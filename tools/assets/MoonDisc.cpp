/*
 * Renders the Moon disc by working backwards from each output pixel: RenderMoonDisc sets a grid of
 * supersamples in the pixel, drops those outside the radius, scales each offset to map pixels,
 * turns it into a selenographic point with DiscPoint, and reads the texture there with
 * SampleTexture. The summed colours and the share of covered samples become one premultiplied ARGB
 * pixel. RenderMoonMap renders the disc at the map's own size and centre and lays it over black.
 */
#include "tools/assets/MoonDisc.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace AssetTools {

namespace {

// DiscPoint uses this as the centre for its limb fallback of ±90°.
constexpr double CentreLongitude = 6.33333333333333; // degrees, the map's centre

// Channels are held as doubles so that the bilinear mix is rounded only once, at the end.
struct Rgb {
    double R = 0.0;
    double G = 0.0;
    double B = 0.0;
};

// Reads the scanline as QRgb, so the texture must be a 32-bit format (RenderMoonDisc converts it
// to RGB32). Indices are not checked here; SampleTexture passes only wrapped columns and clamped
// rows.
Rgb Texel(const QImage& texture, int column, int row)
{
    const QRgb p = reinterpret_cast<const QRgb*>(texture.constScanLine(row))[column];
    return {double(qRed(p)), double(qGreen(p)), double(qBlue(p))};
}

} // namespace

Rechn::SelenographicPoint DiscPoint(double x, double y)
{
    Rechn::SelenographicPoint point = Rechn::MapToSelenographic(x, y);
    // A NaN longitude marks the undefined limb case; the sign of x picks the side, e.g. x = -5
    // gives 6.333 - 90 = -83.667°.
    if (std::isnan(point.Longitude))
        point.Longitude = CentreLongitude + (x < 0.0 ? -90.0 : 90.0);
    return point;
}

QRgb SampleTexture(const QImage& texture, double latitudeDeg, double longitudeDeg)
{
    const int width = texture.width();
    const int height = texture.height();
    // Texel centres lie at half-pixel positions of the equirectangular grid.
    const double u = (longitudeDeg + 180.0) / 360.0 * width - 0.5;
    // Example: longitude 0 on a 1024-wide texture gives u = 0.5 * 1024 - 0.5 = 511.5, halfway
    // between columns 511 and 512.
    const double v = (90.0 - latitudeDeg) / 180.0 * height - 0.5;
    const double u0 = std::floor(u);
    const double v0 = std::floor(v);
    const double fu = u - u0;
    const double fv = v - v0;

    // std::fmod keeps the sign, so negative columns get width added: longitude -180° gives u =
    // -0.5, u0 = -1, which becomes column 1023 and blends with column 0.
    auto wrapColumn = [width](double c) {
        int column = int(std::fmod(c, double(width)));
        return column < 0 ? column + width : column;
    };
    // Near the poles v0 can be -1 or height - 1; clamping repeats the edge row instead of
    // wrapping.
    auto clampRow = [height](double r) { return std::clamp(int(r), 0, height - 1); };

    const int c0 = wrapColumn(u0);
    const int c1 = wrapColumn(u0 + 1.0);
    const int r0 = clampRow(v0);
    const int r1 = clampRow(v0 + 1.0);

    const Rgb a = Texel(texture, c0, r0);
    const Rgb b = Texel(texture, c1, r0);
    const Rgb c = Texel(texture, c0, r1);
    const Rgb d = Texel(texture, c1, r1);
    // Mixes along the top and bottom rows by fu, then between them by fv, for the channel that the
    // member pointer picks.
    auto mix = [&](double Rgb::*channel) {
        const double top = a.*channel + (b.*channel - a.*channel) * fu;
        const double bottom = c.*channel + (d.*channel - c.*channel) * fu;
        return int(std::lround(top + (bottom - top) * fv));
    };
    return qRgb(mix(&Rgb::R), mix(&Rgb::G), mix(&Rgb::B));
}

QImage RenderMoonDisc(const QImage& sourceTexture, QSize size, QPointF centre, double radius,
                      int samplesPerAxis)
{
    if (sourceTexture.isNull())
        throw std::runtime_error("Moon texture missing");
    // Converted once per render, not once per sample, so that Texel can read raw QRgb values.
    const QImage texture = sourceTexture.convertToFormat(QImage::Format_RGB32);
    // Example: radius 193 gives scale 1; a disc of radius 96.5 steps 2 map pixels per disc pixel.
    const double scale = MapRadius / radius; // disc pixels to map pixels
    const double radiusSquared = radius * radius;
    // The divisor counts all samples, including those outside the disc, so limb pixels get partial
    // alpha and proportionally darker premultiplied colour.
    const int samples = samplesPerAxis * samplesPerAxis;

    QImage disc(size, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    for (int row = 0; row < size.height(); ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(disc.scanLine(row));
        for (int column = 0; column < size.width(); ++column) {
            double r = 0.0, g = 0.0, b = 0.0;
            int inside = 0;
            for (int i = 0; i < samplesPerAxis; ++i) {
                // The sign is flipped because image rows grow downwards while DiscPoint expects y
                // upwards; with 4 samples per axis the offsets are -0.375, -0.125, 0.125 and 0.375
                // around the pixel centre.
                const double dy = centre.y() - (row + (i + 0.5) / samplesPerAxis - 0.5);
                for (int j = 0; j < samplesPerAxis; ++j) {
                    const double dx = column + (j + 0.5) / samplesPerAxis - 0.5 - centre.x();
                    // Samples exactly on the circle count as outside.
                    if (dx * dx + dy * dy >= radiusSquared)
                        continue;
                    const Rechn::SelenographicPoint point = DiscPoint(dx * scale, dy * scale);
                    const QRgb colour = SampleTexture(texture, point.Latitude, point.Longitude);
                    r += qRed(colour);
                    g += qGreen(colour);
                    b += qBlue(colour);
                    ++inside;
                }
            }
            // Pixels with no covered sample keep the transparent fill.
            if (inside == 0)
                continue;
            // Premultiplied: the colour summed over the covered samples.
            line[column] = qRgba(int(std::lround(r / samples)), int(std::lround(g / samples)),
                                 int(std::lround(b / samples)),
                                 int(std::lround(255.0 * inside / samples)));
        }
    }
    return disc;
}

QImage RenderMoonMap(const QImage& texture)
{
    // Uses the default of 4 x 4 samples per pixel.
    const QImage disc = RenderMoonDisc(texture, QSize(MapSize, MapSize), QPointF(MapCentre, MapCentre),
                                       MapRadius);
    // RGB888 has no alpha, so the painter blends the partly covered limb pixels into the black
    // background.
    QImage map(MapSize, MapSize, QImage::Format_RGB888);
    map.fill(Qt::black);
    QPainter painter(&map);
    painter.drawImage(0, 0, disc);
    painter.end();
    return map;
}

} // namespace AssetTools
