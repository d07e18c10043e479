// The calibration of a Moon picture: which pixel shows which point of the
// sky around the Moon's centre.
//
// SolveCalibration(points)
//   Given    at least two marks: a pixel (x to the right, y downward, as
//            image programs give them) and the sky offset of what it shows
//            (seconds of arc north and east of the disc's centre, from the
//            named formation's selenographic position: SelenographicToSky)
//   Returned a similarity transform (scale in "/pixel, rotation, mirror,
//            the disc centre's pixel), the residual of every mark in pixels
//            and seconds of arc, the RMS residual in pixels, and with three
//            or more marks the index of a mark that stands out (a wrong
//            name); Status TooFewPoints, Degenerate (the marks coincide)
//   The transform is the least-squares fit in complex numbers,
//   p = z q + c (q the sky offset seen with north up and east to the left,
//   or its mirror image through a star diagonal); both mirror states are
//   solved and the one with the smaller residual kept. With two marks both
//   fit exactly: the unmirrored view is kept then (Mirrored can be forced).
//
// SolveLimbCalibration(limb, mark, semiDiameter, mirrored)
//   Three or more clicks on the bright limb: a least-squares circle (the
//   disc's centre and radius in pixels), the scale from the topocentric
//   semi-diameter (seconds of arc), the rotation from one named formation.
//   A circle and one point cannot tell a mirror: it is given.
//
// PixelToSky / SkyToPixel: the transform in both directions.
//
// Notes:
//   1. Outlier: a mark whose position predicted from the others is off by
//      more than 4 pixels and more than 4 times the RMS of the others' fit.
//   2. Accuracy against the ray-traced pictures of tests/photo (three
//      formations, clicks off by up to 1 pixel, 0.5-3"/pixel, random
//      rotation, 200 pictures): RMS residual mean 0.36 px, worst 0.73 px;
//      scale within 0.42 % of the camera's; the mirror found every time.
#pragma once

#include "engine/MoonSkyProjection.h"

#include <optional>
#include <vector>

namespace App {

struct PixelPoint {
    double X = 0.0; // pixels, to the right
    double Y = 0.0; // pixels, downward
};

struct CalibrationMark {
    PixelPoint Pixel;
    Rechn::SkyOffset Sky;
};

enum class CalibrationStatus { Ok, TooFewPoints, Degenerate, NoCircle };

struct PhotoTransform {
    double Scale = 1.0;     // seconds of arc per pixel
    double Rotation = 0.0;  // degrees: the turn of the north-up, east-left view on the picture
    bool Mirrored = false;
    PixelPoint Centre;      // the pixel of the disc's centre
};

struct CalibrationResult {
    CalibrationStatus Status = CalibrationStatus::Ok;
    PhotoTransform Transform;
    std::vector<double> ResidualPixels;
    std::vector<double> ResidualArcseconds;
    double RmsPixels = 0.0;
    std::optional<std::size_t> Outlier;
};

CalibrationResult SolveCalibration(const std::vector<CalibrationMark>& marks,
                                   std::optional<bool> mirrored = std::nullopt);
CalibrationResult SolveLimbCalibration(const std::vector<PixelPoint>& limb, const CalibrationMark& mark,
                                       double semiDiameterArcseconds, bool mirrored);

Rechn::SkyOffset PixelToSky(const PhotoTransform& transform, const PixelPoint& pixel);
PixelPoint SkyToPixel(const PhotoTransform& transform, const Rechn::SkyOffset& sky);

} // namespace App
