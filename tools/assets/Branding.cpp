/*
 * Paints the program's brand pictures with QPainter: an installer background, a logo and a square
 * window icon. Each starts from a night-sky gradient, adds a seeded star field (not on the icon),
 * a halo and a Moon disc built from a map texture by RenderMoonDisc, and the background and logo
 * then add the name as text. The helpers share the colours below, and each picture calls them in
 * the order sky, stars, glow, Moon, text, so each layer covers the ones before it. A fixed seed
 * per picture means the same texture always yields the same picture.
 */
#include "tools/assets/Branding.h"

#include "tools/assets/MoonDisc.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace AssetTools {

namespace {

const QColor SkyTop(5, 10, 30);
const QColor SkyBottom(27, 42, 86);
const QColor TitleColour(243, 236, 210);
const QColor SubtitleColour(160, 180, 224);

// A small deterministic generator for the star field (same stars on every
// machine, unlike the distributions of <random>).
class StarSequence {
public:
    // The seed alone fixes the whole sequence, so equal seeds give equal star fields.
    explicit StarSequence(std::uint32_t seed) : state_(seed) {}
    // The next value in [0, 1).
    double Next()
    {
        // A linear congruential step; unsigned 32-bit arithmetic wraps modulo 2^32, which is
        // defined behaviour for unsigned types.
        state_ = state_ * 1664525u + 1013904223u;
        // Only the top 24 bits are kept and divided by 2^24, so the largest result is (2^24 - 1) /
        // 2^24, which is still below 1.
        return (state_ >> 8) / double(1u << 24);
    }

private:
    std::uint32_t state_;
};

// A soft halo around the Moon.
void DrawGlow(QPainter& painter, QPointF centre, double radius, int strength)
{
    // The halo reaches 1.6 times the Moon's radius, with strength as its alpha at the centre, half
    // of that at 62 % of the way out, and 0 at the rim.
    QRadialGradient glow(centre, radius * 1.6);
    glow.setColorAt(0.0, QColor(200, 215, 255, strength));
    glow.setColorAt(0.62, QColor(170, 190, 240, strength / 2));
    glow.setColorAt(1.0, QColor(150, 170, 230, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 1.6, radius * 1.6);
}

// The Moon from the map texture, brightened by gain (small pictures need a
// brighter Moon to stand out from the night sky).
void DrawMoon(QPainter& painter, const QImage& texture, QPointF centre, double radius, double gain)
{
    // Rounded up, plus a 3-pixel margin: radius 56 gives 112 + 3 = 115, with the local centre at
    // (57.5, 57.5).
    const int side = int(std::ceil(radius * 2.0)) + 3;
    const QPointF local(side / 2.0, side / 2.0);
    QImage disc = RenderMoonDisc(texture, QSize(side, side), local, radius);
    for (int row = 0; row < disc.height(); ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(disc.scanLine(row));
        for (int column = 0; column < disc.width(); ++column) {
            const QRgb p = line[column];
            const int alpha = qAlpha(p);
            // Each channel is scaled by gain and capped at the pixel's alpha, so no channel ever
            // exceeds alpha; for example, red 200 at alpha 220 with gain 1.15 gives 230, which is
            // cut to 220.
            auto brighter = [&](int channel) { return std::min(alpha, int(std::lround(channel * gain))); };
            line[column] = qRgba(brighter(qRed(p)), brighter(qGreen(p)), brighter(qBlue(p)), alpha);
        }
    }
    // Shifts the disc so that its local centre falls on centre.
    painter.drawImage(QPointF(centre.x() - local.x(), centre.y() - local.y()), disc);
}

// Stars in rect, avoiding every rectangle in keepClear and the circle
// (centre, clearRadius).
void DrawStars(QPainter& painter, StarSequence& random, const QRectF& rect, int count,
               const std::initializer_list<QRectF>& keepClear, QPointF centre, double clearRadius)
{
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Position, brightness and size take four values per star, even for stars that are then
        // skipped, so the stars that are drawn do not depend on which others fall into a clear
        // area.
        const QPointF p(rect.left() + random.Next() * rect.width(),
                        rect.top() + random.Next() * rect.height());
        const double brightness = random.Next();
        const double size = random.Next();
        // A star is kept only if it lies outside the circle and inside none of the keepClear
        // rectangles.
        bool clear = QLineF(p, centre).length() > clearRadius;
        for (const QRectF& r : keepClear)
            clear = clear && !r.contains(p);
        if (!clear)
            continue;
        // Brightness is below 1, so level runs from 110 to 254; blue is 20 higher, capped at 255,
        // giving a slight blue tint.
        const int level = 110 + int(brightness * 145);
        // About 7 % of stars get radius 1.1, 23 % get 0.75 and the rest get 0.5.
        const double radius = size > 0.93 ? 1.1 : (size > 0.7 ? 0.75 : 0.5);
        painter.setBrush(QColor(level, level, std::min(255, level + 20)));
        painter.drawEllipse(p, radius, radius);
    }
}

// The largest pixel size (not above maxPixels) at which text fits width.
QFont FittingFont(const QString& family, int weight, const QString& text, double width,
                  int maxPixels)
{
    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    // Steps down from maxPixels and stops at the first size that fits; if none fits, the font is
    // left at 7 pixels even though the text is too wide.
    for (int pixels = maxPixels; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width)
            break;
    }
    return font;
}

} // namespace

QImage MakeInstallerBackground(const QImage& texture)
{
    // An RGB image with no alpha channel, so the sky fill must cover every pixel.
    QImage picture(401, 401, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 401);
    sky.setColorAt(0.0, SkyTop);
    sky.setColorAt(1.0, SkyBottom);
    painter.fillRect(picture.rect(), sky);

    const QPointF moonCentre(322.0, 90.0);
    const double moonRadius = 56.0;
    const QRectF title(18, 40, 200, 100);
    // Stars only fill the top 172 rows, and they avoid the title block, the control panel and a
    // circle of 84 (56 × 1.5) around the Moon.
    StarSequence random(20250101u);
    DrawStars(painter, random, QRectF(0, 0, 401, 172), 150, {title, QRectF(InstallerControlPanel)},
              moonCentre, moonRadius * 1.5);
    DrawGlow(painter, moonCentre, moonRadius, 70);
    DrawMoon(painter, texture, moonCentre, moonRadius, 1.15);

    QFont name("Liberation Sans");
    name.setBold(true);
    name.setPixelSize(36);
    painter.setFont(name);
    painter.setPen(TitleColour);
    painter.drawText(QPointF(24, 84), QStringLiteral("Vorla-Nusk"));
    QFont subtitle("Liberation Sans");
    subtitle.setPixelSize(15);
    painter.setFont(subtitle);
    painter.setPen(SubtitleColour);
    painter.drawText(QPointF(26, 108), QStringLiteral("Installation"));
    QFont small("Liberation Sans");
    small.setPixelSize(11);
    painter.setFont(small);
    painter.setPen(QColor(128, 148, 196));
    painter.drawText(QPointF(26, 136), QStringLiteral("Mond-Ephemeriden und"));
    painter.drawText(QPointF(26, 150), QStringLiteral("Höhen von Mondformationen"));

    // The panel behind the controls: light and even, so that the blue labels
    // and the transparent check box stay legible.
    QPainterPath panel;
    // The half-pixel inset keeps the 1-pixel border on pixel centres inside the panel rectangle.
    panel.addRoundedRect(QRectF(InstallerControlPanel).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setPen(QPen(QColor(150, 170, 210), 1.0));
    painter.setBrush(QColor(236, 241, 248));
    painter.drawPath(panel);
    painter.end();
    return picture;
}

QImage MakeLogo(const QImage& texture)
{
    // Starts transparent so the corners outside the rounded plate stay clear.
    QImage logo(220, 90, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QPainterPath plate;
    plate.addRoundedRect(QRectF(0.5, 0.5, 219, 89), 10, 10);
    QLinearGradient sky(0, 0, 0, 90);
    sky.setColorAt(0.0, SkyTop);
    sky.setColorAt(1.0, SkyBottom);
    painter.setPen(QPen(QColor(60, 80, 130), 1.0));
    painter.setBrush(sky);
    painter.drawPath(plate);

    const QPointF moonCentre(45.0, 45.0);
    const double moonRadius = 33.0;
    // The clip keeps the stars, glow and Moon inside the rounded plate; it is switched off before
    // the text is drawn.
    painter.setClipPath(plate);
    StarSequence random(4711u);
    DrawStars(painter, random, QRectF(4, 4, 212, 82), 45, {QRectF(84, 18, 132, 58)}, moonCentre,
              moonRadius * 1.35);
    DrawGlow(painter, moonCentre, moonRadius, 55);
    DrawMoon(painter, texture, moonCentre, moonRadius, 1.25);
    painter.setClipping(false);

    const QString name = QStringLiteral("Vorla-Nusk");
    const double textLeft = 88.0;
    // The name gets 220 - 88 - 8 = 124 pixels of width, starting from 28-pixel type.
    painter.setFont(FittingFont(QStringLiteral("Liberation Sans"), QFont::Bold, name,
                                220.0 - textLeft - 8.0, 28));
    painter.setPen(TitleColour);
    painter.drawText(QPointF(textLeft, 50), name);
    QFont subtitle("Liberation Sans");
    subtitle.setPixelSize(12);
    painter.setFont(subtitle);
    painter.setPen(SubtitleColour);
    painter.drawText(QPointF(textLeft + 1, 68), QStringLiteral("Mond-Ephemeriden"));
    painter.end();
    return logo;
}

QImage MakeWindowIcon(const QImage& texture, int side)
{
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);

    // Scales a 64-pixel design: side 32 gives s = 0.5, a corner radius of 6 and a Moon radius of
    // 11.75.
    const double s = side / 64.0;
    QPainterPath plate;
    plate.addRoundedRect(QRectF(0.5, 0.5, side - 1.0, side - 1.0), 12 * s, 12 * s);
    QLinearGradient sky(0, 0, 0, side);
    sky.setColorAt(0.0, SkyTop);
    sky.setColorAt(1.0, SkyBottom);
    painter.setPen(QPen(QColor(60, 80, 130), 1.0));
    painter.setBrush(sky);
    painter.drawPath(plate);

    const QPointF moonCentre(side / 2.0, side / 2.0);
    const double moonRadius = 23.5 * s;
    painter.setClipPath(plate);
    DrawGlow(painter, moonCentre, moonRadius, 60);
    DrawMoon(painter, texture, moonCentre, moonRadius, 1.4);
    painter.end();
    return icon;
}

} // namespace AssetTools
