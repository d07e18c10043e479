// The phase picture of the visibility window, pixel for pixel.
//
//   DrawHalfEllipse(grid, cx, cy, a, b, half)  one half of an ellipse arc
//   DrawVerticalLine(grid, x, y0, y1)          (x, y0) ... (x, y1 - 1)
//   BorderFloodFill(grid, x, y)                4-neighbour fill up to white
//   DrawPhase(n)                               the picture for rounded age n
//
// The expected pictures are built here independently of the rasteriser:
// arc pixels straight from the closed form of the arc rule (a square root,
// then an exact integer correction of the rounding), the lit region from the
// ellipse equations (which side of the limb and of the terminator a pixel
// lies), and its reach from the seed by repeated sweeps until nothing
// changes, instead of the fill's stack.

#include "app/PhaseDrawing.h"

#include <QtTest>

#include <cmath>
#include <set>
#include <utility>

using namespace App;

namespace {

using Pixel = std::pair<int, int>;

constexpr int CentreX = 65;
constexpr int CentreY = 60;
constexpr int Radius = 56;

// Round(sqrt(n) / d) to the nearest whole number, an exact half toward zero:
// the v with (2v - 1)^2 d^2 < 4n <= (2v + 1)^2 d^2 (v = 0 when 4n <= d^2).
long long RoundedRoot(long long n, long long d)
{
    auto v = static_cast<long long>(std::floor(std::sqrt(static_cast<double>(n)) / static_cast<double>(d) + 0.5));
    while (v > 0 && (2 * v - 1) * (2 * v - 1) * d * d >= 4 * n)
        --v;
    while ((2 * v + 1) * (2 * v + 1) * d * d < 4 * n)
        ++v;
    return v;
}

// The arc rule, evaluated in closed form: per column where the curve is at
// most 45 degrees steep, per row where it is at least 45 degrees steep.
std::set<Pixel> ExpectedArc(int cx, int cy, int a, int b, ArcHalf half)
{
    std::set<Pixel> pixels;
    if (a <= 0 || b <= 0)
        return pixels;
    const long long a2 = 1LL * a * a;
    const long long b2 = 1LL * b * b;
    const auto add = [&](long long u, long long v) {
        const int x = half == ArcHalf::Right ? cx + int(u) : cx - int(u);
        if (PhaseGrid::contains(x, cy - int(v)))
            pixels.insert({x, cy - int(v)});
        if (PhaseGrid::contains(x, cy + int(v)))
            pixels.insert({x, cy + int(v)});
    };
    // The 45-degree point's offsets, rounded up.
    const auto lastColumn = static_cast<long long>(std::ceil(a2 / std::sqrt(double(a2 + b2))));
    const auto lastRow = static_cast<long long>(std::ceil(b2 / std::sqrt(double(a2 + b2))));
    for (long long u = 0; u <= lastColumn; ++u)
        add(u, RoundedRoot(b2 * (a2 - u * u), a)); // v = b sqrt(1 - u^2/a^2)
    for (long long v = 0; v <= lastRow; ++v)
        add(RoundedRoot(a2 * (b2 - v * v), b), v); // u = a sqrt(1 - v^2/b^2)
    return pixels;
}

std::set<Pixel> WhitePixels(const PhaseGrid& grid)
{
    std::set<Pixel> pixels;
    for (int y = 0; y < PhaseImageHeight; ++y)
        for (int x = 0; x < PhaseImageWidth; ++x)
            if (grid.isWhite(x, y))
                pixels.insert({x, y});
    return pixels;
}

bool InsideEllipse(int x, int y, int a, int b)
{
    if (a <= 0)
        return false;
    const double u = x - CentreX;
    const double v = y - CentreY;
    return u * u / (double(a) * a) + v * v / (double(b) * b) < 1.0;
}

// The phase by rounded age, as the visibility window describes it.
struct PhaseCase {
    bool drawn = false;
    ArcHalf limb = ArcHalf::Right;
    ArcHalf terminator = ArcHalf::Right;
    int w = 0;
    Pixel seed;
};

PhaseCase CaseFor(int n)
{
    if (n >= 1 && n <= 7)
        return {true, ArcHalf::Right, ArcHalf::Right, 8 * (7 - n), {119, 60}};
    if (n >= 8 && n <= 13)
        return {true, ArcHalf::Right, ArcHalf::Left, 8 * (n - 7), {65, 60}};
    if (n >= 14 && n <= 21)
        return {true, ArcHalf::Left, ArcHalf::Right, 8 * (21 - n), {63, 60}};
    if (n >= 22 && n <= 27)
        return {true, ArcHalf::Left, ArcHalf::Left, 8 * (n - 21), {11, 60}};
    return {};
}

// Lit by the ellipse equations: between the limb and the terminator on the
// lit side of the disc.
bool LitByEquation(const PhaseCase& c, int x, int y)
{
    const bool inLimb = InsideEllipse(x, y, Radius, Radius);
    const bool inTerminator = InsideEllipse(x, y, c.w, Radius);
    const bool rightSide = x >= CentreX;
    const bool leftSide = x <= CentreX;
    if (c.w == 0) // the half disc, closed by the column x = 64
        return inLimb && (c.limb == ArcHalf::Right ? x >= 64 : x <= 64);
    if (c.limb == ArcHalf::Right && c.terminator == ArcHalf::Right) // waxing crescent
        return rightSide && inLimb && !inTerminator;
    if (c.limb == ArcHalf::Right) // waxing gibbous
        return (rightSide && inLimb) || (leftSide && inTerminator);
    if (c.terminator == ArcHalf::Right) // full to last quarter
        return (leftSide && inLimb) || (rightSide && inTerminator);
    return leftSide && inLimb && !inTerminator; // waning crescent
}

// The expected picture: the arcs and the closing line, then the lit region
// of the equations as far as the seed reaches it through 4-neighbours
// without crossing a drawn pixel.
std::set<Pixel> ExpectedPicture(int n)
{
    const PhaseCase c = CaseFor(n);
    std::set<Pixel> white;
    if (!c.drawn)
        return white;
    white.merge(ExpectedArc(CentreX, CentreY, Radius, Radius, c.limb));
    white.merge(ExpectedArc(CentreX, CentreY, c.w, Radius, c.terminator));
    if (c.w == 0)
        for (int y = 4; y < 116; ++y)
            white.insert({64, y});

    std::set<Pixel> reached{c.seed};
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 0; y < PhaseImageHeight; ++y) {
            for (int x = 0; x < PhaseImageWidth; ++x) {
                if (reached.count({x, y}) || white.count({x, y}) || !LitByEquation(c, x, y))
                    continue;
                if (reached.count({x - 1, y}) || reached.count({x + 1, y}) || reached.count({x, y - 1})
                    || reached.count({x, y + 1})) {
                    reached.insert({x, y});
                    grew = true;
                }
            }
        }
    }
    white.merge(reached);
    return white;
}

QString Describe(const std::set<Pixel>& pixels)
{
    QStringList parts;
    for (const auto& [x, y] : pixels) {
        if (parts.size() == 12) {
            parts << QStringLiteral("...");
            break;
        }
        parts << QStringLiteral("(%1,%2)").arg(x).arg(y);
    }
    return parts.join(QLatin1Char(' '));
}

// Every pixel in which the two sets differ, for the failure message.
void CompareOrFail(const std::set<Pixel>& got, const std::set<Pixel>& want)
{
    std::set<Pixel> missing;
    std::set<Pixel> extra;
    for (const Pixel& p : want)
        if (!got.count(p))
            missing.insert(p);
    for (const Pixel& p : got)
        if (!want.count(p))
            extra.insert(p);
    if (!missing.empty() || !extra.empty())
        QFAIL(qPrintable(QStringLiteral("%1 pixels missing: %2; %3 pixels too many: %4")
                             .arg(missing.size())
                             .arg(Describe(missing))
                             .arg(extra.size())
                             .arg(Describe(extra))));
}

} // namespace

class TestPhaseDrawing : public QObject {
    Q_OBJECT

private slots:
    void arcFollowsTheRule_data();
    void arcFollowsTheRule();
    void arcExtremePoints_data();
    void arcExtremePoints();
    void wholeEllipseHoldsFill();
    void zeroWidthArcSetsNothing();
    void lineLeavesOutItsEndPoint();
    void fillStopsAtWhiteAndDiagonals();
    void fillFromWhiteOrOutsideSeedDoesNothing();
    void phasePicture_data();
    void phasePicture();
    void chosenPixels_data();
    void chosenPixels();
};

void TestPhaseDrawing::arcFollowsTheRule_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("limb 56 x 56") << 56 << 56;
    for (int w = 8; w <= 48; w += 8)
        QTest::newRow(qPrintable(QStringLiteral("terminator %1 x 56").arg(w))) << w << 56;
    QTest::newRow("narrowest 1 x 56") << 1 << 56;
    QTest::newRow("odd 37 x 56") << 37 << 56;
    QTest::newRow("wider than high 64 x 20") << 64 << 20;
    QTest::newRow("flat 60 x 3") << 60 << 3;
    QTest::newRow("small 3 x 5") << 3 << 5;
    QTest::newRow("small circle 7 x 7") << 7 << 7;
    QTest::newRow("45-degree point on a whole pixel 15 x 20") << 15 << 20;
    QTest::newRow("one pixel 1 x 1") << 1 << 1;
}

void TestPhaseDrawing::arcFollowsTheRule()
{
    QFETCH(int, a);
    QFETCH(int, b);
    for (ArcHalf half : {ArcHalf::Left, ArcHalf::Right}) {
        PhaseGrid grid;
        DrawHalfEllipse(grid, CentreX, CentreY, a, b, half);
        CompareOrFail(WhitePixels(grid), ExpectedArc(CentreX, CentreY, a, b, half));
        if (QTest::currentTestFailed())
            return;
    }
}

void TestPhaseDrawing::arcExtremePoints_data()
{
    QTest::addColumn<int>("a");
    QTest::newRow("limb") << 56;
    QTest::newRow("terminator 8") << 8;
    QTest::newRow("terminator 40") << 40;
}

// Both halves hold the top and bottom points; each its own side point only.
void TestPhaseDrawing::arcExtremePoints()
{
    QFETCH(int, a);
    PhaseGrid right;
    DrawHalfEllipse(right, CentreX, CentreY, a, Radius, ArcHalf::Right);
    PhaseGrid left;
    DrawHalfEllipse(left, CentreX, CentreY, a, Radius, ArcHalf::Left);
    for (const PhaseGrid* grid : {&right, &left}) {
        QVERIFY(grid->isWhite(CentreX, 4));
        QVERIFY(grid->isWhite(CentreX, 116));
        QVERIFY(!grid->isWhite(CentreX, 3));
        QVERIFY(!grid->isWhite(CentreX, 117));
    }
    QVERIFY(right.isWhite(CentreX + a, CentreY));
    QVERIFY(!right.isWhite(CentreX + a + 1, CentreY));
    QVERIFY(!right.isWhite(CentreX - a, CentreY));
    QVERIFY(left.isWhite(CentreX - a, CentreY));
    QVERIFY(!left.isWhite(CentreX - a - 1, CentreY));
    QVERIFY(!left.isWhite(CentreX + a, CentreY));
    // Nothing of a half lies beyond the centre column.
    for (const auto& [x, y] : WhitePixels(right))
        QVERIFY2(x >= CentreX, qPrintable(QStringLiteral("right half at (%1,%2)").arg(x).arg(y)));
    for (const auto& [x, y] : WhitePixels(left))
        QVERIFY2(x <= CentreX, qPrintable(QStringLiteral("left half at (%1,%2)").arg(x).arg(y)));
}

// Every ellipse that fits the picture is closed for a 4-neighbour fill from
// its centre: nothing outside its bounding box turns white.
void TestPhaseDrawing::wholeEllipseHoldsFill()
{
    QStringList leaking;
    for (int a = 1; a <= 64; ++a) {
        for (int b = 1; b <= 59; ++b) {
            PhaseGrid grid;
            DrawHalfEllipse(grid, CentreX, CentreY, a, b, ArcHalf::Left);
            DrawHalfEllipse(grid, CentreX, CentreY, a, b, ArcHalf::Right);
            BorderFloodFill(grid, CentreX, CentreY);
            if (grid.isWhite(0, 0) || grid.isWhite(CentreX - a - 1, CentreY) || grid.isWhite(CentreX, CentreY + b + 1))
                leaking << QStringLiteral("%1 x %2").arg(a).arg(b);
        }
    }
    QVERIFY2(leaking.isEmpty(), qPrintable(leaking.join(QStringLiteral(", "))));
}

void TestPhaseDrawing::zeroWidthArcSetsNothing()
{
    PhaseGrid grid;
    DrawHalfEllipse(grid, CentreX, CentreY, 0, Radius, ArcHalf::Right);
    DrawHalfEllipse(grid, CentreX, CentreY, 0, Radius, ArcHalf::Left);
    QVERIFY(grid == PhaseGrid());
}

void TestPhaseDrawing::lineLeavesOutItsEndPoint()
{
    PhaseGrid grid;
    DrawVerticalLine(grid, 64, 4, 116);
    const std::set<Pixel> white = WhitePixels(grid);
    QCOMPARE(white.size(), std::size_t(112));
    QVERIFY(white.count({64, 4}));
    QVERIFY(white.count({64, 115}));
    QVERIFY(!white.count({64, 116}));
}

// A closed diamond of diagonal steps (centre (30, 20), radius 10) holds a 4-neighbour fill; a gap of one
// pixel lets it out, and then it covers everything that is not white.
void TestPhaseDrawing::fillStopsAtWhiteAndDiagonals()
{
    const auto diamond = [](bool withGap) {
        PhaseGrid grid;
        for (int i = 0; i <= 10; ++i) {
            grid.setWhite(30 + i, 10 + i);
            grid.setWhite(40 - i, 20 + i);
            grid.setWhite(30 - i, 30 - i);
            if (!(withGap && i == 5))
                grid.setWhite(20 + i, 20 - i);
        }
        return grid;
    };

    PhaseGrid closed = diamond(false);
    const std::set<Pixel> outline = WhitePixels(closed);
    BorderFloodFill(closed, 30, 20);
    std::set<Pixel> want = outline;
    for (int y = 0; y < PhaseImageHeight; ++y)
        for (int x = 0; x < PhaseImageWidth; ++x)
            if (std::abs(x - 30) + std::abs(y - 20) < 10)
                want.insert({x, y});
    CompareOrFail(WhitePixels(closed), want);

    PhaseGrid open = diamond(true);
    BorderFloodFill(open, 30, 20);
    QCOMPARE(WhitePixels(open).size(), std::size_t(PhaseImageWidth * PhaseImageHeight));
}

void TestPhaseDrawing::fillFromWhiteOrOutsideSeedDoesNothing()
{
    PhaseGrid grid;
    DrawVerticalLine(grid, 10, 0, PhaseImageHeight);
    const PhaseGrid before = grid;
    BorderFloodFill(grid, 10, 50);  // on the white line
    QVERIFY(grid == before);
    BorderFloodFill(grid, -1, 50);  // left of the picture
    BorderFloodFill(grid, 5, 120);  // below it
    QVERIFY(grid == before);
    BorderFloodFill(grid, 5, 50);   // the strip left of the line
    for (int y = 0; y < PhaseImageHeight; ++y) {
        QVERIFY(grid.isWhite(0, y) && grid.isWhite(9, y));
        QVERIFY(!grid.isWhite(11, y));
    }
}

void TestPhaseDrawing::phasePicture_data()
{
    QTest::addColumn<int>("n");
    for (int n : {0, 1, 7, 12, 13, 14, 20, 21, 27, 28})
        QTest::newRow(qPrintable(QStringLiteral("age %1").arg(n))) << n;
}

void TestPhaseDrawing::phasePicture()
{
    QFETCH(int, n);
    CompareOrFail(WhitePixels(DrawPhase(n)), ExpectedPicture(n));
}

void TestPhaseDrawing::chosenPixels_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("white");

    QTest::newRow("new Moon: centre dark") << 0 << 65 << 60 << false;
    QTest::newRow("28: limb point dark") << 28 << 121 << 60 << false;
    QTest::newRow("1: seed lit") << 1 << 119 << 60 << true;
    QTest::newRow("1: sliver 8 wide, inner edge") << 1 << 113 << 60 << true;
    QTest::newRow("1: dark inside the terminator") << 1 << 112 << 60 << false;
    // Near the tips the two arcs cross and wall off single pixels between
    // them: the fill does not reach them.
    QTest::newRow("1: walled-off pixel near the top tip") << 1 << 84 << 8 << false;
    QTest::newRow("27: walled-off pixel near the top tip") << 27 << 46 << 8 << false;
    QTest::newRow("7: closing column top") << 7 << 64 << 4 << true;
    QTest::newRow("7: closing column bottom") << 7 << 64 << 115 << true;
    QTest::newRow("7: end point of the column") << 7 << 64 << 116 << false;
    QTest::newRow("7: centre lit") << 7 << 65 << 60 << true;
    QTest::newRow("7: left of the column dark") << 7 << 63 << 60 << false;
    QTest::newRow("21: closing column") << 21 << 64 << 60 << true;
    QTest::newRow("21: right of the column dark") << 21 << 65 << 60 << false;
    QTest::newRow("21: seed lit") << 21 << 63 << 60 << true;
    QTest::newRow("12: gibbous reaches x = 25") << 12 << 25 << 60 << true;
    QTest::newRow("12: left of the terminator dark") << 12 << 24 << 60 << false;
    QTest::newRow("14: full, left limb") << 14 << 9 << 60 << true;
    QTest::newRow("14: full, right limb") << 14 << 121 << 60 << true;
    QTest::newRow("14: outside the disc") << 14 << 8 << 60 << false;
    QTest::newRow("14: corner") << 14 << 0 << 0 << false;
}

void TestPhaseDrawing::chosenPixels()
{
    QFETCH(int, n);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, white);
    QCOMPARE(DrawPhase(n).isWhite(x, y), white);
}

QTEST_APPLESS_MAIN(TestPhaseDrawing)
#include "test_phase_drawing.moc"
