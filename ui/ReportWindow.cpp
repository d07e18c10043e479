/*
 * Holds what the report windows share: a fixed-size dialog with no parent, the Ok button that
 * hides it and enables the main window again, and helpers that write UTF-8 text into labels,
 * either sizing the label to the text or shrinking its font to fit. The constructor subscribes to
 * the observation; while the window is visible, each change of place or time calls the subclass's
 * showReport.
 */
#include "ui/ReportWindow.h"

#include "ui/ChildWindow.h"
#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Heading lines end at least this far from the right edge.
constexpr int HeadingRightMargin = 2;

} // namespace

ReportWindow::ReportWindow(AppState& app, QWidget* mainWindow, const char* objectName, const QString& title)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app),
      mainWindow_(mainWindow)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(title);
    setFixedSize(ClientWidth, ClientHeight);
    // The callback captures this, so the destructor's Unsubscribe with this token must end the
    // subscription; hidden windows skip the refresh.
    observationToken_ = app_.Observation.Subscribe([this](unsigned changes) {
        if (isVisible() && (App::Touches(changes, App::ObservationChange::Place) ||
                            App::Touches(changes, App::ObservationChange::Time)))
            showReport();
    });
}

ReportWindow::~ReportWindow() { app_.Observation.Unsubscribe(observationToken_); }

QPushButton* ReportWindow::addOkButton(int top)
{
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(88, top, 121, 25);
    Button1->setToolTip(QStringLiteral("Zurück zum Programm"));
    Button1->setStatusTip(Button1->toolTip());
    Button1->setAutoDefault(true); // Return presses the focused button
    connect(Button1, &QPushButton::clicked, this, &ReportWindow::Button1Click);
    return Button1;
}

void ReportWindow::centreOverMainWindow()
{
    CentreOverOwner(*this, mainWindow_);
}

QLabel* ReportWindow::addHeadingLine(const char* name, int top)
{
    // Starts with empty text; showHeading fills it later.
    return AddFixedLabel(this, name, 16, top, QString(), font());
}

void ReportWindow::showHeading(QLabel* label, const std::string& text) const
{
    // For the 296-pixel client width, a heading may reach as far as 294.
    showFitted(label, text, font(), ClientWidth - HeadingRightMargin);
}

void ReportWindow::showText(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
    // Grows or shrinks the label to its new text.
    label->adjustSize();
}

void ReportWindow::showFitted(QLabel* label, const std::string& text, const QFont& baseFont, int rightEdge)
{
    label->setText(QString::fromStdString(text));
    FitLabelText(*label, baseFont, rightEdge);
}

void ReportWindow::Button1Click()
{
    HideAndEnableOwner(*this, mainWindow_);
}

void ReportWindow::closeEvent(QCloseEvent* event)
{
    // Button1Click hides the window; a request to close it is refused.
    event->ignore();
}
