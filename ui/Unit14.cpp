/*
 * Shows a non-modal countdown to the moment a formation crosses the field centre. start stores the
 * crossing as a UT MJD, ticks once, shows the dialog and starts a 100 ms timer. Each tick compares
 * the crossing with the clock_ function and shows the whole seconds left, rounded up. It stops the
 * timer once the crossing has passed, and closing the dialog also stops it.
 */
#include "ui/Unit14.h"

#include "app/TelescopeAim.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace {

// "22:31:05": the time of day in MEZ (UT + 1 h) of an MJD.
QString MezTimeText(double mjdUT)
{
    // Adding 1/24 day shifts UT to UT+1 h, and the floor keeps only the day fraction. For example,
    // 60000.9 becomes 60000.941667, whose fraction 0.941667 is 81360 s.
    const double dayFraction = mjdUT + 1.0 / 24.0 - std::floor(mjdUT + 1.0 / 24.0);
    // The modulo turns a fraction that rounds up to 86400 s into 0, giving 00:00:00 instead of
    // 24:00:00. Continuing the example, 81360 s prints as 22:36:00.
    const long seconds = std::lround(dayFraction * 86400.0) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TForm14::TForm14(QWidget* owner) : QDialog(owner), clock_(App::ModifiedJulianDateNowUT)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Durchgang"));
    setModal(false);
    FormationLabel = new QLabel(this);
    FormationLabel->setObjectName(QStringLiteral("FormationLabel"));
    FormationLabel->setAlignment(Qt::AlignCenter);
    QFont nameFont = FormationLabel->font();
    nameFont.setPointSize(14);
    nameFont.setBold(true);
    FormationLabel->setFont(nameFont);
    CountdownLabel = new QLabel(this);
    CountdownLabel->setObjectName(QStringLiteral("CountdownLabel"));
    CountdownLabel->setAlignment(Qt::AlignCenter);
    QFont figures = CountdownLabel->font();
    figures.setPointSize(72);
    figures.setBold(true);
    CountdownLabel->setFont(figures);
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->setWordWrap(true);
    CloseButton = new QPushButton(QStringLiteral("Schließen"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FormationLabel);
    layout->addWidget(CountdownLabel, 1);
    layout->addWidget(InfoLabel);
    layout->addLayout(buttons);
    resize(380, 300);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Any way the dialog finishes, whether Close, Escape or reject, stops the countdown timer.
    connect(this, &QDialog::finished, &timer_, &QTimer::stop);
    // Ticking every 100 ms lets the shown second change within a tenth of a second of the true
    // boundary.
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &TForm14::tick);
}

void TForm14::start(const QString& formation, double crossingMjdUT)
{
    crossing_ = crossingMjdUT;
    FormationLabel->setText(formation);
    // Ticking before show() means the dialog never appears with an empty or stale count. A second
    // call to start replaces the crossing and restarts the timer.
    tick();
    show();
    raise();
    timer_.start();
}

void TForm14::tick()
{
    const double left = (crossing_ - clock_()) * 86400.0;
    if (left > 0) {
        // The count is rounded up, so 5.2 s left shows 6 and 0.3 s shows 1. The display reaches
        // "0" only once the crossing is reached.
        CountdownLabel->setText(QString::number(static_cast<long>(std::ceil(left))));
        InfoLabel->setText(QStringLiteral("Nachführung aus. Die Formation erreicht die Feldmitte um %1 MEZ.")
                               .arg(MezTimeText(crossing_)));
    } else {
        CountdownLabel->setText(QStringLiteral("0"));
        InfoLabel->setText(QStringLiteral("Die Formation steht in der Feldmitte (%1 MEZ).").arg(MezTimeText(crossing_)));
        timer_.stop();
    }
}
