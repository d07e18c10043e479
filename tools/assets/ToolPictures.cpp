#include "tools/assets/ToolPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace AssetTools {

namespace {

// The palette shared by all nine pictures.
const QColor Ink(31, 42, 68);
const QColor MoonFill(233, 227, 205);
const QColor MoonCrater(190, 181, 152);
const QColor Blue(47, 111, 214);
const QColor LightBlue(188, 214, 247);
const QColor Red(210, 59, 43);
const QColor Green(46, 157, 79);
const QColor Teal(24, 140, 128);
const QColor Yellow(242, 194, 48);
const QColor Paper(252, 252, 248);
const QColor Wood(150, 98, 52);
const QColor Frame(212, 59, 210);

constexpr double OutlineWidth = 1.5;

// A transparent 32 x 32 canvas with an antialiased painter on it.
class Canvas {
public:
    Canvas() : image_(ToolPictureSize, ToolPictureSize, QImage::Format_ARGB32_Premultiplied)
    {
        image_.fill(Qt::transparent);
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing);
        painter_.setRenderHint(QPainter::TextAntialiasing);
    }
    QPainter& Painter() { return painter_; }
    QImage Finish()
    {
        painter_.end();
        return image_.convertToFormat(QImage::Format_ARGB32);
    }

private:
    QImage image_;
    QPainter painter_;
};

QPen Outline(double width = OutlineWidth, const QColor& colour = Ink)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The flat Moon: a pale disc with a few craters, outlined.
void DrawFlatMoon(QPainter& p, QPointF centre, double radius)
{
    p.setPen(Outline());
    p.setBrush(MoonFill);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(MoonCrater);
    const struct {
        double X, Y, R;
    } craters[] = {{-0.35, -0.30, 0.22}, {0.30, -0.05, 0.17}, {-0.10, 0.38, 0.15}, {0.28, 0.42, 0.09}};
    for (const auto& c : craters)
        p.drawEllipse(QPointF(centre.x() + c.X * radius, centre.y() + c.Y * radius), c.R * radius,
                      c.R * radius);
}

// A filled arrow head with its tip at tip, pointing along angle (degrees,
// counter-clockwise from the positive x axis, y downwards on screen).
void DrawArrowHead(QPainter& p, QPointF tip, double angleDeg, double length, const QColor& colour)
{
    const double a = angleDeg * M_PI / 180.0;
    const QPointF back(-std::cos(a) * length, std::sin(a) * length);
    const QPointF side(-std::sin(a) * length * 0.55, -std::cos(a) * length * 0.55);
    QPolygonF head;
    head << tip << tip + back + side << tip + back - side;
    p.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPolygon(head);
}

// A round badge with a letter-like white sign on it.
void DrawBadge(QPainter& p, const QColor& fill)
{
    p.setPen(Outline());
    p.setBrush(fill);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(5.5, 5.5, 21, 21), 60 * 16, 80 * 16);
}

} // namespace

QImage MakeToolPlace()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    // The globe with meridians and parallels.
    const QPointF globe(13.5, 18.5);
    const double r = 11.5;
    p.setPen(Outline());
    p.setBrush(Blue);
    p.drawEllipse(globe, r, r);
    p.setPen(QPen(LightBlue, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(globe, r * 0.45, r);
    p.drawLine(QPointF(globe.x(), globe.y() - r), QPointF(globe.x(), globe.y() + r));
    p.drawLine(QPointF(globe.x() - r, globe.y()), QPointF(globe.x() + r, globe.y()));
    p.drawLine(QPointF(globe.x() - r * 0.85, globe.y() - r * 0.5), QPointF(globe.x() + r * 0.85, globe.y() - r * 0.5));
    p.drawLine(QPointF(globe.x() - r * 0.85, globe.y() + r * 0.5), QPointF(globe.x() + r * 0.85, globe.y() + r * 0.5));
    p.setPen(Outline());
    p.drawEllipse(globe, r, r);
    // The map pin standing on the globe.
    const QPointF head(22.5, 8.5);
    const double hr = 6.5;
    QPainterPath pin;
    pin.moveTo(head.x(), 20.5);
    pin.cubicTo(head.x() - 2.0, 16.0, head.x() - hr, 12.5, head.x() - hr, head.y());
    pin.arcTo(QRectF(head.x() - hr, head.y() - hr, 2 * hr, 2 * hr), 180, -180);
    pin.cubicTo(head.x() + hr, 12.5, head.x() + 2.0, 16.0, head.x(), 20.5);
    p.setPen(Outline());
    p.setBrush(Red);
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    p.drawEllipse(head, 2.4, 2.4);
    return canvas.Finish();
}

QImage MakeToolTime()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    // The calendar sheet with its red header and rings.
    const QRectF sheet(2.5, 4.5, 22, 22);
    p.setPen(Outline());
    p.setBrush(Paper);
    p.drawRoundedRect(sheet, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    p.drawRect(QRectF(3.25, 5.25, 20.5, 5.5));
    p.setPen(Outline());
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sheet, 2, 2);
    p.drawLine(QPointF(8.5, 2.5), QPointF(8.5, 7.0));
    p.drawLine(QPointF(18.5, 2.5), QPointF(18.5, 7.0));
    // The days.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 130, 150));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            p.drawRect(QRectF(5.0 + column * 4.5, 13.0 + row * 4.0, 2.5, 2.5));
    // The clock in front of it.
    const QPointF clock(22.5, 22.5);
    p.setPen(Outline());
    p.setBrush(QColor(255, 244, 205));
    p.drawEllipse(clock, 8.0, 8.0);
    p.setPen(Outline(1.6));
    p.drawLine(clock, QPointF(clock.x(), clock.y() - 5.5));
    p.drawLine(clock, QPointF(clock.x() + 4.0, clock.y()));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(clock, 1.2, 1.2);
    return canvas.Finish();
}

QImage MakeToolNew()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    // The crater: a rim lit from the left, its shadowed inner wall, the floor.
    const QPointF crater(13.5, 17.5);
    p.setPen(Outline(1.2));
    p.setBrush(MoonFill);
    p.drawEllipse(crater, 7.0, 7.0);
    p.setPen(Qt::NoPen);
    p.setBrush(MoonCrater);
    p.drawEllipse(crater, 4.8, 4.8);
    // The inner wall facing away from the Sun lies in shadow.
    p.setBrush(QColor(128, 118, 92));
    QPainterPath floor;
    floor.addEllipse(crater, 4.8, 4.8);
    QPainterPath lit;
    lit.addEllipse(QPointF(crater.x() + 1.8, crater.y() + 0.8), 4.6, 4.6);
    p.drawPath(floor.subtracted(lit));
    p.setBrush(QColor(247, 243, 228));
    p.drawEllipse(QPointF(crater.x() + 1.0, crater.y() + 0.5), 1.2, 1.2);
    // The dotted marking frame round it.
    QPen dotted(Frame, 1.5, Qt::CustomDashLine, Qt::FlatCap);
    dotted.setDashPattern({1.5, 1.5});
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 7.5, 20, 20));
    // The plus.
    const QPointF plus(24.0, 8.0);
    p.setPen(Outline());
    p.setBrush(Green);
    p.drawEllipse(plus, 6.5, 6.5);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(plus.x() - 3.8, plus.y()), QPointF(plus.x() + 3.8, plus.y()));
    p.drawLine(QPointF(plus.x(), plus.y() - 3.8), QPointF(plus.x(), plus.y() + 3.8));
    return canvas.Finish();
}

QImage MakeToolVisibility()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    // The crescent Moon above the eye.
    QPainterPath crescent;
    crescent.addEllipse(QPointF(23.5, 7.5), 6.0, 6.0);
    QPainterPath bite;
    bite.addEllipse(QPointF(20.5, 5.0), 5.2, 5.2);
    p.setPen(Outline(1.2));
    p.setBrush(Yellow);
    p.drawPath(crescent.subtracted(bite));
    // The eye.
    QPainterPath eye;
    eye.moveTo(2.0, 20.0);
    eye.cubicTo(8.0, 11.0, 24.0, 11.0, 30.0, 20.0);
    eye.cubicTo(24.0, 29.0, 8.0, 29.0, 2.0, 20.0);
    p.setPen(Outline());
    p.setBrush(Paper);
    p.drawPath(eye);
    p.setClipPath(eye);
    p.setPen(Outline(1.2));
    p.setBrush(Blue);
    p.drawEllipse(QPointF(16.0, 20.0), 6.0, 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(16.0, 20.0), 2.6, 2.6);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(17.8, 18.2), 1.2, 1.2);
    p.setClipping(false);
    p.setPen(Outline());
    p.setBrush(Qt::NoBrush);
    p.drawPath(eye);
    return canvas.Finish();
}

QImage MakeToolPhysical()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    const QPointF centre(15.5, 17.0);
    DrawFlatMoon(p, centre, 8.0);
    // Libration: the disc rocks east-west (arc above) and north-south (arc
    // on the right); both arrows point both ways.
    const double ringRadius = 12.8;
    p.setPen(QPen(Blue, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - ringRadius, centre.y() - ringRadius, 2 * ringRadius, 2 * ringRadius);
    p.drawArc(ring, 58 * 16, 64 * 16);  // top, 58° to 122°
    p.drawArc(ring, -32 * 16, 64 * 16); // right, -32° to 32°
    auto onRing = [&](double angleDeg) {
        const double a = angleDeg * M_PI / 180.0;
        return QPointF(centre.x() + ringRadius * std::cos(a), centre.y() - ringRadius * std::sin(a));
    };
    // Heads tangent to the ring, just beyond each end of the arcs.
    constexpr double head = 6.0;
    DrawArrowHead(p, onRing(136), 136 + 90, head, Blue);
    DrawArrowHead(p, onRing(44), 44 - 90, head, Blue);
    DrawArrowHead(p, onRing(46), 46 + 90, head, Blue);
    DrawArrowHead(p, onRing(-46), -46 - 90, head, Blue);
    return canvas.Finish();
}

QImage MakeToolPosition()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    DrawFlatMoon(p, QPointF(16.0, 16.0), 9.5);
    // The crosshair: a ring and four ticks, with gaps at the centre.
    p.setPen(QPen(Red, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16.0, 16.0), 12.5, 12.5);
    p.drawLine(QPointF(16.0, 0.5), QPointF(16.0, 12.0));
    p.drawLine(QPointF(16.0, 20.0), QPointF(16.0, 31.5));
    p.drawLine(QPointF(0.5, 16.0), QPointF(12.0, 16.0));
    p.drawLine(QPointF(20.0, 16.0), QPointF(31.5, 16.0));
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    p.drawEllipse(QPointF(16.0, 16.0), 1.3, 1.3);
    return canvas.Finish();
}

QImage MakeToolHelp()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    DrawBadge(p, Blue);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(20);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32).translated(0.5, 0.5), Qt::AlignCenter, QStringLiteral("?"));
    return canvas.Finish();
}

QImage MakeToolAbout()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    DrawBadge(p, Teal);
    // The "i": a dot and a stem with a small foot, drawn as shapes.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16.0, 9.5), 2.3, 2.3);
    p.drawRoundedRect(QRectF(14.0, 13.5, 4.0, 11.0), 0.8, 0.8);
    p.drawRect(QRectF(12.0, 13.5, 3.0, 2.2));
    p.drawRect(QRectF(12.0, 22.5, 8.0, 2.2));
    return canvas.Finish();
}

QImage MakeToolExit()
{
    Canvas canvas;
    QPainter& p = canvas.Painter();
    // The door frame and the open door leaf.
    p.setPen(Outline());
    p.setBrush(QColor(60, 66, 84));
    p.drawRect(QRectF(3.5, 3.5, 15, 25));
    QPolygonF leaf;
    leaf << QPointF(3.5, 3.5) << QPointF(12.5, 6.5) << QPointF(12.5, 31.0) << QPointF(3.5, 28.5);
    p.setBrush(Wood);
    p.drawPolygon(leaf);
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(10.5, 18.0), 1.2, 1.2);
    // The arrow leaving through the door.
    QPolygonF arrow;
    arrow << QPointF(13.0, 14.5) << QPointF(22.0, 14.5) << QPointF(22.0, 9.5) << QPointF(30.5, 17.5)
          << QPointF(22.0, 25.5) << QPointF(22.0, 20.5) << QPointF(13.0, 20.5);
    p.setPen(Outline(1.3));
    p.setBrush(Green);
    p.drawPolygon(arrow);
    return canvas.Finish();
}

} // namespace AssetTools
