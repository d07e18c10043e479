// PhaseDrawing: the picture of the Moon's phase in the visibility window.
//
// DrawPhase(n) paints the 130 x 120 picture for the rounded Moon age n (days)
// as a grid of white and black pixels, x to the right, y downward:
//
//   1. everything black;
//   2. the limb arc and the terminator arc, white, one pixel wide; each is
//      half of an ellipse with centre (cx, 60) and vertical semi-axis 56, so
//      that it runs from y = 4 to y = 116. The limb has cx = 65 and the
//      horizontal semi-axis 56 (the disc inscribed in (9, 4)-(121, 116)); the
//      terminator has cx = 65 and the horizontal semi-axis w:
//
//        n        phase                 limb   w            terminator  seed
//        1 .. 7   waxing crescent       right  8 (7 - n)    right       (119, 60)
//        8 .. 13  waxing gibbous        right  8 (n - 7)    left        (65, 60)
//        14 .. 21 full to last quarter  left   8 (21 - n)   right       (63, 60)
//        22 .. 27 waning crescent       left   8 (n - 21)   left        (11, 60)
//        0, >= 28 new Moon: nothing is drawn
//
//   3. for w = 0 (n = 7 and n = 21) the terminator arc sets no pixel; the
//      column x = 64 from y = 4 to y = 115 closes the half disc instead;
//   4. a border flood fill with white from the seed: every pixel reachable
//      from the seed through its four horizontal and vertical neighbours
//      without crossing a white pixel turns white.
//
// Which pixels an arc sets (DrawHalfEllipse). The ellipse has the centre
// (cx, cy) and the whole-pixel semi-axes a (horizontal) and b (vertical). With
// u = |x - cx| and v = |y - cy| it consists of the pixels (cx +- u, cy +- v):
//
//   - for every column u = 0, 1, ..., U: v = Round(b sqrt(1 - u^2 / a^2));
//   - for every row v = 0, 1, ..., V: u = Round(a sqrt(1 - v^2 / b^2));
//
// Round goes to the nearest whole number, an exact half toward the centre.
// U and V are the offsets of the point where the curve runs at 45 degrees,
// a^2 / sqrt(a^2 + b^2) and b^2 / sqrt(a^2 + b^2), rounded up: the smallest
// whole numbers with U^2 (a^2 + b^2) >= a^4 and V^2 (a^2 + b^2) >= b^4. So
// the flat part of the curve is set column by column, the steep part row by
// row, and the two meet. The arc passes through (cx, cy - b), (cx, cy + b),
// (cx - a, cy) and (cx + a, cy); it is 8-connected, so a whole ellipse holds
// a 4-neighbour fill. The
// right half is the part with x >= cx, the left half the part with x <= cx;
// both contain the top and the bottom point. A semi-axis of 0 sets no pixel.
// Pixels outside the picture are left out.
#pragma once

#include <array>
#include <cstdint>

namespace App {

inline constexpr int PhaseImageWidth = 130;
inline constexpr int PhaseImageHeight = 120;

// The picture: white (lit) and black pixels.
class PhaseGrid {
public:
    // False outside the picture.
    bool isWhite(int x, int y) const;
    // Pixels outside the picture are ignored.
    void setWhite(int x, int y);

    static bool contains(int x, int y);

    friend bool operator==(const PhaseGrid&, const PhaseGrid&) = default;

private:
    std::array<std::uint8_t, PhaseImageWidth * PhaseImageHeight> pixels_{};
};

enum class ArcHalf { Left, Right };

// One half of the ellipse with centre (centreX, centreY) and the semi-axes
// semiWidth and semiHeight, by the rule above (a midpoint rasteriser).
void DrawHalfEllipse(PhaseGrid& grid, int centreX, int centreY, int semiWidth, int semiHeight, ArcHalf half);

// The pixels (x, fromY) ... (x, toY - 1): the end point is not set.
void DrawVerticalLine(PhaseGrid& grid, int x, int fromY, int toY);

// Border flood fill with white over 4-neighbours; nothing when the seed is
// white or outside the picture.
void BorderFloodFill(PhaseGrid& grid, int seedX, int seedY);

// The phase picture for the rounded Moon age n.
PhaseGrid DrawPhase(int roundedAge);

} // namespace App
