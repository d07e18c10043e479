/*
 * Builds the visibility window once in the constructor, as two group boxes: the phase drawing with
 * its labels, then the two verdict lines. showReport asks App::MakeVisibilityReport for the
 * current context, turns the grid from DrawPhase into a black-and-white image and writes each text
 * into its label. The date and time go through showFitted so that they stay inside the frame.
 * FormCreate centres the window and then calls showReport, so every opening redraws everything.
 */
#include "ui/Unit7.h"

#include "ui/AppStyle.h"
#include "app/PhaseDrawing.h"
#include "app/ReportTexts.h"
#include "ui/Unit2.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr int GroupBoxWidth = 281;
// The labels right of the picture: their left edge, and the right edge that
// their text must not pass (inside the group box's frame).
constexpr int InfoLeft = 143;
// In group box coordinates: 281 - 4 = 277 pixels from the box's left edge.
constexpr int InfoRightEdge = GroupBoxWidth - 4;
constexpr int ValueLeft = 187;

// Each grid cell becomes one pixel, white where isWhite holds and black otherwise. The App size
// constants also give Image1 its size, so the picture fills the label exactly.
QImage PhaseImage(const App::PhaseGrid& grid)
{
    QImage image(App::PhaseImageWidth, App::PhaseImageHeight, QImage::Format_RGB32);
    for (int y = 0; y < App::PhaseImageHeight; ++y)
        for (int x = 0; x < App::PhaseImageWidth; ++x)
            image.setPixel(x, y, grid.isWhite(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

} // namespace

TForm7::TForm7(AppState& app, QWidget* mainWindow)
    : ReportWindow(app, mainWindow, "Form7", QStringLiteral("Sichtverhältnisse"))
{
    // The group boxes' titles are bold; what they hold sets its own weight.
    QFont plain = font();
    plain.setBold(false);
    QFont bold = plain;
    bold.setBold(true);
    // Built from plain, so the phase word and verdict lines are never bold, only larger.
    QFont large = plain;
    large.setPixelSize(13);
    const QColor blue = ValueBlue(palette());

    GroupBox1 = new QGroupBox(QStringLiteral("Mondphase"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFont(bold);
    GroupBox1->setGeometry(8, 8, GroupBoxWidth, 153);

    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 24, App::PhaseImageWidth, App::PhaseImageHeight);

    // Empty here; showReport fills them with the date and time at each opening.
    Label4 = AddFixedLabel(GroupBox1, "Label4", InfoLeft, 24, QString(), plain);
    Label5 = AddFixedLabel(GroupBox1, "Label5", InfoLeft, 40, QString(), plain);
    Label3 = AddFixedLabel(GroupBox1, "Label3", InfoLeft, 64, QString(), large, blue);
    Label20 = AddFixedLabel(GroupBox1, "Label20", InfoLeft, 96, QStringLiteral("Azimut:"), bold);
    Label22 = AddFixedLabel(GroupBox1, "Label22", ValueLeft, 96, QString(), plain, blue);
    Label21 = AddFixedLabel(GroupBox1, "Label21", InfoLeft, 116, QStringLiteral("Höhe:"), bold);
    Label23 = AddFixedLabel(GroupBox1, "Label23", ValueLeft, 116, QString(), plain, blue);

    GroupBox2 = new QGroupBox(QStringLiteral("Beobachtungsmöglichkeiten"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setFont(bold);
    GroupBox2->setGeometry(8, 168, GroupBoxWidth, 89);

    Label1 = AddFixedLabel(GroupBox2, "Label1", 16, 28, QString(), large, blue);
    Label2 = AddFixedLabel(GroupBox2, "Label2", 16, 50, QString(), large, blue);

    addOkButton(272)->setFont(plain);
}

void TForm7::FormCreate()
{
    centreOverMainWindow();
    showReport();
}

void TForm7::showReport()
{
    const App::VisibilityReport report = App::MakeVisibilityReport(context());
    // The drawing is made afresh from RoundedAge and replaces the previous pixmap.
    Image1->setPixmap(QPixmap::fromImage(PhaseImage(App::DrawPhase(report.RoundedAge))));

    // The date and time lines shrink their font rather than run past the
    // group box's frame.
    QFont plain = font();
    plain.setBold(false);
    showText(Label3, report.PhaseText);
    showFitted(Label4, report.DateText, plain, InfoRightEdge);
    showFitted(Label5, report.TimeText, plain, InfoRightEdge);
    showText(Label22, report.AzimuthText);
    showText(Label23, report.AltitudeText);
    showText(Label1, report.VerdictLine1Text);
    showText(Label2, report.VerdictLine2Text);
}
