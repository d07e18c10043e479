/*
 * Lays out and fills the Moon position report: three heading lines, eight bold captions with Greek
 * letters set into four of them, and eight blue value labels beside the captions. The constructor
 * only places the widgets. showReport builds a MoonPositionReport from the observation context and
 * puts each of its texts into its label. FormCreate centres the window over the main window and
 * then calls showReport.
 */
#include "ui/Unit5.h"

#include "ui/AppStyle.h"
#include "app/ReportTexts.h"
#include "ui/Unit2.h"

#include <QLabel>

TForm5::TForm5(AppState& app, QWidget* mainWindow)
    : ReportWindow(app, mainWindow, "Form5", QStringLiteral("Mondposition"))
{
    const QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    // The Greek letters use their own bold 16-pixel serif font, separate from the window font.
    QFont greek(QStringLiteral("Liberation Serif"));
    greek.setPixelSize(16);
    greek.setBold(true);

    // The heading lines are 16 pixels apart from the top.
    Label1 = addHeadingLine("Label1", 8);
    Label2 = addHeadingLine("Label2", 24);
    Label3 = addHeadingLine("Label3", 40);

    // Captions start at y 80 at x 16, and each row lies 24 pixels below the previous one.
    Label4 = AddFixedLabel(this, "Label4", 16, 80, QStringLiteral("Julianisches Datum  JD:"), bold);
    Label5 = AddFixedLabel(this, "Label5", 16, 104, QStringLiteral("Rektaszension    :"), bold);
    Label6 = AddFixedLabel(this, "Label6", 16, 128, QStringLiteral("Deklination    :"), bold);
    Label7 = AddFixedLabel(this, "Label7", 16, 152, QStringLiteral("eklipt. Breite    :"), bold);
    Label8 = AddFixedLabel(this, "Label8", 16, 176, QStringLiteral("eklipt. Länge    :"), bold);
    Label9 = AddFixedLabel(this, "Label9", 16, 200, QStringLiteral("Entfernung:"), bold);
    Label20 = AddFixedLabel(this, "Label20", 16, 224, QStringLiteral("Azimut  a:"), bold);
    Label21 = AddFixedLabel(this, "Label21", 16, 248, QStringLiteral("Höhe üb. Horizont  h:"), bold);

    // Each letter goes into the gap in its caption, 5 pixels above the caption's row, for example
    // at 99 for the row at 104.
    Label16 = AddSymbolInGap(this, "Label16", *Label5, QStringLiteral("Rektaszension"), QStringLiteral("α"), 99, greek);
    Label17 = AddSymbolInGap(this, "Label17", *Label6, QStringLiteral("Deklination"), QStringLiteral("δ"), 123, greek);
    Label18 = AddSymbolInGap(this, "Label18", *Label7, QStringLiteral("eklipt. Breite"), QStringLiteral("β"), 147, greek);
    Label19 = AddSymbolInGap(this, "Label19", *Label8, QStringLiteral("eklipt. Länge"), QStringLiteral("λ"), 171, greek);

    const QColor blue = ValueBlue(palette());
    // Values sit at x 176 on the caption rows, so Label11 stands beside Label5.
    Label10 = AddFixedLabel(this, "Label10", 176, 80, QString(), plain, blue);
    Label11 = AddFixedLabel(this, "Label11", 176, 104, QString(), plain, blue);
    Label12 = AddFixedLabel(this, "Label12", 176, 128, QString(), plain, blue);
    Label13 = AddFixedLabel(this, "Label13", 176, 152, QString(), plain, blue);
    Label14 = AddFixedLabel(this, "Label14", 176, 176, QString(), plain, blue);
    Label15 = AddFixedLabel(this, "Label15", 176, 200, QString(), plain, blue);
    Label22 = AddFixedLabel(this, "Label22", 176, 224, QString(), plain, blue);
    Label23 = AddFixedLabel(this, "Label23", 176, 248, QString(), plain, blue);

    addOkButton(275);
}

void TForm5::FormCreate()
{
    centreOverMainWindow();
    showReport();
}

void TForm5::showReport()
{
    // The report is rebuilt from the current context on every call, so the values follow the
    // latest time and place.
    const App::MoonPositionReport report = App::MakeMoonPositionReport(context());
    showHeading(Label1, report.HeadingText);
    showHeading(Label2, report.PlaceText);
    showHeading(Label3, report.CoordinatesText);
    showText(Label10, report.JulianDateText);
    showText(Label11, report.RightAscensionText);
    showText(Label12, report.DeclinationText);
    showText(Label13, report.EclipticLatitudeText);
    showText(Label14, report.EclipticLongitudeText);
    showText(Label15, report.DistanceText);
    showText(Label22, report.AzimuthText);
    showText(Label23, report.AltitudeText);
}
