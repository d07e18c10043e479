#include "app/PhaseDrawing.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace App {

namespace {

// The disc: inscribed in (9, 4)-(121, 116).
constexpr int DiscCentreX = 65;
constexpr int DiscCentreY = 60;
constexpr int DiscRadius = 56;
// The column that closes a half disc when the terminator is straight.
constexpr int HalfDiscLineX = 64;
// Terminator half-width per day of rounded age, pixels.
constexpr int PixelsPerDay = 8;

struct PhaseRule {
    int FirstAge;         // rounded age, days
    int LastAge;
    ArcHalf Limb;
    int StraightAge;      // the age at which the terminator is straight (w = 0)
    ArcHalf Terminator;
    int SeedX;            // the seed row is DiscCentreY
};

constexpr PhaseRule PhaseRules[] = {
    // first last limb            straight terminator      seed x
    {1, 7, ArcHalf::Right, 7, ArcHalf::Right, 119},   // waxing crescent to first quarter
    {8, 13, ArcHalf::Right, 7, ArcHalf::Left, 65},    // waxing gibbous
    {14, 21, ArcHalf::Left, 21, ArcHalf::Right, 63},  // full to last quarter
    {22, 27, ArcHalf::Left, 21, ArcHalf::Left, 11},   // waning crescent
};

void PlotArcPixel(PhaseGrid& grid, int centreX, int centreY, long long u, long long v, ArcHalf half)
{
    const int x = half == ArcHalf::Right ? centreX + static_cast<int>(u) : centreX - static_cast<int>(u);
    grid.setWhite(x, centreY - static_cast<int>(v));
    grid.setWhite(x, centreY + static_cast<int>(v));
}

} // namespace

bool PhaseGrid::contains(int x, int y) { return x >= 0 && x < PhaseImageWidth && y >= 0 && y < PhaseImageHeight; }

bool PhaseGrid::isWhite(int x, int y) const { return contains(x, y) && pixels_[y * PhaseImageWidth + x] != 0; }

void PhaseGrid::setWhite(int x, int y)
{
    if (contains(x, y))
        pixels_[y * PhaseImageWidth + x] = 1;
}

void DrawHalfEllipse(PhaseGrid& grid, int centreX, int centreY, int semiWidth, int semiHeight, ArcHalf half)
{
    if (semiWidth <= 0 || semiHeight <= 0)
        return;
    const long long a2 = static_cast<long long>(semiWidth) * semiWidth;
    const long long b2 = static_cast<long long>(semiHeight) * semiHeight;

    // The flat part, one pixel per column. The decision value is
    // 4 F(u, v - 1/2) with F(u, v) = b^2 u^2 + a^2 v^2 - a^2 b^2: at or above
    // zero the curve runs at or below the midpoint, and the row steps inward.
    long long lastColumn = 0; // the 45-degree point's column offset, rounded up
    while (lastColumn * lastColumn * (a2 + b2) < a2 * a2)
        ++lastColumn;
    long long u = 0;
    long long v = semiHeight;
    long long d = a2 * (2 * v - 1) * (2 * v - 1) - 4 * a2 * b2;
    for (; u <= lastColumn; ++u) {
        while (v > 0 && d >= 0) {
            d -= 8 * a2 * (v - 1);
            --v;
        }
        PlotArcPixel(grid, centreX, centreY, u, v, half);
        d += 4 * b2 * (2 * u + 1);
    }

    // The steep part, one pixel per row, with 4 F(u - 1/2, v).
    long long lastRow = 0; // the 45-degree point's row offset, rounded up
    while (lastRow * lastRow * (a2 + b2) < b2 * b2)
        ++lastRow;
    u = semiWidth;
    v = 0;
    long long e = b2 * (2 * u - 1) * (2 * u - 1) - 4 * a2 * b2;
    for (; v <= lastRow; ++v) {
        while (u > 0 && e >= 0) {
            e -= 8 * b2 * (u - 1);
            --u;
        }
        PlotArcPixel(grid, centreX, centreY, u, v, half);
        e += 4 * a2 * (2 * v + 1);
    }
}

void DrawVerticalLine(PhaseGrid& grid, int x, int fromY, int toY)
{
    for (int y = fromY; y < toY; ++y)
        grid.setWhite(x, y);
}

void BorderFloodFill(PhaseGrid& grid, int seedX, int seedY)
{
    if (!PhaseGrid::contains(seedX, seedY) || grid.isWhite(seedX, seedY))
        return;
    std::vector<std::pair<int, int>> pending{{seedX, seedY}};
    grid.setWhite(seedX, seedY);
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        const std::pair<int, int> neighbours[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (PhaseGrid::contains(nx, ny) && !grid.isWhite(nx, ny)) {
                grid.setWhite(nx, ny);
                pending.emplace_back(nx, ny);
            }
        }
    }
}

PhaseGrid DrawPhase(int roundedAge)
{
    PhaseGrid grid;
    for (const PhaseRule& rule : PhaseRules) {
        if (roundedAge < rule.FirstAge || roundedAge > rule.LastAge)
            continue;
        const int w = PixelsPerDay * std::abs(roundedAge - rule.StraightAge);
        DrawHalfEllipse(grid, DiscCentreX, DiscCentreY, DiscRadius, DiscRadius, rule.Limb);
        DrawHalfEllipse(grid, DiscCentreX, DiscCentreY, w, DiscRadius, rule.Terminator);
        if (w == 0)
            DrawVerticalLine(grid, HalfDiscLineX, DiscCentreY - DiscRadius, DiscCentreY + DiscRadius);
        BorderFloodFill(grid, rule.SeedX, DiscCentreY);
        break;
    }
    return grid;
}

} // namespace App
