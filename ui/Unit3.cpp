/*
 * Runs the place dialog: a list of the names in places.dat above a frame that shows one place's
 * name and coordinates, with buttons to accept, cancel and change the catalogue. Load fills the
 * list and the frame from the files and resets the selection state. A user selection goes through
 * ListBox1Click into placeName_, texts_ and chosen_, and Button1Click carries these into vorla.ini
 * and the observation. The add and edit buttons ask for a name through app_.Boxes and for each
 * angle through AskAngle and the TForm9 entry, then change the file and call Load again; both do
 * nothing until setAngleEntry has supplied the entry.
 */
#include "ui/Unit3.h"

#include "ui/AppStyle.h"
#include "ui/ChildWindow.h"
#include "data/Cp1252.h"
#include "ui/FileText.h"
#include "ui/HandlerGuard.h"
#include "engine/NumberText.h"
#include "data/Places.h"
#include "engine/SexagesimalText.h"
#include "ui/Unit9.h"
#include "platform/WindowPlacement.h"

#include <QCloseEvent>
#include <QCollator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>

namespace {

// Captions handed to the entry dialog. AskAngle also compares its label with Latitude to pick the
// result field: Latitude selects EnteredLatitude, and any other label selects EnteredLongitude.
const QString Latitude = QStringLiteral("Breitengrad:");
const QString Longitude = QStringLiteral("Längengrad:");

// A coordinate text of the files (Windows-1252) as a number.
double Coordinate(const std::string& bytes)
{
    return Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(bytes));
}

QString Sexagesimal(double degrees, Rechn::SexagesimalForm form)
{
    // The form is passed through unchanged: Load shows the vorla.ini place with Truncating, while
    // ListBox1Click shows a selected place with Rounding.
    return QString::fromStdString(Rechn::SexagesimalText(degrees, Rechn::DegreeUnit, form));
}

// A place name is one line of places.dat and vorla.ini: a pasted line break
// would split the record, so the name ends there (as in a one-line edit).
QString OneLine(const QString& text)
{
    // Example: "Ulm\r\nMitte" gives "Ulm". A text that begins with a line break gives an empty
    // name, which the callers treat as a cancelled entry.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

} // namespace

// The window has no parent and only a title bar, so it stays usable while the main window is
// disabled.
TForm3::TForm3(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , app_(app)
    , mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Beobachtungsort"));
    // The fixed size keeps the absolute geometries below valid.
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
    // The value labels get a copy of the bold font with bold cleared, so only the frame title is
    // bold and every other font property matches.
    QFont bold = GroupBox1->font();
    bold.setBold(true);
    GroupBox1->setFont(bold);
    QFont normal = bold;
    normal.setBold(false);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, ValueBlue(palette()));

    const auto label = [&](const char* name, const QString& caption, QRect geometry, bool value) {
        auto* l = new QLabel(caption, GroupBox1);
        l->setObjectName(QString::fromLatin1(name));
        // Plain text makes a place name that contains markup characters appear literally.
        l->setTextFormat(Qt::PlainText);
        l->setFont(normal);
        l->setGeometry(geometry);
        if (value)
            l->setPalette(blue);
        return l;
    };
    // Captions sit at x 12 and values at x 60, in rows 16 pixels apart inside the frame.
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
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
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
    // Load runs inside GuardHandler, so a failed read ends FormCreate without stopping its caller;
    // Button2Click relies on this.
    GuardHandler(*app_.Boxes, this, [this] { Load(); });
}

void TForm3::Load()
{
    CentreOverOwner(*this, mainWindow_);
    // Deleting and editing need a selected place; ListBox1Click enables these buttons again.
    Button3->setEnabled(false);
    Button4->setEnabled(false);
    // With chosen_ false, "Ok" leaves vorla.ini as it is until the user selects a place.
    chosen_ = false;
    {
        // The blocker keeps clear() from emitting itemSelectionChanged, which would otherwise
        // reach ListBox1Click.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->clear();
    }

    // ReadCurrentPlace fills current's place and texts_ from vorla.ini. Only the name and the
    // coordinates are compared, and SetPlace runs only when one of them differs, so reloading an
    // unchanged place leaves the observation alone.
    Rechn::ObservationContext current = app_.Observation.Context();
    DataFiles::ReadCurrentPlace(app_.Folder, current, texts_);
    const Rechn::ObservationContext& known = app_.Observation.Context();
    if (current.PlaceName != known.PlaceName || current.Latitude != known.Latitude ||
        current.Longitude != known.Longitude)
        app_.Observation.SetPlace(current.PlaceName, current.Latitude, current.Longitude);

    QStringList names;
    for (const std::string& name : DataFiles::ListPlaceNames(app_.Folder))
        names.append(FromFile(name));
    // The comparison is German and ignores case. stable_sort keeps names that compare equal, such
    // as two that differ only in case, in their file order.
    QCollator collator{QLocale(QLocale::German)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    {
        const QSignalBlocker blocker(ListBox1);
        ListBox1->addItems(names);
        // After the refill no row is current or selected, so the frame keeps showing the vorla.ini
        // place rather than a list entry.
        ListBox1->setCurrentRow(-1);
        ListBox1->clearSelection();
    }

    placeName_ = QString::fromStdString(current.PlaceName);
    Label4->setText(placeName_);
    Label5->setText(Sexagesimal(current.Latitude, Rechn::SexagesimalForm::Truncating));
    Label6->setText(Sexagesimal(current.Longitude, Rechn::SexagesimalForm::Truncating));
}

void TForm3::ListBox1Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        Button3->setEnabled(true);
        Button4->setEnabled(true);
        const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
        if (selected.isEmpty())
            return;
        const QListWidgetItem* item = selected.front();
        const QString name = item->text();
        // The name is turned back into file bytes for the lookup. If no record has that name, the
        // frame keeps the previous place.
        const auto place = DataFiles::FindPlace(app_.Folder, ToFile(name));
        if (!place)
            return;
        // Both coordinates are converted before anything changes, so that a
        // bad record leaves the frame and the texts of the previous place.
        const double latitude = Coordinate(place->LatitudeText);
        const double longitude = Coordinate(place->LongitudeText);
        placeName_ = name;
        Label4->setText(name);
        // The texts are kept exactly as read, so they can go into vorla.ini unchanged.
        texts_.LatitudeText = place->LatitudeText;
        texts_.LongitudeText = place->LongitudeText;
        Label5->setText(Sexagesimal(latitude, Rechn::SexagesimalForm::Rounding));
        Label6->setText(Sexagesimal(longitude, Rechn::SexagesimalForm::Rounding));
        // chosen_ tells "Ok" to write this place into vorla.ini.
        chosen_ = true;
    });
}

void TForm3::Button1Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        // Both texts are converted before anything is written, so a text that fails to convert
        // stops "Ok" before vorla.ini, the window or the observation changes.
        const double latitude = Coordinate(texts_.LatitudeText);
        const double longitude = Coordinate(texts_.LongitudeText);
        // Without a choice the current place stays current: vorla.ini already
        // holds it, and rewriting it would only change the file's bytes.
        if (chosen_)
            DataFiles::WriteCurrentPlace(app_.Folder, ToFile(placeName_), texts_.LatitudeText, texts_.LongitudeText);
        HideAndEnableOwner(*this, mainWindow_);
        // Without a choice, placeName_ and texts_ still hold the vorla.ini place from Load, so
        // SetPlace repeats the current values.
        app_.Observation.SetPlace(placeName_.toStdString(), latitude, longitude);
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
    // The dialog is disabled while AskAngle has the entry open. In that state the request is only
    // ignored, and nothing is cancelled beneath the entry.
    if (isEnabled())
        Button2Click();
}

void TForm3::EmptyEntryEdits()
{
    if (!entry_)
        return;
    entry_->ClearEdits();
}

void TForm3::AskAngle(const QString& caption, const QString& label, double limit, const QString& rangeMessage,
                      const std::string& prefill)
{
    if (!entry_)
        return;
    // A reference to the entry's own field, so the loop below sees each new answer.
    QString& result = label == Latitude ? entry_->EnteredLatitude : entry_->EnteredLongitude;
    for (;;) {
        // Converted before the entry opens, so that a bad stored text fails
        // while the place dialog is still usable.
        std::optional<Rechn::SexagesimalParts> parts;
        // An empty prefill, as for a new place, leaves the edits as the caller cleared them.
        if (!prefill.empty())
            parts = Rechn::SplitSexagesimal(Coordinate(prefill), Rechn::SexagesimalForm::Rounding);

        // The place dialog stays disabled for as long as the entry is being asked.
        setEnabled(false);
        WindowPlacement::SetOwner(*entry_, *this);
        std::optional<TForm9::Parts> shown;
        if (parts)
            shown = TForm9::Parts{QString::fromStdString(parts->WholeText()), QString::number(parts->Minutes),
                                  QString::number(parts->Seconds)};
        entry_->Ask(caption, label, shown);
        setEnabled(true);

        // An empty result means the entry was cancelled. The field stays empty, and the callers
        // stop there.
        if (result.isEmpty())
            return;
        const double value = Rechn::TextToFloat(result.toStdString());
        // Example with limit 90: "90" and "-90" are accepted, while "90.5" shows rangeMessage and
        // asks again.
        if (value <= limit && value >= -limit)
            return;
        app_.Boxes->message(this, ApplicationTitle, rangeMessage, Dialogs::Icon::Exclamation);
    }
}

namespace {

// The messages shown when a latitude exceeds 90 or a longitude exceeds 180.
const QString LatitudeRange =
    QStringLiteral("Beobachtungsorte auf der Erde haben alle eine geographische Breite zwischen -90° und +90°");
const QString LongitudeRange =
    QStringLiteral("Beobachtungsorte auf der Erde haben alle eine geographische Länge zwischen -180° und +180°");

} // namespace

void TForm3::Button5Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        if (!entry_)
            return;
        const QString caption = QStringLiteral("Neuer Beobachtungsort");
        // Both results are cleared first, so a value left over from an earlier entry cannot count
        // as given.
        entry_->EnteredLatitude.clear();
        entry_->EnteredLongitude.clear();
        EmptyEntryEdits();

        const QString name = OneLine(app_.Boxes->inputBox(
            this, caption, QStringLiteral("Bitte geben Sie den Namen des neuen Ortes ein:"), QString()));
        if (name.isEmpty())
            return;

        // Between the two requests the edits are emptied, so the longitude entry starts blank.
        AskAngle(caption, Latitude, 90, LatitudeRange, {});
        EmptyEntryEdits();
        // The longitude is asked for only after a latitude was given; cancelling the latitude
        // skips it.
        if (!entry_->EnteredLatitude.isEmpty())
            AskAngle(caption, Longitude, 180, LongitudeRange, {});

        // A place is written only when the name and both angles are present.
        if (entry_->EnteredLatitude.isEmpty() || entry_->EnteredLongitude.isEmpty())
            return;
        DataFiles::AppendPlace(app_.Folder, ToFile(name), ToFile(entry_->EnteredLatitude),
                               ToFile(entry_->EnteredLongitude));
        // Load rebuilds the list, disables delete and edit, clears chosen_ and shows the vorla.ini
        // place again.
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

        // The record to replace is found by its name before editing. Because Load disables this
        // button, placeName_ here is the last place selected in the list.
        const QString oldName = placeName_;
        const QString name =
            OneLine(app_.Boxes->inputBox(this, caption, QStringLiteral("Bitte geben Sie einen neuen Namen ein:"), oldName));
        if (name.isEmpty())
            return;

        // The stored coordinate texts of the selected place prefill the latitude and longitude
        // entries.
        AskAngle(caption, Latitude, 90, LatitudeRange, texts_.LatitudeText);
        EmptyEntryEdits();
        if (!entry_->EnteredLatitude.isEmpty())
            AskAngle(caption, Longitude, 180, LongitudeRange, texts_.LongitudeText);

        if (entry_->EnteredLatitude.isEmpty() || entry_->EnteredLongitude.isEmpty())
            return;
        DataFiles::ReplacePlace(app_.Folder, ToFile(oldName), ToFile(name), ToFile(entry_->EnteredLatitude),
                                ToFile(entry_->EnteredLongitude));
        Load();
    });
}

void TForm3::Button3Click()
{
    GuardHandler(*app_.Boxes, this, [this] {
        // The name is copied before the question is asked, and the same copy is used for the
        // removal.
        const QString name = placeName_;
        const Dialogs::Answer answer = app_.Boxes->message(
            this, QStringLiteral("Eintrag löschen"),
            QStringLiteral("Soll der Ort ") + name + QStringLiteral(" wirklich aus der Liste gelöscht werden?"),
            Dialogs::Icon::Exclamation, Dialogs::Buttons::YesNo);
        // Any answer other than Yes leaves the catalogue unchanged.
        if (answer != Dialogs::Answer::Yes)
            return;
        DataFiles::RemovePlace(app_.Folder, ToFile(name));
        Load();
    });
}
