#include "Unit6.h"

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

TForm6::TForm6(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Physische Ephemeriden"));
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
    Label22 = AddSymbolInGap(this, "Label22", *Label20, QStringLiteral("Mondachse"), QStringLiteral("ϑ"), 237, greek);

    const QColor blue(Qt::blue);
    Label10 = AddFixedLabel(this, "Label10", 176, 93, QString(), plain, blue);
    Label11 = AddFixedLabel(this, "Label11", 176, 130, QString(), plain, blue);
    Label13 = AddFixedLabel(this, "Label13", 176, 167, QString(), plain, blue);
    Label12 = AddFixedLabel(this, "Label12", 176, 204, QString(), plain, blue);
    Label14 = AddFixedLabel(this, "Label14", 176, 241, QString(), plain, blue);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(88, 275, 121, 25);
    Button1->setToolTip(QStringLiteral("Zurück zum Programm"));
    Button1->setStatusTip(Button1->toolTip());
    Button1->setAutoDefault(true); // Return presses the focused button
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
}

void TForm6::FormCreate()
{
    if (mainWindow_)
        CentreOverMainWindow(*this, *mainWindow_);

    const Rechn::PhysicalEphemeridesReport report = Rechn::MakePhysicalEphemeridesReport(app_.Context);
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
}

void TForm6::Button1Click()
{
    hide();
    if (mainWindow_)
        mainWindow_->setEnabled(true);
}

void TForm6::closeEvent(QCloseEvent* event)
{
    // Button1Click hides the window; a request to close it (Alt+F4 and the
    // like) is refused.
    event->ignore();
}
