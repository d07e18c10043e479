/*
 * Runs the dialog for picking a mount on an INDI server. FormShow fills host and port from the
 * stored settings, then starts a list request through the TelescopeLink. The reply comes back as
 * the link's finished signal and reaches listed, which fills MountList and preselects the
 * remembered mount. ConnectButtonClick stores the choice and hands it to the link. The waiting_
 * flag is shared by the query, the reply handler, reject and updateButtons; it keeps both buttons
 * off while a list request is open.
 */
#include "ui/Unit13.h"

#include "ui/TelescopeLink.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Each call builds a new QSettings on the same organisation and application names, so FormShow
// reads the same store that ConnectButtonClick writes.
QSettings UserSettings()
{
    return QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla"));
}

} // namespace

TForm13::TForm13(TelescopeLink& link, QWidget* owner) : QDialog(owner), link_(link)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Teleskop verbinden"));
    auto* grid = new QGridLayout;
    HostEdit = new QLineEdit(this);
    HostEdit->setObjectName(QStringLiteral("HostEdit"));
    PortEdit = new QSpinBox(this);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    PortEdit->setRange(1, 65535);
    QueryButton = new QPushButton(QStringLiteral("Montierungen &abfragen"), this);
    QueryButton->setObjectName(QStringLiteral("QueryButton"));
    // With auto-default off, Enter in the dialog triggers the default ConnectButton, not the
    // query.
    QueryButton->setAutoDefault(false);
    grid->addWidget(new QLabel(QStringLiteral("INDI-Server (Rechner):"), this), 0, 0);
    grid->addWidget(HostEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Port:"), this), 1, 0);
    grid->addWidget(PortEdit, 1, 1);
    grid->addWidget(QueryButton, 1, 2);
    MountList = new QListWidget(this);
    MountList->setObjectName(QStringLiteral("MountList"));
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setWordWrap(true);
    ConnectButton = new QPushButton(QStringLiteral("&Verbinden"), this);
    ConnectButton->setObjectName(QStringLiteral("ConnectButton"));
    ConnectButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ConnectButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("Montierungen des Servers:"), this));
    layout->addWidget(MountList);
    layout->addWidget(StatusLabel);
    layout->addLayout(buttons);
    resize(420, 300);

    connect(QueryButton, &QPushButton::clicked, this, &TForm13::QueryButtonClick);
    connect(ConnectButton, &QPushButton::clicked, this, &TForm13::ConnectButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(MountList, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(MountList, &QListWidget::itemDoubleClicked, this, [this] { ConnectButtonClick(); });
    // Only list replies that arrive while waiting_ is set are taken. Replies to other steps are
    // ignored, and so is a list reply that comes after reject has cleared the flag.
    connect(&link_, &TelescopeLink::finished, this, [this](const TelescopeResult& r) {
        if (r.Request == TelescopeResult::Step::List && waiting_)
            listed(r);
    });
}

void TForm13::FormShow()
{
    QSettings settings = UserSettings();
    HostEdit->setText(settings.value(QStringLiteral("Teleskop/Rechner"), QStringLiteral("localhost")).toString());
    PortEdit->setValue(settings.value(QStringLiteral("Teleskop/Port"), 7624).toInt());
    rememberedMount_ = settings.value(QStringLiteral("Teleskop/Montierung")).toString();
    show();
    // The query runs after show(), so the dialog is already visible with its status text while the
    // answer is pending.
    QueryButtonClick();
}

void TForm13::QueryButtonClick()
{
    // While the link is busy no request is sent, and the current list and status stay as they are.
    if (link_.busy())
        return;
    MountList->clear();
    StatusLabel->setText(QStringLiteral("Frage %1:%2 nach seinen Montierungen...")
                             .arg(HostEdit->text().trimmed())
                             .arg(PortEdit->value()));
    // This must be set before listMounts, because the finished handler drops replies unless
    // waiting_ is true.
    waiting_ = true;
    updateButtons();
    link_.listMounts(HostEdit->text().trimmed(), PortEdit->value());
}

void TForm13::listed(const TelescopeResult& result)
{
    waiting_ = false;
    MountList->addItems(result.Mounts);
    const QList<QListWidgetItem*> remembered = MountList->findItems(rememberedMount_, Qt::MatchExactly);
    // If the remembered mount is not found by exact match, row 0 is chosen. On an empty list that
    // selects nothing, so Connect stays disabled.
    MountList->setCurrentRow(remembered.isEmpty() ? 0 : MountList->row(remembered.front()));
    // A non-empty Error replaces the prompt, and any mounts it came with are still listed.
    StatusLabel->setText(result.Error.isEmpty() ? QStringLiteral("Bitte die Montierung wählen.") : result.Error);
    updateButtons();
}

void TForm13::ConnectButtonClick()
{
    QListWidgetItem* chosen = MountList->currentItem();
    if (chosen == nullptr || link_.busy())
        return;
    // Host, port and mount are stored before connectTo, so the next FormShow offers them again
    // whatever the connection's outcome.
    QSettings settings = UserSettings();
    settings.setValue(QStringLiteral("Teleskop/Rechner"), HostEdit->text().trimmed());
    settings.setValue(QStringLiteral("Teleskop/Port"), PortEdit->value());
    settings.setValue(QStringLiteral("Teleskop/Montierung"), chosen->text());
    link_.connectTo(HostEdit->text().trimmed(), PortEdit->value(), chosen->text());
    accept();
}

void TForm13::reject()
{
    waiting_ = false;
    // disconnectNow is called only while the link reports NotConnected; in any other state the
    // link is left as it is.
    if (link_.state() == Platform::MountState::NotConnected)
        link_.disconnectNow();
    QDialog::reject();
}

void TForm13::updateButtons()
{
    QueryButton->setEnabled(!waiting_);
    ConnectButton->setEnabled(!waiting_ && MountList->currentItem() != nullptr);
}
