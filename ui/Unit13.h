// TForm13: "Teleskop verbinden", the INDI server and its mount.
//
// Host and port of the INDI server (default localhost:7624) and the list of
// the server's mounts, asked for as the dialog opens and again with
// "Montierungen abfragen" (never waiting: the answer fills the list when it
// comes, a failure shows in the dialog's status line). "Verbinden" needs a
// chosen mount; it remembers host, port and mount in the user's
// configuration (QSettings "Vorla-Nusk"/"vorla", group Teleskop) and hands
// the connection to the TelescopeLink. Escape and "Abbrechen" close it.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TelescopeLink;
struct TelescopeResult;

class TForm13 : public QDialog {
    Q_OBJECT
public:
    TForm13(TelescopeLink& link, QWidget* owner);

    // Reads the remembered server, shows the dialog and asks for the mounts.
    void FormShow();
    // Without a chosen mount the server is left again.
    void reject() override;

    QLineEdit* HostEdit = nullptr;
    QSpinBox* PortEdit = nullptr;
    QPushButton* QueryButton = nullptr;
    QListWidget* MountList = nullptr;
    QLabel* StatusLabel = nullptr;
    QPushButton* ConnectButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void QueryButtonClick();
    void ConnectButtonClick();
    void listed(const TelescopeResult& result);
    void updateButtons();

    TelescopeLink& link_;
    QString rememberedMount_;
    bool waiting_ = false;
};
