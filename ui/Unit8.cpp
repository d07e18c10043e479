#include "ui/Unit8.h"

#include "ui/ChildWindow.h"
#include "data/Cp1252.h"
#include "ui/HandlerGuard.h"
#include "app/TransitTime.h"
#include "engine/NumberText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>

namespace {

constexpr int ClientWidth = 385;
constexpr int ClientHeight = 363;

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
    label->adjustSize();
    return label;
}

QLabel* MakeValueLabel(QWidget* parent, const char* name, int left, int top, int width, const QColor& color)
{
    QLabel* label = MakeLabel(parent, name, left, top, QString(), WindowFont(9, true));
    label->resize(width, 16);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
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

} // namespace

TForm8::TForm8(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , app_(app)
    , mainWindow_(mainWindow)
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
    Edit1->setMaxLength(5);
    Edit1->setGeometry(168, 51, 65, 21);
    Edit1->setToolTip(QStringLiteral("Geben Sie die gemessene Durchgangszeit des Schattens durchs Teleskopvisier ein"));
    Button1 = MakeButton(this, "Button1", QStringLiteral("Hinzufügen"), 240, 50, 90, 23,
                         QStringLiteral("Die Zeit der Messreihe hinzufügen"));
    Label4 = MakeLabel(this, "Label4", 168, 74, QStringLiteral("(Intervall 0 bis 5, dez. Schreibweise)"),
                       WindowFont(7));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(8, 92, 369, 116);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Zeit"), QStringLiteral("Höhe klassisch"),
                                QStringLiteral("Höhe geometrisch")});
    ListView1->header()->setSectionsMovable(false);
    const int widths[] = {36, 70, 120, 120};
    for (int i = 0; i < 4; ++i)
        ListView1->setColumnWidth(i, widths[i]);

    Button4 = MakeButton(this, "Button4", QStringLiteral("Entfernen"), 297, 213, 80, 23,
                         QStringLiteral("Die gewählte Zeit aus der Messreihe nehmen"));

    Label5 = MakeLabel(this, "Label5", 8, 246, QStringLiteral("Mittlere Höhe (geometrisch):"));
    Label6 = MakeValueLabel(this, "Label6", 200, 245, 177, QColor(0, 0, 255));
    Label7 = MakeLabel(this, "Label7", 8, 266, QStringLiteral("Sonnenhöhe über der Formation:"));
    Label8 = MakeValueLabel(this, "Label8", 200, 265, 177, QColor(0, 0, 255));
    Label9 = MakeLabel(this, "Label9", 8, 286, QStringLiteral("Erwartete Zeit für den Kartenwert:"));
    Label10 = MakeValueLabel(this, "Label10", 200, 285, 177, QColor(0, 0, 255));
    Label11 = MakeLabel(this, "Label11", 8, 304, QString());
    Label11->setWordWrap(true);
    Label11->resize(369, 26);
    QPalette warning = Label11->palette();
    warning.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Label11->setPalette(warning);

    Button2 = MakeButton(this, "Button2", QStringLiteral("Ins Messprotokoll"), 8, 333, 120, 25,
                         QStringLiteral("Die Zeiten mit ihren Höhen an messungen.csv anhängen"));
    Button3 = MakeButton(this, "Button3", QStringLiteral("Ok"), 297, 333, 80, 25,
                         QStringLiteral("Zurück zum Programm"));

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, ListView1);
    setTabOrder(ListView1, Button4);
    setTabOrder(Button4, Button2);
    setTabOrder(Button2, Button3);

    connect(Button1, &QPushButton::clicked, this, &TForm8::Button1Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm8::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TForm8::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TForm8::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm8::Button3Click);
}

void TForm8::guard(const std::function<void()>& handler) { GuardHandler(*app_.Boxes, this, handler); }

void TForm8::FormCreate(const DataFiles::FormationRecord& formation)
{
    guard([&] {
        if (mainWindow_) {
            const QRect main = mainWindow_->frameGeometry();
            const QRect own = frameGeometry();
            move(main.left() + (main.width() - own.width()) / 2, main.top() + (main.height() - own.height()) / 2);
        }
        formationName_ = DataFiles::Cp1252ToUtf8(formation.Name);
        formation_ = {DataFiles::Cp1252ToUtf8(formation.SelenographicLatitude),
                       DataFiles::Cp1252ToUtf8(formation.SelenographicLongitude),
                       DataFiles::Cp1252ToUtf8(formation.HeightText)};
        timings_.clear();
        Label1->setText(QStringLiteral("Messreihe: ") + Q(formationName_));
        Label2->setText(Q(App::SeriesNote(app_.Observation.Context())));
        Label9->setText(App::CatalogueHeight(formation_.HeightText)
                            ? QStringLiteral("Erwartete Zeit für %1 m:").arg(Q(formation_.HeightText))
                            : QStringLiteral("Erwartete Zeit für den Kartenwert:"));
        Label9->adjustSize();
        Edit1->clear();
        showSeries();
        Edit1->setFocus();
    });
}

void TForm8::setVisible(bool visible)
{
    // Without a Qt parent (disabling the main window must leave this one
    // usable) the owner is named to the window system directly.
    if (visible && mainWindow_ && mainWindow_->windowHandle()) {
        winId();
        windowHandle()->setTransientParent(mainWindow_->windowHandle());
    }
    QWidget::setVisible(visible);
}

void TForm8::Button1Click()
{
    guard([this] {
        const double seconds = Rechn::TextToFloat(Edit1->text().toStdString());
        if (!App::IsTransitTimeInRange(seconds)) {
            app_.Boxes->message(this, QStringLiteral("Eingabefehler"),
                                QString::fromUtf8(App::TransitTimeRangeMessage()),
                                Dialogs::Icon::Error);
            return;
        }
        timings_.push_back({{seconds, App::MeasureHeight(app_.Observation.Context(), seconds, formation_)}, false});
        Edit1->clear();
        showSeries();
        Edit1->setFocus();
    });
}

void TForm8::Button4Click()
{
    guard([this] {
        const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
        if (row < 0 || row >= static_cast<int>(timings_.size()))
            return;
        timings_.erase(timings_.begin() + row);
        showSeries();
    });
}

void TForm8::Button2Click()
{
    guard([this] {
        std::vector<App::SeriesTiming> fresh;
        for (const Timing& t : timings_)
            if (!t.Logged)
                fresh.push_back(t.Value);
        if (fresh.empty()) {
            app_.Boxes->message(this, QStringLiteral("Hinweis"),
                                QStringLiteral("Die Messreihe enthält keine neuen Zeiten für das Messprotokoll."),
                                Dialogs::Icon::Information);
            return;
        }
        App::LogTimings(app_.Folder, app_.Observation.Context(), formationName_, formation_, fresh);
        for (Timing& t : timings_)
            t.Logged = true;
        app_.Boxes->message(this, QStringLiteral("Hinweis"),
                            QStringLiteral("%1 ins Messprotokoll messungen.csv übernommen.")
                                .arg(fresh.size() == 1 ? QStringLiteral("Eine Messung")
                                                       : QStringLiteral("%1 Messungen").arg(fresh.size())),
                            Dialogs::Icon::Information);
    });
}

void TForm8::Button3Click()
{
    HideAndEnableOwner(*this, mainWindow_);
}

void TForm8::closeEvent(QCloseEvent* event)
{
    // Closing by the window manager is "Ok": the main window is enabled again.
    event->ignore();
    Button3Click();
}

void TForm8::showSeries()
{
    ListView1->clear();
    std::vector<App::HeightMeasurement> measurements;
    int number = 0;
    for (const Timing& t : timings_) {
        const App::HeightMeasurement& m = t.Value.Measurement;
        measurements.push_back(m);
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(0, QString::number(++number));
        item->setText(1, Q(App::SecondsText(t.Value.Seconds)));
        item->setText(2, m.Classic ? Q(App::MetresText(m.Classic->Height)) : QStringLiteral("- - -"));
        item->setToolTip(2, Q(m.ClassicError));
        item->setText(3, m.Geometric ? Q(App::MetresText(m.Geometric->Height)) : QStringLiteral("- - -"));
        item->setToolTip(3, Q(m.GeometricError));
    }
    const App::SeriesTexts texts = App::MakeSeriesTexts(measurements);
    Label6->setText(Q(texts.MeanHeight));
    Label8->setText(Q(texts.SunAltitude));
    Label10->setText(Q(texts.ExpectedTransitTime));
    Label11->setText(Q(texts.Warning));
    Button4->setEnabled(!timings_.empty());
}
