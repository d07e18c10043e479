#include "Unit5.h"

#include "ReportTexts.h"
#include "Unit2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 296;
constexpr int ClientHeight = 307;
// Heading lines end at least this far from the right edge.
constexpr int RightMargin = 2;

} // namespace

TForm5::TForm5(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Mondposition"));
    setFixedSize(ClientWidth, ClientHeight);

    const QFont plain = font();
    QFont bold = plain;
    bold.setBold(true);
    QFont greek(QStringLiteral("Liberation Serif"));
    greek.setPixelSize(16);
    greek.setBold(true);

    Label1 = AddFixedLabel(this, "Label1", 16, 8, QString(), plain);
    Label2 = AddFixedLabel(this, "Label2", 16, 24, QString(), plain);
    Label3 = AddFixedLabel(this, "Label3", 16, 40, QString(), plain);

    Label4 = AddFixedLabel(this, "Label4", 16, 80, QStringLiteral("Julianisches Datum  JD:"), bold);
    Label5 = AddFixedLabel(this, "Label5", 16, 104, QStringLiteral("Rektaszension    :"), bold);
    Label6 = AddFixedLabel(this, "Label6", 16, 128, QStringLiteral("Deklination    :"), bold);
    Label7 = AddFixedLabel(this, "Label7", 16, 152, QStringLiteral("eklipt. Breite    :"), bold);
    Label8 = AddFixedLabel(this, "Label8", 16, 176, QStringLiteral("eklipt. Länge    :"), bold);
    Label9 = AddFixedLabel(this, "Label9", 16, 200, QStringLiteral("Entfernung:"), bold);
    Label20 = AddFixedLabel(this, "Label20", 16, 224, QStringLiteral("Azimut  a:"), bold);
    Label21 = AddFixedLabel(this, "Label21", 16, 248, QStringLiteral("Höhe üb. Horizont  h:"), bold);

    Label16 = AddSymbolInGap(this, "Label16", *Label5, QStringLiteral("Rektaszension"), QStringLiteral("α"), 99, greek);
    Label17 = AddSymbolInGap(this, "Label17", *Label6, QStringLiteral("Deklination"), QStringLiteral("δ"), 123, greek);
    Label18 = AddSymbolInGap(this, "Label18", *Label7, QStringLiteral("eklipt. Breite"), QStringLiteral("β"), 147, greek);
    Label19 = AddSymbolInGap(this, "Label19", *Label8, QStringLiteral("eklipt. Länge"), QStringLiteral("λ"), 171, greek);

    const QColor blue(Qt::blue);
    Label10 = AddFixedLabel(this, "Label10", 176, 80, QString(), plain, blue);
    Label11 = AddFixedLabel(this, "Label11", 176, 104, QString(), plain, blue);
    Label12 = AddFixedLabel(this, "Label12", 176, 128, QString(), plain, blue);
    Label13 = AddFixedLabel(this, "Label13", 176, 152, QString(), plain, blue);
    Label14 = AddFixedLabel(this, "Label14", 176, 176, QString(), plain, blue);
    Label15 = AddFixedLabel(this, "Label15", 176, 200, QString(), plain, blue);
    Label22 = AddFixedLabel(this, "Label22", 176, 224, QString(), plain, blue);
    Label23 = AddFixedLabel(this, "Label23", 176, 248, QString(), plain, blue);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(88, 275, 121, 25);
    Button1->setToolTip(QStringLiteral("Zurück zum Programm"));
    Button1->setStatusTip(Button1->toolTip());
    Button1->setAutoDefault(true); // Return presses the focused button
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
}

void TForm5::FormCreate()
{
    if (mainWindow_)
        CentreOverMainWindow(*this, *mainWindow_);

    const Rechn::MoonPositionReport report = Rechn::MakeMoonPositionReport(app_.Context);
    const auto show = [](QLabel* label, const std::string& text) {
        label->setText(QString::fromStdString(text));
        label->adjustSize();
    };
    // The heading lines shrink their font rather than run past the edge.
    const auto showHeading = [this](QLabel* label, const std::string& text) {
        label->setText(QString::fromStdString(text));
        FitLabelText(*label, font(), ClientWidth - RightMargin);
    };
    showHeading(Label1, report.Label1);
    showHeading(Label2, report.Label2);
    showHeading(Label3, report.Label3);
    show(Label10, report.Label10);
    show(Label11, report.Label11);
    show(Label12, report.Label12);
    show(Label13, report.Label13);
    show(Label14, report.Label14);
    show(Label15, report.Label15);
    show(Label22, report.Label22);
    show(Label23, report.Label23);
}

void TForm5::Button1Click()
{
    hide();
    if (mainWindow_)
        mainWindow_->setEnabled(true);
}

void TForm5::closeEvent(QCloseEvent* event)
{
    // Button1Click hides the window; a request to close it (Alt+F4 and the
    // like) is refused.
    event->ignore();
}
