/*
 * TForm8 builds its window in the constructor, connects each button to a handler and keeps an
 * App::SeriesStore whose current series series_ points to. FormCreate picks the series for the
 * formation and the current observation context, asking before a series with unlogged timings is
 * replaced. The handlers change that series and then call showSeries, which rebuilds the list and
 * the result labels from series_->View(). The stopwatch watch_ reads steady_ through a lambda, and
 * a QTimer refreshes the running time while it runs. Space, caught by an event filter on the
 * window and its children, is routed to Button5Click.
 */
#include "ui/Unit8.h"

#include "platform/WindowPlacement.h"
#include "ui/ChildWindow.h"
#include "ui/Colours.h"
#include "ui/GermanClock.h"
#include "ui/HandlerGuard.h"
#include "app/TransitTime.h"
#include "data/Cp1252.h"
#include "engine/NumberText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace {

constexpr int ClientWidth = 385;
constexpr int ClientHeight = 470;
constexpr int TickMilliseconds = 40; // the running time's refresh, 25 per second

// Starts from the application font, so only the size and weight differ from the rest of the
// window.
QFont WindowFont(int pointSize, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                  const QFont& font = QApplication::font())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->move(left, top);
    // Sizes the label to its text; callers that need a fixed box resize it afterwards, as at 249
    // and 309.
    label->adjustSize();
    return label;
}

QLabel* MakeValueLabel(QWidget* parent, const char* name, int left, int top, int width)
{
    QLabel* label = MakeLabel(parent, name, left, top, QString(), WindowFont(9, true));
    // With empty text adjustSize leaves the label tiny, so the width and the height of 16 are set
    // here for the values written later.
    label->resize(width, 16);
    Colours::Paint(*label, Colours::Role::Value);
    return label;
}

// Each note spans the window's width (369 pixels from left 8) and is 26 high, so a wrapped warning
// of two lines fits.
QLabel* MakeNoteLabel(QWidget* parent, const char* name, int top, Colours::Role role)
{
    QLabel* label = MakeLabel(parent, name, 8, top, QString());
    label->setWordWrap(true);
    label->resize(369, 26);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Colours::Paint(*label, role);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                        int height, const QString& hint)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, height);
    button->setToolTip(hint);
    button->setAutoDefault(true); // Enter presses the focused button
    return button;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The QElapsedTimer lives in a shared_ptr captured by the lambda, so every copy of the returned
// clock reads the same started timer. It gives seconds since this call, for example 1 500 000 000
// ns / 1e9 = 1.5.
App::Stopwatch::Clock SteadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return static_cast<double>(timer->nsecsElapsed()) / 1e9; };
}


// True when the user lets timings that are not in the log go.
bool MayDiscard(Dialogs& boxes, QWidget* parent)
{
    // Only Yes lets the timings go; No keeps them.
    return boxes.message(parent, QStringLiteral("Messreihe"),
                         QStringLiteral("Die Messreihe ist noch nicht im Messprotokoll. Verwerfen?"),
                         Dialogs::Icon::Exclamation, Dialogs::Buttons::YesNo)
        == Dialogs::Answer::Yes;
}

} // namespace

// A top-level window without a Qt parent (see setVisible). steady_ is declared before watch_, so
// it exists when watch_ is built, and watch_ calls steady_ at every read, which lets setClocks
// replace it later.
TForm8::TForm8(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , app_(app)
    , mainWindow_(mainWindow)
    , steady_(SteadyClock())
    , watch_([this] { return steady_(); })
    , civil_([] { return GermanClockReading(); })
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Messreihe"));
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = MakeLabel(this, "Label1", 8, 8, QString(), WindowFont(10, true));
    Label1->resize(369, 18);
    Label2 = MakeLabel(this, "Label2", 8, 28, QString());
    Label2->resize(369, 15);

    Label3 = MakeLabel(this, "Label3", 8, 54, QStringLiteral("Durchgangszeit in Sekunden:"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Five characters are enough for the range 0 to 5, for example "4,25".
    Edit1->setMaxLength(5);
    Edit1->setGeometry(168, 51, 65, 21);
    Edit1->setToolTip(QStringLiteral("Geben Sie die gemessene Durchgangszeit des Schattens durchs Teleskopvisier ein"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Hinzufügen"), 240, 50, 90, 23,
                         QStringLiteral("Die Zeit der Messreihe hinzufügen"));
    Label4 = MakeLabel(this, "Label4", 168, 74, QStringLiteral("(Intervall 0 bis 5, dez. Schreibweise)"),
                       WindowFont(7));

    Button5 = MakeButton(this, "Button5", QStringLiteral("Start/Stopp"), 8, 94, 150, 44,
                         QStringLiteral("Stoppuhr (Leertaste): Start, wenn die Schattenkante die Linie berührt, "
                                        "Stopp, wenn sie sie überquert hat"));
    Button5->setFont(WindowFont(12, true));
    Label12 = MakeLabel(this, "Label12", 168, 94, QString(), WindowFont(24, true));
    Label12->resize(209, 44);
    Label12->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label13 = MakeLabel(this, "Label13", 8, 142,
                        QStringLiteral("Leertaste: Start beim Berühren der Linie, Stopp nach dem Überqueren"),
                        WindowFont(7));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 160, 369, 116);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("MEZ"), QStringLiteral("Zeit"),
                                QStringLiteral("Höhe klassisch"), QStringLiteral("Höhe geometrisch")});
    ListView1->header()->setSectionsMovable(false);
    // One width for each of the five header labels: 354 of the list's 369 pixels.
    const int widths[] = {34, 44, 60, 108, 108};
    for (int i = 0; i < 5; ++i)
        ListView1->setColumnWidth(i, widths[i]);

    Button6 = MakeButton(this, "Button6", QStringLiteral("Einbeziehen"), 197, 281, 95, 23,
                         QStringLiteral("Den gewählten Ausreißer doch ins Mittel nehmen (oder wieder auslassen)"));
    Button4 = MakeButton(this, "Button4", QStringLiteral("Entfernen"), 297, 281, 80, 23,
                         QStringLiteral("Die gewählte Zeit aus der Messreihe nehmen"));

    Label5 = MakeLabel(this, "Label5", 8, 312, QStringLiteral("Mittlere Höhe (geometrisch):"));
    Label6 = MakeValueLabel(this, "Label6", 200, 311, 177);
    Label7 = MakeLabel(this, "Label7", 8, 332, QStringLiteral("Sonnenhöhe über der Formation:"));
    Label8 = MakeValueLabel(this, "Label8", 200, 331, 177);
    Label9 = MakeLabel(this, "Label9", 8, 352, QStringLiteral("Erwartete Zeit für den Kartenwert:"));
    Label10 = MakeValueLabel(this, "Label10", 200, 351, 177);
    Label11 = MakeNoteLabel(this, "Label11", 370, Colours::Role::Warning);
    Label14 = MakeNoteLabel(this, "Label14", 398, Colours::Role::Warning);

    Button2 = MakeButton(this, "Button2", QStringLiteral("Ins Messprotokoll"), 8, 438, 120, 25,
                         QStringLiteral("Die Zeiten mit ihren Höhen an messungen.csv anhängen"));
    Button7 = MakeButton(this, "Button7", QStringLiteral("Verwerfen"), 134, 438, 80, 25,
                         QStringLiteral("Die Messreihe leeren"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("Ok"), 297, 438, 80, 25,
                         QStringLiteral("Zurück zum Programm (die Messreihe bleibt erhalten)"));

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button5);
    setTabOrder(Button5, ListView1);
    setTabOrder(ListView1, Button6);
    setTabOrder(Button6, Button4);
    setTabOrder(Button4, Button2);
    setTabOrder(Button2, Button7);
    setTabOrder(Button7, Button3);

    // Runs only between a stopwatch start and its stop (486, 489) or a discard (546).
    ticker_ = new QTimer(this);
    ticker_->setInterval(TickMilliseconds);
    connect(ticker_, &QTimer::timeout, this, &TForm8::showRunningTime);

    // Space is the stopwatch wherever the focus is in the window: a timing
    // holds no blank, and a button must not take the key as its own click.
    installEventFilter(this);
    // Every widget is created above, so each child gets the filter that turns Space into the
    // stopwatch.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    // Enter in the edit adds the typed time just as "Hinzufügen" does.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm8::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TForm8::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm8::Button3Click);
    // Escape acts like "Ok": hide and keep the series.
    CloseOnEscape(*this, [this] { Button3Click(); });
    connect(Button5, &QPushButton::clicked, this, &TForm8::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm8::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm8::Button7Click);
    // Only Button6 depends on the selection, so a change of row just refreshes it from a fresh
    // View().
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (series_)
            updateOutlierButton(series_->View());
    });
    // Shows the stopwatch's starting value before any series is open.
    showRunningTime();
}

// Resets watch_, so a timing in progress is dropped. Because watch_ reads steady_ through the
// lambda, it uses the new clock from the next read on.
void TForm8::setClocks(App::Stopwatch::Clock steady, CivilClock civil)
{
    steady_ = std::move(steady);
    civil_ = std::move(civil);
    watch_.Reset();
}

void TForm8::guard(const std::function<void()>& handler) { GuardHandler(*app_.Boxes, this, handler); }

void TForm8::FormCreate(const DataFiles::FormationRecord& formation)
{
    guard([&] {
        // Without a main window the placement is skipped and the window stays where it is.
        if (mainWindow_) {
            // The same place at the first opening as at every later one, and
            // fully on the main window's screen.
            WindowPlacement::CentreOver(*this, *mainWindow_);
        }
        // The formation's name and texts are converted from CP1252 to UTF-8; the key pairs the
        // name with the current observation context for OpeningFor.
        App::SeriesKey key{DataFiles::Cp1252ToUtf8(formation.Name), app_.Observation.Context()};
        App::FormationHeightTexts texts{DataFiles::Cp1252ToUtf8(formation.SelenographicLatitude),
                                        DataFiles::Cp1252ToUtf8(formation.SelenographicLongitude),
                                        DataFiles::Cp1252ToUtf8(formation.HeightText)};
        // Continue keeps the series. AskFirst asks, and on Yes falls through to Start, which
        // begins a new series and resets the stopwatch.
        switch (store_.OpeningFor(key)) {
        case App::SeriesStore::Opening::Continue:
            break;
        case App::SeriesStore::Opening::AskFirst:
            if (!MayDiscard(*app_.Boxes, this))
                break; // the kept series stays on show, to be logged
            [[fallthrough]];
        case App::SeriesStore::Opening::Start:
            store_.Start(std::move(key), std::move(texts));
            watch_.Reset();
            break;
        }
        // Read from the store in every case, because Start may have replaced the current series;
        // the store owns it.
        series_ = store_.Current();
        Edit1->clear();
        showSeries();
        showRunningTime();
        Edit1->setFocus();
    });
}

void TForm8::setVisible(bool visible)
{
    // Without a Qt parent (disabling the main window must leave this one
    // usable) the owner is named to the window system directly.
    if (visible && mainWindow_ && mainWindow_->windowHandle()) {
        // winId() creates the native window, so windowHandle() exists for setTransientParent
        // before the window is mapped.
        winId();
        windowHandle()->setTransientParent(mainWindow_->windowHandle());
    }
    QWidget::setVisible(visible);
}

void TForm8::Button1Click()
{
    guard([this] {
        if (!series_)
            return;
        // On a value out of range the message is shown and the text stays in the edit to be
        // corrected; only an accepted time clears it.
        const double seconds = Rechn::TextToFloat(Edit1->text().toStdString());
        if (!App::IsTransitTimeInRange(seconds)) {
            app_.Boxes->message(this, QStringLiteral("Eingabefehler"),
                                QString::fromUtf8(App::TransitTimeRangeMessage()), Dialogs::Icon::Error);
            return;
        }
        series_->AddTyped(seconds);
        Edit1->clear();
        showSeries();
        Edit1->setFocus();
    });
}

void TForm8::Button5Click()
{
    guard([this] {
        if (!series_)
            return;
        // The civil clock is read before the press counts, so that the
        // start's minute is that of the press.
        const Rechn::ClockReading now = civil_();
        // An ignored press (a bounce) changes nothing and returns before the display is refreshed.
        switch (watch_.Toggle()) {
        case App::Stopwatch::Press::Ignored:
            return;
        case App::Stopwatch::Press::Started:
            // The civil reading of the start press, later given to AddTimed so that the timing
            // belongs to the start's minute.
            started_ = now;
            ticker_->start();
            break;
        case App::Stopwatch::Press::Stopped: {
            ticker_->stop();
            // An interval out of range is left on the display by showRunningTime before the
            // message and is not added to the series.
            const double seconds = watch_.Interval();
            if (!App::IsTransitTimeInRange(seconds)) {
                showRunningTime();
                app_.Boxes->message(this, QStringLiteral("Eingabefehler"),
                                    QString::fromUtf8(App::TransitTimeRangeMessage()), Dialogs::Icon::Error);
                return;
            }
            series_->AddTimed(seconds, started_);
            showSeries();
            break;
        }
        }
        showRunningTime();
    });
}

int TForm8::selectedRow() const
{
    // -1 when no row is current (indexOfTopLevelItem of null), when there is no series, or when
    // the row lies past the entries.
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    return series_ && row >= 0 && row < static_cast<int>(series_->Entries().size()) ? row : -1;
}

void TForm8::Button4Click()
{
    guard([this] {
        const int row = selectedRow();
        if (row < 0)
            return;
        series_->Remove(static_cast<std::size_t>(row));
        showSeries();
    });
}

void TForm8::Button6Click()
{
    guard([this] {
        const int row = selectedRow();
        // Only an outlier can be toggled. Button6 is disabled otherwise, but a direct call is also
        // stopped here.
        if (row < 0 || !series_->View().Outlier[static_cast<std::size_t>(row)])
            return;
        const auto index = static_cast<std::size_t>(row);
        series_->SetIncludedAgain(index, !series_->Entries()[index].IncludedAgain);
        showSeries();
    });
}

void TForm8::Button7Click()
{
    guard([this] {
        if (!series_)
            return;
        // Asks only while timings are not in the log; a fully logged series is emptied without a
        // question.
        if (series_->HasUnlogged() && !MayDiscard(*app_.Boxes, this))
            return;
        // Key and formation texts are copied before Start receives them by move, so the emptied
        // series keeps the same formation and context.
        App::SeriesKey key = series_->Key();
        App::FormationHeightTexts texts = series_->Formation();
        series_ = &store_.Start(std::move(key), std::move(texts));
        watch_.Reset();
        // Stopping the ticker and resetting the stopwatch drops any timing in progress along with
        // the old entries.
        ticker_->stop();
        showSeries();
        showRunningTime();
    });
}

void TForm8::Button2Click()
{
    guard([this] {
        if (!series_)
            return;
        // Count is the number of timings written by this call; zero means nothing new, so no file
        // name is reported.
        const App::MeasurementSeries::Logged logged = series_->Log(app_.Folder);
        if (logged.Count == 0) {
            app_.Boxes->message(this, QStringLiteral("Hinweis"),
                                QStringLiteral("Die Messreihe enthält keine neuen Zeiten für das Messprotokoll."),
                                Dialogs::Icon::Information);
            return;
        }
        QString text = QStringLiteral("%1 ins Messprotokoll %2 übernommen.")
                           .arg(logged.Count == 1 ? QStringLiteral("Eine Messung")
                                                  : QStringLiteral("%1 Messungen").arg(logged.Count),
                                QString::fromStdString(logged.Where.FileName));
        if (!logged.Where.Notice.empty())
            text = QString::fromStdString(logged.Where.Notice) + QStringLiteral("\n\n") + text;
        app_.Boxes->message(this, QStringLiteral("Hinweis"), text, Dialogs::Icon::Information);
    });
}

bool TForm8::MayQuit(QWidget* parent)
{
    // Asks the store rather than series_, so the kept series counts even while the window is
    // hidden.
    const App::MeasurementSeries* kept = store_.Current();
    return kept == nullptr || !kept->HasUnlogged() || MayDiscard(*app_.Boxes, parent);
}

void TForm8::Button3Click()
{
    HideAndEnableOwner(*this, mainWindow_);
}

void TForm8::closeEvent(QCloseEvent* event)
{
    // Closing by the window manager is "Ok": the main window is enabled
    // again, the series is kept.
    event->ignore();
    Button3Click();
}

bool TForm8::eventFilter(QObject* watched, QEvent* event)
{
    // Accepting ShortcutOverride keeps any shortcut from claiming Space. Swallowing both press and
    // release keeps a focused button from clicking, since a button reacts to the release.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
        || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            // A held key repeats: only its first press counts.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                Button5Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm8::showRunningTime()
{
    // Elapsed is shown with the same SecondsText formatting as the list's time column.
    Label12->setText(Q(App::SecondsText(watch_.Elapsed())));
}

void TForm8::showSeries()
{
    // Blocking signals keeps clear() and the rebuild from firing currentItemChanged.
    // updateOutlierButton runs once at the end instead.
    const QSignalBlocker blocker(ListView1);
    // The selection is remembered by row and restored at 657 only if the row still exists. For
    // example, with 3 rows, row 2 selected and then removed, 2 is not below 2, so nothing stays
    // selected.
    const int selected = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    ListView1->clear();
    if (!series_)
        return;
    const App::SeriesKey& key = series_->Key();
    Label1->setText(QStringLiteral("Messreihe: ") + Q(key.Formation));
    Label2->setText(Q(App::SeriesNote(key.Context)));
    const std::string& height = series_->Formation().HeightText;
    // When the catalogue height is usable the caption names it, for example "Erwartete Zeit für
    // 1200 m:". adjustSize follows because the caption's length varies.
    Label9->setText(App::CatalogueHeight(height) ? QStringLiteral("Erwartete Zeit für %1 m:").arg(Q(height))
                                                 : QStringLiteral("Erwartete Zeit für den Kartenwert:"));
    Label9->adjustSize();

    const App::SeriesView view = series_->View();
    const std::vector<App::SeriesEntry>& entries = series_->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const App::SeriesEntry& e = entries[i];
        const App::HeightMeasurement& m = e.Measurement;
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(0, QString::number(i + 1));
        item->setText(1, Q(App::InstantText(e.Instant)));
        item->setText(2, Q(App::SecondsText(e.Seconds)));
        // "- - -" stands for a height that could not be computed; the tooltip then carries the
        // reason.
        item->setText(3, m.Classic ? Q(App::MetresText(m.Classic->Height)) : QStringLiteral("- - -"));
        item->setToolTip(3, Q(m.ClassicError));
        item->setText(4, m.Geometric ? Q(App::MetresText(m.Geometric->Height)) : QStringLiteral("- - -"));
        item->setToolTip(4, Q(m.GeometricError));
        // An outlier is italic in all five columns and struck out only while it is left out of the
        // mean.
        if (view.Outlier[i]) {
            // Marked: struck out while it is left out of the mean.
            QFont font = item->font(4);
            font.setStrikeOut(!e.IncludedAgain);
            font.setItalic(true);
            for (int column = 0; column < 5; ++column) {
                item->setFont(column, font);
                item->setToolTip(column, e.IncludedAgain ? QStringLiteral("Ausreißer, auf Wunsch im Mittel")
                                                         : QStringLiteral("Ausreißer: nicht im Mittel"));
            }
        }
    }
    if (selected >= 0 && selected < ListView1->topLevelItemCount())
        ListView1->setCurrentItem(ListView1->topLevelItem(selected));

    Label6->setText(Q(view.MeanHeight));
    Label8->setText(Q(view.SunAltitude));
    Label10->setText(Q(view.ExpectedTransitTime));
    Label11->setText(Q(view.Warning));
    Label14->setText(Q(view.OutlierNote));
    // Button4 is enabled whenever the series has entries, even with no row selected; selectedRow
    // guards the click.
    Button4->setEnabled(!entries.empty());
    updateOutlierButton(view);
}

// "Einbeziehen" or "Ausschließen" for the chosen timing when it is an outlier.
void TForm8::updateOutlierButton(const App::SeriesView& view)
{
    // The button reads "Ausschließen" only for a selected outlier that is already counted again;
    // otherwise it reads "Einbeziehen", disabled unless an outlier is selected.
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    const bool outlier = series_ && row >= 0 && view.Outlier[static_cast<std::size_t>(row)];
    Button6->setEnabled(outlier);
    Button6->setText(outlier && series_->Entries()[static_cast<std::size_t>(row)].IncludedAgain
                         ? QStringLiteral("Ausschließen")
                         : QStringLiteral("Einbeziehen"));
}
