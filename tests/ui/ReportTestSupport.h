// What the tests of the report windows TForm5, TForm6 and TForm7 share: the
// observer's context, label checks and the checks of the parts the three
// windows have in common (the window itself, "Ok", the placement over the
// main window, the screenshot).
//
// The helpers report through QVERIFY/QCOMPARE into the running test
// function; the templates take the window's class, which is built as the
// program builds it: TFormN(app, &mainWindow).
#pragma once

#include "ui/AppState.h"
#include "tests/common/TestContexts.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <cstdint>

namespace ReportTest {

using TestContexts::Aachen;

// "10h 21' 21\"" or "-0° 30' 0\"" back to hours or degrees; NaN for any
// other text.
inline double SexagesimalValue(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d+)(?:° |h )(\\d+)' (\\d+)\"$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nan("");
    const double magnitude =
        match.captured(2).toDouble() + match.captured(3).toDouble() / 60.0 + match.captured(4).toDouble() / 3600.0;
    return match.captured(1).isEmpty() ? magnitude : -magnitude;
}

// Every label lies inside its parent and is wide enough for its text.
inline void VerifyNothingCutOff(const QWidget& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                 qPrintable(label->objectName() + QStringLiteral(" reaches outside its parent")));
        const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(label->width() >= textWidth, qPrintable(label->objectName() + QStringLiteral(" is cut off")));
    }
}

// The symbol's label lies within the run of blanks after wordBefore.
inline void VerifyInGap(const QLabel& symbol, const QLabel& caption, const QString& wordBefore)
{
    const QFontMetrics metrics(caption.font());
    const QString text = caption.text();
    qsizetype end = wordBefore.size();
    while (end < text.size() && text.at(end) == QLatin1Char(' '))
        ++end;
    QVERIFY2(end > wordBefore.size(), qPrintable(caption.objectName() + QStringLiteral(" has no gap")));
    const int gapLeft = caption.x() + metrics.horizontalAdvance(wordBefore);
    const int gapRight = caption.x() + metrics.horizontalAdvance(text.left(end));
    const int symbolWidth = QFontMetrics(symbol.font()).horizontalAdvance(symbol.text());
    QVERIFY2(symbol.x() >= gapLeft && symbol.x() + symbolWidth <= gapRight,
             qPrintable(QStringLiteral("%1 at %2..%3, gap of %4 at %5..%6")
                            .arg(symbol.objectName())
                            .arg(symbol.x())
                            .arg(symbol.x() + symbolWidth)
                            .arg(caption.objectName())
                            .arg(gapLeft)
                            .arg(gapRight)));
}

// The columns of a table of labels: object name, position, caption text
// (empty for a value label), bold, blue.
inline void AddLabelColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("text"); // empty: a value label
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("blue");
}

// The row of AddLabelColumns' table for a freshly made window of class Form.
template <class Form>
void VerifyLabelRow(AppState& app)
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, blue);
    QWidget main;
    Form form(app, &main);
    const auto* label = form.template findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->pos(), position);
    if (!text.isEmpty())
        QCOMPARE(label->text(), text);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(label->palette().color(QPalette::WindowText), blue ? QColor(Qt::blue) : QColor(Qt::black));
}

// The first rows of AddLabelColumns' table for TForm5 and TForm6: the
// heading, the place and its coordinates.
inline void AddContextLabelRows()
{
    QTest::newRow("Label1 heading") << "Label1" << QPoint(16, 8) << "" << false << false;
    QTest::newRow("Label2 place") << "Label2" << QPoint(16, 24) << "" << false << false;
    QTest::newRow("Label3 coordinates") << "Label3" << QPoint(16, 40) << "" << false << false;
}

// A fixed top-level window of 296 x 307 client pixels with the given title
// and neither a close button nor a window menu.
inline void VerifyReportWindow(const QWidget& form, const QString& title)
{
    QCOMPARE(form.windowTitle(), title);
    QCOMPARE(form.size(), QSize(296, 307));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.parentWidget());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

// "Ok" with its hint.
inline void VerifyOkButton(const QPushButton& button)
{
    QCOMPARE(button.text(), QStringLiteral("Ok"));
    QCOMPARE(button.toolTip(), QStringLiteral("Zurück zum Programm"));
}

// The window of TForm5 and TForm6: the report window with the given title, a
// frame without the system's buttons, and "Ok" centred at the foot.
template <class Form>
void VerifyTwoColumnReportWindow(AppState& app, const QString& title)
{
    QWidget main;
    Form form(app, &main);
    VerifyReportWindow(form, title);
    QVERIFY(form.windowFlags().testFlag(Qt::CustomizeWindowHint));
    VerifyOkButton(*form.Button1);
    QCOMPARE(form.Button1->geometry(), QRect(88, 275, 121, 25));
}

// The columns and rows of the contexts with the widest heading lines: the
// fixed one in Aachen, and a two-digit date with coordinates of two- and
// three-digit degrees in the south and west (row widestRow).
inline void AddHeadingWidthRows(const char* widestRow)
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("Aachen, 5. 3.") << 5 << 3 << 50.7741 << 6.0833;
    QTest::newRow(widestRow) << 25 << 12 << -33.8667 << -151.2;
}

// The context of the current row of AddHeadingWidthRows' table, at 21:37.
inline Rechn::ObservationContext HeadingWidthContext()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    Rechn::ObservationContext context = Aachen(day, month, 2004, 21, 37);
    context.Latitude = latitude;
    context.Longitude = longitude;
    return context;
}

// As the main window opens a report: disable it, show, FormCreate. The main
// window's frame stands with its top left corner at mainTopLeft; the
// report's frame is centred over it (outer sizes: both frames count).
template <class Form>
void VerifyPlacedOverMainWindow(AppState& app, QPoint mainTopLeft)
{
    QWidget main;
    main.resize(625, 475);
    main.show();
    main.move(mainTopLeft); // the frame's top left corner
    Form form(app, &main);
    app.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    main.setEnabled(false);
    form.show();
    form.FormCreate();
    const QRect mainFrame = main.frameGeometry();
    const QSize ownFrame = form.frameGeometry().size();
    QCOMPARE(mainFrame.topLeft(), mainTopLeft);
    QCOMPARE(form.pos(), QPoint(mainTopLeft.x() + (mainFrame.width() - ownFrame.width()) / 2,
                                mainTopLeft.y() + (mainFrame.height() - ownFrame.height()) / 2));
    QVERIFY((form.frameGeometry().center() - mainFrame.center()).manhattanLength() <= 2);
    QVERIFY(form.isEnabled());
}

// "Ok" is the only way back: a close request leaves the report open, a
// click on "Ok" hides it and enables the main window again.
template <class Form>
void VerifyOkHidesAndEnablesMainWindow(AppState& app)
{
    QWidget main;
    main.show();
    Form form(app, &main);
    app.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    main.setEnabled(false);
    form.show();
    form.FormCreate();
    QVERIFY(!form.close()); // no other way back than "Ok"
    QVERIFY(form.isVisible());
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QVERIFY(!form.isVisible());
    QVERIFY(main.isEnabled());
}

// The report for Aachen on 5 March 2004, 21:07 MEZ, grabbed whole; with
// VORLA_SCREENSHOT_DIR set the picture is saved there under fileName.
template <class Form>
void VerifyScreenshot(AppState& app, const QString& fileName)
{
    QWidget main;
    Form form(app, &main);
    app.Observation.SetContext(Aachen(5, 3, 2004, 21, 7));
    form.show();
    form.FormCreate();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage picture = form.grab().toImage();
    QCOMPARE(picture.size(), QSize(296, 307));
    const QString folder = qEnvironmentVariable("VORLA_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(picture.save(folder + QLatin1Char('/') + fileName));
    form.Button1Click();
}

} // namespace ReportTest
