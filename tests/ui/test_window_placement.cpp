// Where WindowPlacement puts a window beside the main window: over one of
// its columns, or next to it, always inside the screen's available area.
// Pure geometry on outer (frame) rectangles; no window is shown.
#include "platform/WindowPlacement.h"

#include <QtTest>

// All expected points are frame top-left corners, worked out by hand from the fixed rectangles in
// each test.
class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void keptInside_data();
    void keptInside();
    void overColumn_data();
    void overColumn();
    void nextTo_data();
    void nextTo();
};

void TestWindowPlacement::keptInside_data()
{
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QSize>("own");
    QTest::addColumn<QPoint>("expected");
    // Area: 1280 x 1000 from (0, 24) (a panel above).
    QTest::newRow("inside stays") << QPoint(100, 100) << QSize(300, 200) << QPoint(100, 100);
    // 1100 + 300 = 1400 passes 1280, so x is pulled back to 1280 - 300 = 980.
    QTest::newRow("past the right edge") << QPoint(1100, 100) << QSize(300, 200) << QPoint(980, 100);
    // The area ends at 24 + 1000 = 1024, and 900 + 200 = 1100 passes it, so y becomes 1024 - 200 =
    // 824.
    QTest::newRow("past the bottom") << QPoint(100, 900) << QSize(300, 200) << QPoint(100, 824);
    QTest::newRow("above the panel") << QPoint(-50, 0) << QSize(300, 200) << QPoint(0, 24);
    // A frame larger than the area goes to the area's top-left corner; it is not shrunk.
    QTest::newRow("larger than the area") << QPoint(500, 500) << QSize(1400, 1100) << QPoint(0, 24);
}

void TestWindowPlacement::keptInside()
{
    QFETCH(QPoint, topLeft);
    QFETCH(QSize, own);
    QFETCH(QPoint, expected);
    QCOMPARE(WindowPlacement::KeptInside(topLeft, own, QRect(0, 24, 1280, 1000)), expected);
}

void TestWindowPlacement::overColumn_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("expected");
    // Own frame 450 x 430 over column 417 of the main window.
    QTest::newRow("room enough") << QRect(100, 80, 633, 520) << QPoint(517, 125);
    // 700 + 417 + 450 = 1567 passes 1280, so x becomes 1280 - 450 = 830.
    QTest::newRow("at the right edge") << QRect(700, 80, 633, 520) << QPoint(830, 125);
    // 745 + 430 passes 1024, so y becomes 1024 - 430 = 594.
    QTest::newRow("low on the screen") << QRect(100, 700, 633, 520) << QPoint(517, 594);
}

void TestWindowPlacement::overColumn()
{
    QFETCH(QRect, main);
    QFETCH(QPoint, expected);
    QCOMPARE(WindowPlacement::OverColumn(main, QSize(450, 430), 417, QRect(0, 0, 1280, 1024)), expected);
}

void TestWindowPlacement::nextTo_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QPoint>("expected");
    // Own frame 722 x 496; screen 1920 x 1080.
    QTest::newRow("right of the main window") << QRect(100, 80, 633, 520) << QPoint(733, 80);
    // 1198 + 722 = 1920 ends exactly at the screen edge and still counts as fitting.
    QTest::newRow("exactly fits on the right") << QRect(565, 80, 633, 520) << QPoint(1198, 80);
    // 1833 + 722 would pass 1920, so it goes left: 1200 - 722 = 478.
    QTest::newRow("left of the main window") << QRect(1200, 80, 633, 520) << QPoint(478, 80);
    // 1273 + 722 passes 1920 and 640 - 722 is negative, so x falls back to 0.
    QTest::newRow("no room: over the map, from the left edge") << QRect(640, 80, 633, 520) << QPoint(0, 80);
    // 700 + 496 passes 1080, so y becomes 1080 - 496 = 584.
    QTest::newRow("tops aligned, kept on the screen") << QRect(100, 700, 633, 520) << QPoint(733, 584);
}

void TestWindowPlacement::nextTo()
{
    QFETCH(QRect, main);
    QFETCH(QPoint, expected);
    const QSize own(722, 496);
    const QRect screen(0, 0, 1920, 1080);
    const QPoint placed = WindowPlacement::NextTo(main, own, screen);
    QCOMPARE(placed, expected);
    // Every row must also leave the whole frame on the screen.
    QVERIFY(screen.contains(QRect(placed, own)));
}

QTEST_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
