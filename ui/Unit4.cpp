#include "ui/Unit4.h"

#include "ui/ChildWindow.h"
#include "app/Entries.h"
#include "ui/HandlerGuard.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 240;

} // namespace

TForm4::TForm4(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , app_(app)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Beobachtungszeit"));
    // Wide enough for a window manager to show the caption beside its title
    // buttons (at 122 pixels the title bar showed only "..."); the fields
    // stay together in the middle.
    setFixedSize(ClientWidth, 153);
    constexpr int Indent = (ClientWidth - 122) / 2;

    struct Row {
        const char* label;
        const char* edit;
        const char* caption;
        int maxLength;
    };
    static constexpr Row rows[] = {
        {"Label1", "Edit1", "Tag:", 2},   {"Label2", "Edit2", "Monat:", 2},  {"Label3", "Edit3", "Jahr:", 4},
        {"Label4", "Edit4", "Stunde:", 2}, {"Label5", "Edit5", "Minute:", 2},
    };
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const int top = 8 + 20 * static_cast<int>(i);
        auto* label = new QLabel(QString::fromUtf8(rows[i].caption), this);
        label->setObjectName(QString::fromLatin1(rows[i].label));
        label->setGeometry(Indent + 12, top + 1, 44, 13);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(rows[i].edit));
        edit->setFrame(false);
        edit->setMaxLength(rows[i].maxLength);
        edit->setGeometry(Indent + 64, top, 41, 16);
        *labels[i] = label;
        *edits[i] = edit;
    }

    Label6 = new QLabel(QStringLiteral("(Uhrzeit in MEZ)"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont small = Label6->font();
    small.setPointSize(7);
    Label6->setFont(small);
    Label6->setGeometry(Indent + 12, 106, 100, 12);

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Werte übernehmen"));
    Button1->setGeometry(Indent + 6, 124, 50, 23);
    Button1->setAutoDefault(true); // Enter presses the focused button
    Button2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Abbruch"));
    // "Abbrechen" gets the room to stand clear of its edges.
    Button2->setGeometry(Indent + 60, 124, 64, 23);
    Button2->setAutoDefault(true);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::FormCreate()
{
    GuardHandler(*app_.Boxes, this, [this] {
        CentreOverOwner(*this, mainWindow_);
        const Rechn::ObservationContext& c = app_.Observation.Context();
        Edit1->setText(QString::number(c.Day));
        Edit2->setText(QString::number(c.Month));
        Edit3->setText(QString::number(c.Year));
        Edit4->setText(QString::number(c.Hour));
        Edit5->setText(QStringLiteral("%1").arg(c.Minute, 2, 10, QLatin1Char('0')));
    });
}

void TForm4::Button1Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        const std::optional<App::DateEntry> entry =
            App::CheckDateEntry(Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString(),
                                Edit4->text().toStdString(), Edit5->text().toStdString());
        if (!entry) {
            app_.Boxes->message(this, QStringLiteral("Eingabefehler"),
                                QStringLiteral("Das angegebene Datum oder die angegebene Uhrzeit ist ungültig!"),
                                Dialogs::Icon::Error);
            return;
        }
        HideAndEnableOwner(*this, mainWindow_);
        app_.Observation.SetTime(entry->Day, entry->Month, entry->Year, entry->Hour, entry->Minute);
    });
}

void TForm4::Button2Click()
{
    // One refill does it all: it puts the context's values back into the
    // edits and centres the window for its next opening (a second run, before
    // and after hiding, would give the same edits and the same place).
    HideAndEnableOwner(*this, mainWindow_);
    FormCreate();
}

void TForm4::closeEvent(QCloseEvent* event)
{
    // The dialog has no close button; a close from the window manager
    // cancels, so that the main window is enabled again.
    event->ignore();
    Button2Click();
}
