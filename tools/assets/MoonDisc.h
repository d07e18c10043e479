// The Moon as the map shows it, rendered from a global texture.
//
// The texture is equirectangular: column 0 is selenographic longitude -180°,
// the middle column 0°, longitude grows to the right (east positive); row 0
// is latitude +90°, the last row -90°.
//
// Every disc pixel is rendered from the selenographic point that the
// program's own map conversion (Rechn::MapToSelenographic) gives for it, so
// the picture agrees with the coordinates proposed for a region marked on
// the map. Smaller discs (logo, icon, installer) use the same view scaled.
#pragma once

#include "engine/MapGeometry.h"

#include <QImage>
#include <QPointF>
#include <QSize>

namespace AssetTools {

// Map picture: 401 x 401 pixels, disc centred on (200, 200), radius 193.
using Rechn::MapSize;
inline constexpr int MapCentre = Rechn::MapDiscCentre;
inline constexpr int MapRadius = Rechn::MapDiscRadius;

// The selenographic point shown at the map offset (x, y) (pixels from the
// disc centre, x to the right, y upwards; inside the disc). Near the limb
// the longitude's arcsine argument can reach 1, where the map conversion
// is undefined; such points are clamped to the limb (longitude 6.333° ± 90°).
Rechn::SelenographicPoint DiscPoint(double x, double y);

// The texture's colour at a selenographic point, bilinear between the four
// nearest texel centres; longitude wraps around, latitude is clamped.
QRgb SampleTexture(const QImage& texture, double latitudeDeg, double longitudeDeg);

// A Moon disc on a transparent picture of the given size: centre and radius
// in pixels (pixel centres at integer coordinates), samplesPerAxis^2
// supersamples per pixel. Premultiplied ARGB; the alpha is the part of the
// pixel that the disc covers.
QImage RenderMoonDisc(const QImage& texture, QSize size, QPointF centre, double radius,
                      int samplesPerAxis = 4);

// The map picture: the disc on black, 24-bit colour (QImage::Format_RGB888).
QImage RenderMoonMap(const QImage& texture);

} // namespace AssetTools
