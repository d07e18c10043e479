// NightMode: every window in dim red on black, for eyes adapted to the dark.
//
// Switched on, the application takes a dark grey palette and every window's
// content is drawn through a red tint: each pixel's luminance (Rec. 709
// weights) goes into the red channel, green and blue are 0. So the map, the
// pictures, the markers and every text keep their brightness relations but
// carry no green or blue, and nothing is white. Windows shown later are
// tinted as they appear; menus and tooltips, which the tint cannot reach,
// take a red-on-black palette of their own.
//
// The choice is the user's, remembered in the user's configuration
// (QSettings, organisation "Vorla-Nusk", application "vorla", key
// "Anzeige/Nachtmodus"), never in the program's settings file.
#pragma once

#include <QGraphicsEffect>
#include <QImage>

class QApplication;

namespace NightMode {

// The red tint of one picture: red = luminance, green = blue = 0, alpha kept.
QImage Tinted(const QImage& picture);

// The effect that draws a widget through Tinted.
class RedTint : public QGraphicsEffect {
    Q_OBJECT
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter* painter) override;
};

bool Enabled();
// Switches the mode for every window, shown or still hidden, and remembers it.
void SetEnabled(bool enabled);
// At start-up: the remembered choice.
void ApplyRemembered();

} // namespace NightMode
