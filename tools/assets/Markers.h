// The three map markers: 22 x 22 pixels, transparent background, the
// marker's centre at (11, 11). Drawn pixel by pixel (no antialiasing) so that
// the centre and the dotted lines stay exact.
//
//   cursor1  pointer marker: a cross of dotted magenta and purple lines,
//            open in the middle (the centre pixel stays transparent)
//   cursor2  selection marker: a dotted magenta and purple square outline
//   cursor3  definition pointer: a solid red cross through the centre
#pragma once

#include <QColor>
#include <QImage>

namespace AssetTools {

inline constexpr int MarkerSize = 22;
inline constexpr int MarkerCentre = 11;
inline constexpr QRgb MarkerMagenta = 0xffff00ff;
inline constexpr QRgb MarkerPurple = 0xff800080;
inline constexpr QRgb MarkerRed = 0xffff0000;

QImage MakeCursor1();
QImage MakeCursor2();
QImage MakeCursor3();

} // namespace AssetTools
