#include "ui/AppStyle.h"

#include "platform/ClassicLook.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

// The pictures compiled into the window library (assets/assets.qrc).
static void RegisterPictures()
{
    Q_INIT_RESOURCE(assets);
}

void ApplyApplicationStyle(QApplication& app)
{
    RegisterPictures();
    ApplyClassicLook(app);
}

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c)
{
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ValueBlue(const QPalette& palette)
{
    constexpr double Readable = 4.5;
    const QColor window = palette.color(QPalette::Window);
    QColor blue(0, 0, 255);
    // A light window keeps pure blue; a dark one gets blue lightened by
    // equal steps of red and green (the hue stays blue) until it reads.
    for (int white = 0; white <= 255 && ContrastRatio(blue, window) < Readable && Luminance(window) < 0.18;
         white += 5)
        blue = QColor(white, white, 255);
    return blue;
}
