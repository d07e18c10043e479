/*
 * Lays out and fills the physical ephemerides report: three heading lines, five captions of two
 * lines each, one Greek letter, and five blue value labels. The constructor only places the
 * widgets. showReport builds a PhysicalEphemeridesReport from the observation context and puts
 * each text into its label. FormCreate centres the window over the main window and then calls
 * showReport.
 */
#include "ui/Unit6.h"

#include "ui/AppStyle.h"
#include "app/ReportTexts.h"
#include "ui/Unit2.h"

#include <QLabel>

TForm6::TForm6(AppState& app, QWidget* mainWindow)
    : ReportWindow(app, mainWindow, "Form6", QStringLiteral("Physische Ephemeriden"))
{
    const QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    QFont greek(QStringLiteral("Liberation Serif"));
    greek.setPixelSize(16);
    greek.setBold(true);

    Label1 = addHeadingLine("Label1", 8);
    Label2 = addHeadingLine("Label2", 24);
    Label3 = addHeadingLine("Label3", 40);

    // Each caption spans two labels 13 pixels apart, and the pairs are 37 pixels apart: 80/93,
    // 117/130, 154/167, 191/204 and 228/241.
    Label4 = AddFixedLabel(this, "Label4", 16, 80, QStringLiteral("Breite der scheinbaren"), bold);
    Label16 = AddFixedLabel(this, "Label16", 16, 93, QStringLiteral("Mondmitte  B:"), bold);
    Label5 = AddFixedLabel(this, "Label5", 16, 117, QStringLiteral("Länge der scheinbaren:"), bold);
    Label17 = AddFixedLabel(this, "Label17", 16, 130, QStringLiteral("Mondmitte  L:"), bold);
    Label7 = AddFixedLabel(this, "Label7", 16, 154, QStringLiteral("Selenographische Breite"), bold);
    Label19 = AddFixedLabel(this, "Label19", 16, 167, QStringLiteral("der Sonne  Bs:"), bold);
    Label6 = AddFixedLabel(this, "Label6", 16, 191, QStringLiteral("Lage der Lichtgrenze"), bold);
    Label18 = AddFixedLabel(this, "Label18", 16, 204, QStringLiteral("(Terminator)  Lgr/Ls:"), bold);
    Label8 = AddFixedLabel(this, "Label8", 16, 228, QStringLiteral("Positionswinkel der"), bold);
    Label20 = AddFixedLabel(this, "Label20", 16, 241, QStringLiteral("Mondachse    /P:"), bold);
    // The letter goes into the gap of "Mondachse    /P:", at 237, which is 4 pixels above that
    // row.
    Label22 = AddSymbolInGap(this, "Label22", *Label20, QStringLiteral("Mondachse"), QStringLiteral("ϑ"), 237, greek);

    const QColor blue = ValueBlue(palette());
    // Each value sits at x 176 on the second line of its caption.
    Label10 = AddFixedLabel(this, "Label10", 176, 93, QString(), plain, blue);
    Label11 = AddFixedLabel(this, "Label11", 176, 130, QString(), plain, blue);
    Label13 = AddFixedLabel(this, "Label13", 176, 167, QString(), plain, blue);
    // Label13 (at 167) is on the sun-latitude row and Label12 (at 204) on the terminator row;
    // showReport fills them by row, not by name order.
    Label12 = AddFixedLabel(this, "Label12", 176, 204, QString(), plain, blue);
    Label14 = AddFixedLabel(this, "Label14", 176, 241, QString(), plain, blue);

    addOkButton(275);
}

void TForm6::FormCreate()
{
    centreOverMainWindow();
    showReport();
}

void TForm6::showReport()
{
    // The report is rebuilt from the current context on every call.
    const App::PhysicalEphemeridesReport report = App::MakePhysicalEphemeridesReport(context());
    showHeading(Label1, report.HeadingText);
    showHeading(Label2, report.PlaceText);
    showHeading(Label3, report.CoordinatesText);
    showText(Label10, report.LibrationLatitudeText);
    showText(Label11, report.LibrationLongitudeText);
    showText(Label12, report.TerminatorText);
    showText(Label13, report.SunLatitudeText);
    showText(Label14, report.AxisAngleText);
}
