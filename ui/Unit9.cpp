/*
 * Asks for an angle in degrees, minutes and seconds and leaves the composed text in
 * EnteredLatitude or EnteredLongitude, chosen by the label. Present shows the window with its
 * caption and label and fills the edits from the given parts. Ask also waits in a local event loop
 * until the window hides. OK stores App::ComposeAngle's result; Abbrechen, Escape and the close
 * button clear the result. hideEvent ends the wait.
 */
#include "ui/Unit9.h"

#include "ui/ChildWindow.h"

#include "app/Entries.h"
#include "ui/HandlerGuard.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm9::TForm9(AppState& app)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , app_(app)
{
    setObjectName(QStringLiteral("Form9"));
    setFixedSize(268, 100);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 20, 72, 13);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(88, 16, 41, 21);
    // Four characters for degrees (a sign and three digits fit), two each for minutes and seconds.
    Edit1->setMaxLength(4);
    Label2 = new QLabel(QStringLiteral("\u00B0"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(132, 16, 8, 13);

    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(144, 16, 33, 21);
    Edit2->setMaxLength(2);
    Label3 = new QLabel(QStringLiteral("'"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(180, 16, 8, 13);

    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(192, 16, 33, 21);
    Edit3->setMaxLength(2);
    Label4 = new QLabel(QStringLiteral("\""), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(228, 16, 8, 13);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(48, 64, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(144, 64, 75, 25);
    Button2->setAutoDefault(true); // Enter presses the focused button

    // Plain text, so a caption or label is never read as rich text.
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->setTextFormat(Qt::PlainText);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    CloseOnEscape(*this, [this] { Button2Click(); });
    // Enter in an edit is "OK", as with the default button of a dialog.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        connect(edit, &QLineEdit::returnPressed, this, &TForm9::Button1Click);
}

void TForm9::FormCreate()
{
    GuardHandler(*app_.Boxes, this, [this] {
        WindowPlacement::CentreOnScreen(*this);
    });
}

// EnteredLatitude when the last Present had the label "Breitengrad:", otherwise EnteredLongitude.
QString& TForm9::Result()
{
    return askingLatitude_ ? EnteredLatitude : EnteredLongitude;
}

void TForm9::Button1Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        QString& result = Result();
        result.clear();
        result = QString::fromStdString(
            App::ComposeAngle(Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString()));
        hide();
    });
}

void TForm9::Button2Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        Result().clear();
        hide();
    });
}

void TForm9::closeEvent(QCloseEvent* event)
{
    // The title bar's close button cancels like "Abbrechen".
    Result().clear();
    event->accept();
}

void TForm9::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide (the window minimised) leaves it visible to Qt.
    if (wait_ && !isVisible())
        wait_->quit();
}

void TForm9::WaitUntilHidden()
{
    // An already hidden window returns at once; otherwise the loop runs until hideEvent quits it.
    if (!isVisible())
        return;
    QEventLoop loop;
    wait_ = &loop;
    loop.exec();
    wait_ = nullptr;
}

void TForm9::Ask(const QString& caption, const QString& label, const std::optional<Parts>& parts)
{
    Present(caption, label, parts);
    WaitUntilHidden();
}

void TForm9::Present(const QString& caption, const QString& label, const std::optional<Parts>& parts)
{
    // The comparison is exact, so any other label text, for example with another spelling, asks
    // for longitude.
    askingLatitude_ = label == QStringLiteral("Breitengrad:");
    show();
    activateWindow();
    Edit1->setFocus();
    setWindowTitle(caption);
    Label1->setText(label);
    // Without parts the edits keep their previous text; ClearEdits empties them.
    if (parts) {
        Edit1->setText(parts->Degrees);
        Edit2->setText(parts->Minutes);
        Edit3->setText(parts->Seconds);
    }
}

void TForm9::ClearEdits()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
}
