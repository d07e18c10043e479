#include "ui/Unit3.h"

#include "ui/AppStyle.h"
#include "ui/Colours.h"
#include "ui/ChildWindow.h"
#include "ui/FormationList.h"
#include "ui/HandlerGuard.h"
#include "ui/Unit9.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace {

const QString Latitude = QStringLiteral("Breitengrad:");
const QString Longitude = QStringLiteral("Längengrad:");

QString Sexagesimal(double degrees, Rechn::SexagesimalForm form)
{
    return QString::fromStdString(Rechn::SexagesimalText(degrees, Rechn::DegreeUnit, form));
}

// A place name as one line of the files (a pasted line break ends it).
QString OneLine(const QString& text)
{
    return QString::fromStdString(App::OnePlaceLine(text.toStdString()));
}

} // namespace

TForm3::TForm3(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , app_(app)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Beobachtungsort"));
    setFixedSize(305, 271);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 8, 169, 145);

    const auto button = [this](const char* name, const QString& caption, const QString& hint, QRect geometry) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setGeometry(geometry);
        b->setAutoDefault(true); // Enter presses the focused button
        return b;
    };
    Button3 = button("Button3", QStringLiteral("entferne Auswahl"),
                     QStringLiteral("löscht den ausgewählten Ortseintrag"), QRect(188, 8, 109, 25));
    Button4 = button("Button4", QStringLiteral("bearbeite Auswahl"),
                     QStringLiteral("ändert die Daten für den ausgewählten Ortseintrag"), QRect(188, 40, 109, 25));
    Button5 = button("Button5", QStringLiteral("neuer Ort"), QStringLiteral("fügt einen neuen Ort mit Daten hinzu"),
                     QRect(188, 72, 109, 25));

    GroupBox1 = new QGroupBox(QStringLiteral("Beobachtungsort"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 160, 289, 73);
    QFont bold = GroupBox1->font();
    bold.setBold(true);
    GroupBox1->setFont(bold);
    QFont normal = bold;
    normal.setBold(false);

    const auto label = [&](const char* name, const QString& caption, QRect geometry, bool value) {
        auto* l = new QLabel(caption, GroupBox1);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        l->setFont(normal);
        l->setGeometry(geometry);
        if (value)
            Colours::Paint(*l, Colours::Role::Value);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Ort:"), QRect(12, 20, 44, 13), false);
    Label2 = label("Label2", QStringLiteral("Breite:"), QRect(12, 36, 44, 13), false);
    Label3 = label("Label3", QStringLiteral("Länge:"), QRect(12, 52, 44, 13), false);
    Label4 = label("Label4", QString(), QRect(60, 20, 221, 13), true);
    Label5 = label("Label5", QString(), QRect(60, 36, 221, 13), true);
    Label6 = label("Label6", QString(), QRect(60, 52, 221, 13), true);

    Button1 = button("Button1", QStringLiteral("Ok"), QStringLiteral("Werte übernehmen"), QRect(68, 240, 75, 25));
    Button2 = button("Button2", QStringLiteral("Abbrechen"), QStringLiteral("Abbruch"), QRect(160, 240, 75, 25));

    setTabOrder(ListBox1, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);
    setTabOrder(Button5, Button1);
    setTabOrder(Button1, Button2);

    // Only the user's choice selects a place. The list also gets a current
    // row by itself when it takes the focus (it is first in the tab order);
    // that row is not selected and must not replace the place shown below.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!ListBox1->selectedItems().isEmpty())
            ListBox1Click();
    });
    // Enter on a place or a double-click chooses it, as "Ok" would.
    connect(ListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        ListBox1->setCurrentItem(item);
        item->setSelected(true);
        Button1Click();
    });
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    CloseOnEscape(*this, [this] { Button2Click(); });
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm3::Button5Click);
}

void TForm3::setAngleEntry(TForm9* entry)
{
    entry_ = entry;
}

void TForm3::FormCreate()
{
    GuardHandler(*app_.Boxes, this, [this] { Load(); });
}

void TForm3::Load()
{
    CentreOverOwner(*this, mainWindow_);
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    chosen_ = false;
    {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->clear();
    }

    shown_ = App::LoadCurrentPlace(app_.Observation, app_.Folder);

    QStringList names;
    for (const std::string& name : App::PlaceNamesOf(app_.Folder))
        names.append(QString::fromStdString(name));
    SortGermanNames(names);
    {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->addItems(names);
        ListBox1->setCurrentRow(-1);
        ListBox1->clearSelection();
    }

    Label4->setText(QString::fromStdString(shown_.Name));
    Label5->setText(Sexagesimal(shown_.Latitude, Rechn::SexagesimalForm::Truncating));
    Label6->setText(Sexagesimal(shown_.Longitude, Rechn::SexagesimalForm::Truncating));
}

void TForm3::ListBox1Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        Button3->setEnabled(true);
        Button4->setEnabled(true);
        const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
        if (selected.isEmpty())
            return;
        // A bad record throws before anything changes: the frame keeps the
        // previous place.
        const std::optional<App::PlaceOnShow> place =
            App::FindPlaceOnShow(app_.Folder, selected.front()->text().toStdString());
        if (!place)
            return;
        shown_ = *place;
        Label4->setText(QString::fromStdString(shown_.Name));
        Label5->setText(Sexagesimal(shown_.Latitude, Rechn::SexagesimalForm::Rounding));
        Label6->setText(Sexagesimal(shown_.Longitude, Rechn::SexagesimalForm::Rounding));
        chosen_ = true;
    });
}

void TForm3::Button1Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        App::AcceptPlace(app_.Observation, app_.Folder, shown_, chosen_);
        HideAndEnableOwner(*this, mainWindow_);
    });
}

void TForm3::Button2Click()
{
    // Even when vorla.ini cannot be read back, "Abbrechen" leaves the dialog:
    // otherwise the disabled main window could never be used again.
    FormCreate();
    HideAndEnableOwner(*this, mainWindow_);
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // The dialog has no close button; a close from the window manager
    // cancels, so that the main window is enabled again.
    event->ignore();
    if (isEnabled())
        Button2Click();
}

void TForm3::EmptyEntryEdits()
{
    if (!entry_)
        return;
    entry_->ClearEdits();
}

void TForm3::AskAngle(const QString& caption, App::PlaceAngle angle, const std::string& prefill)
{
    if (!entry_)
        return;
    const QString& label = angle == App::PlaceAngle::Latitude ? Latitude : Longitude;
    QString& result = angle == App::PlaceAngle::Latitude ? entry_->EnteredLatitude : entry_->EnteredLongitude;
    for (;;) {
        // Converted before the entry opens, so that a bad stored text fails
        // while the place dialog is still usable.
        std::optional<Rechn::SexagesimalParts> parts;
        if (!prefill.empty())
            parts = App::StoredAngleParts(prefill);

        setEnabled(false);
        WindowPlacement::SetOwner(*entry_, *this);
        std::optional<TForm9::Parts> shown;
        if (parts)
            shown = TForm9::Parts{QString::fromStdString(parts->WholeText()), QString::number(parts->Minutes),
                                  QString::number(parts->Seconds)};
        entry_->Ask(caption, label, shown);
        setEnabled(true);

        if (result.isEmpty() || App::IsAngleInRange(angle, result.toStdString()))
            return;
        app_.Boxes->message(this, ApplicationTitle, QString::fromStdString(App::AngleRangeMessage(angle)),
                            Dialogs::Icon::Exclamation);
    }
}

void TForm3::Button5Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        if (!entry_)
            return;
        const QString caption = QStringLiteral("Neuer Beobachtungsort");
        entry_->EnteredLatitude.clear();
        entry_->EnteredLongitude.clear();
        EmptyEntryEdits();

        const QString name = OneLine(app_.Boxes->inputBox(
            this, caption, QStringLiteral("Bitte geben Sie den Namen des neuen Ortes ein:"), QString()));
        if (name.isEmpty())
            return;

        AskAngle(caption, App::PlaceAngle::Latitude, {});
        EmptyEntryEdits();
        if (!entry_->EnteredLatitude.isEmpty())
            AskAngle(caption, App::PlaceAngle::Longitude, {});

        if (entry_->EnteredLatitude.isEmpty() || entry_->EnteredLongitude.isEmpty())
            return;
        App::AddPlace(app_.Folder, name.toStdString(), entry_->EnteredLatitude.toStdString(),
                      entry_->EnteredLongitude.toStdString());
        Load();
    });
}

void TForm3::Button4Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        if (!entry_)
            return;
        const QString caption = QStringLiteral("Ortsdaten ändern");
        entry_->EnteredLatitude.clear();
        entry_->EnteredLongitude.clear();
        EmptyEntryEdits();

        const QString oldName = QString::fromStdString(shown_.Name);
        const QString name =
            OneLine(app_.Boxes->inputBox(this, caption, QStringLiteral("Bitte geben Sie einen neuen Namen ein:"), oldName));
        if (name.isEmpty())
            return;

        AskAngle(caption, App::PlaceAngle::Latitude, shown_.Texts.LatitudeText);
        EmptyEntryEdits();
        if (!entry_->EnteredLatitude.isEmpty())
            AskAngle(caption, App::PlaceAngle::Longitude, shown_.Texts.LongitudeText);

        if (entry_->EnteredLatitude.isEmpty() || entry_->EnteredLongitude.isEmpty())
            return;
        App::ChangePlace(app_.Folder, oldName.toStdString(), name.toStdString(),
                         entry_->EnteredLatitude.toStdString(), entry_->EnteredLongitude.toStdString());
        Load();
    });
}

void TForm3::Button3Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        const QString name = QString::fromStdString(shown_.Name);
        const Dialogs::Answer answer = app_.Boxes->message(
            this, QStringLiteral("Eintrag löschen"),
            QStringLiteral("Soll der Ort ") + name + QStringLiteral(" wirklich aus der Liste gelöscht werden?"),
            Dialogs::Icon::Exclamation, Dialogs::Buttons::YesNo);
        if (answer != Dialogs::Answer::Yes)
            return;
        App::DeletePlace(app_.Folder, name.toStdString());
        Load();
    });
}
