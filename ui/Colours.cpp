/*
 * Chooses text colours by role from the palette's window colour. On a light window each role has a
 * fixed colour; on a dark one that colour is mixed towards white until its contrast is high
 * enough. Paint stores the role as a widget property, and RepaintAll finds those widgets again by
 * it and recolours them after the palette changes.
 */
#include "ui/Colours.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Colours {

namespace {

// The dynamic property under which Paint records the role; RepaintAll recolours only widgets that
// carry it.
constexpr const char* RoleProperty = "vorlaColourRole";

double Linear(double channel)
{
    // Undoes the sRGB transfer curve for one channel in 0 to 1, so that Luminance weights linear
    // light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor OnLightWindow(Role role)
{
    switch (role) {
    case Role::Value:
        return {0, 0, 255};
    case Role::Warning:
        return {192, 0, 0};
    }
    // Reached only for a value outside the enum.
    return {0, 0, 0};
}

} // namespace

double Luminance(const QColor& c)
{
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(const QPalette& palette) { return Luminance(palette.color(QPalette::Window)) < 0.18; }

QColor Of(Role role, const QPalette& palette)
{
    const QColor light = OnLightWindow(role);
    if (!IsDark(palette))
        return light;
    const QColor window = palette.color(QPalette::Window);
    // Mixed towards white in small steps: the hue stays, the contrast grows.
    for (int step = 0; step <= 100; step += 2) {
        // w runs 0, 0.02, … 1.0; for Value, blue (0, 0, 1) at w = 0.5 gives (0.5, 0.5, 1), and at
        // w = 1 gives white.
        const double w = step / 100.0;
        const QColor mixed = QColor::fromRgbF(static_cast<float>(light.redF() + (1 - light.redF()) * w),
                                              static_cast<float>(light.greenF() + (1 - light.greenF()) * w),
                                              static_cast<float>(light.blueF() + (1 - light.blueF()) * w));
        if (ContrastRatio(mixed, window) >= ReadableContrast)
            return mixed;
    }
    // Reached only if even white falls short of ReadableContrast against the window colour.
    return palette.color(QPalette::WindowText);
}

void Paint(QWidget& widget, Role role)
{
    widget.setProperty(RoleProperty, static_cast<int>(role));
    QPalette palette = widget.palette();
    const QColor colour = Of(role, palette);
    // Both text roles are set, so labels (WindowText) and entries (Text) take the same colour.
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget.setPalette(palette);
}

void RepaintAll()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        const QVariant role = widget->property(RoleProperty);
        if (!role.isValid())
            continue;
        // Forget the old colour, so that the window colour is inherited anew.
        widget->setPalette(QPalette());
        // The stored int is cast straight back to Role, so it must be a value Paint wrote.
        Paint(*widget, static_cast<Role>(role.toInt()));
    }
}

} // namespace Colours
