/*
 * Measures formation heights on a Moon photograph. A FITS or ordinary picture becomes float
 * samples, and StretchChange turns them into the 8-bit shown_ image through a lookup table. The
 * user marks named formations, and CalibratePhoto builds transform_, which maps between picture
 * pixels and sky offsets. After that, a click on a peak and then on its shadow tip becomes a
 * height row. PhotoCanvas holds only zoom and pan and draws from the form's state: samples_,
 * marks_, rows_, peak_, transform_, and geometry_ computed from instant_ and the observation
 * place. Calibration needs a time first, and measuring needs a calibration first. Rows can be
 * summarised, removed or written to the measurement log.
 */
#include "ui/Unit12.h"

#include "app/HeightMeasurement.h"
#include "data/Cp1252.h"
#include "data/ExifTime.h"
#include "data/FitsPicture.h"
#include "data/Formations.h"
#include "data/IauNames.h"
#include "engine/Constants.h"
#include "engine/NumberText.h"
#include "engine/ObservationMinute.h"
#include "engine/RuntimeError.h"
#include "engine/SunOverFormation.h"
#include "engine/TerminatorCurve.h"
#include "ui/ChildWindow.h"
#include "ui/HandlerGuard.h"
#include "ui/Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the given number of decimals before conversion. For example, 12.345 with 1 gives
// round(123.45) = 123, which is 12.3.
QString Decimal(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return QString::fromStdString(Rechn::FloatToText(std::round(v * f) / f));
}

// Zero-pads every field. The seconds are cut to whole numbers, so 7.9 s prints as "07".
QString TimeText(const DataFiles::PictureTime& t)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.Year, 4, 10, QLatin1Char('0'))
        .arg(t.Month, 2, 10, QLatin1Char('0'))
        .arg(t.Day, 2, 10, QLatin1Char('0'))
        .arg(t.Hour, 2, 10, QLatin1Char('0'))
        .arg(t.Minute, 2, 10, QLatin1Char('0'))
        .arg(static_cast<int>(t.Second), 2, 10, QLatin1Char('0'));
}

// Pictures above this many pixels need a memory check first.
constexpr double LargePicture = 50e6;

} // namespace

// The picture with its overlays: zoom by the wheel, pan by dragging.
class PhotoCanvas : public QWidget {
public:
    // Mouse tracking sends moves without a button held, which feed the status bar through
    // PictureHover. Strong focus lets the window's arrow and zoom keys work after a click.
    explicit PhotoCanvas(TForm12* form) : QWidget(form), form_(form)
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("Image1"));
    }

    double zoom() const { return zoom_; }
    // Keeps the picture point under `at` fixed. At zoom 1 and offset 0, point (100, 100) is
    // picture pixel (100, 100). At zoom 2 the offset becomes 100 - 100/2 = 50, and 100/2 + 50
    // gives back 100.
    void setZoom(double zoom, QPointF at)
    {
        const QPointF pixel = toPicture(at);
        zoom_ = std::clamp(zoom, 0.1, 8.0);
        offset_ = pixel - at / zoom_;
        update();
    }
    // dx and dy are widget pixels, divided by the zoom so a step moves the same screen distance at
    // any zoom.
    void pan(double dx, double dy)
    {
        offset_ += QPointF(dx, dy) / zoom_;
        update();
    }
    void fit()
    {
        // The smaller of the two ratios makes the whole picture fit. Without a picture (width_ 0)
        // the zoom is kept, which avoids a division by zero.
        if (form_->width_ > 0)
            zoom_ = std::clamp(std::min(width() / double(form_->width_), height() / double(form_->height_)), 0.1, 8.0);
        offset_ = {0, 0};
        update();
    }
    // The two mappings are inverses: widget = (picture - offset) * zoom.
    QPointF toPicture(QPointF widget) const { return widget / zoom_ + offset_; }
    QPointF toWidget(App::PixelPoint p) const { return (QPointF(p.X, p.Y) - offset_) * zoom_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (form_->shown_.isNull())
            return;
        // Scaling and then translating puts picture pixel p at (p - offset) * zoom, the same as
        // toWidget. The restore makes overlays draw in widget pixels with unscaled pen widths.
        painter.save();
        painter.scale(zoom_, zoom_);
        painter.translate(-offset_);
        painter.drawImage(QPointF(0, 0), form_->shown_);
        painter.restore();
        drawOverlays(painter);
    }

    void wheelEvent(QWheelEvent* e) override
    {
        // The factors 1.25 and 0.8 cancel, so one wheel step up and one down return to the same
        // zoom, anchored at the cursor.
        setZoom(zoom_ * (e->angleDelta().y() > 0 ? 1.25 : 0.8), e->position());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        pressed_ = e->position();
        last_ = pressed_;
        dragging_ = false;
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton) {
            // A press counts as a drag only after more than 4 pixels of Manhattan movement.
            // Smaller jitter still ends as a click in mouseReleaseEvent.
            if ((e->position() - pressed_).manhattanLength() > 4)
                dragging_ = true;
            if (dragging_) {
                // Panning by last minus current makes the picture follow the pointer. A move of 10
                // pixels to the right lowers the offset by 10/zoom.
                pan(last_.x() - e->position().x(), last_.y() - e->position().y());
                last_ = e->position();
            }
            return;
        }
        // Without a button held the move is a hover, reported in picture pixels.
        const QPointF p = toPicture(e->position());
        form_->PictureHover({p.x(), p.y()});
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release after a drag is not a click, so panning never places a mark or a measurement
        // point.
        if (!dragging_ && e->button() == Qt::LeftButton) {
            const QPointF p = toPicture(e->position());
            form_->PictureClick({p.x(), p.y()});
        }
        dragging_ = false;
    }

private:
    // Projects selenographic points to the sky and then to the picture. A point with a status
    // other than Ok ends the current segment, so no line is drawn across it. closed walks one step
    // further and wraps to the first point through the modulo.
    void polyline(QPainter& painter, const std::vector<Rechn::SelenographicPoint>& points, bool closed)
    {
        const App::PhotoTransform& t = *form_->transform_;
        QPainterPath path;
        bool open = false;
        const std::size_t n = points.size() + (closed ? 1 : 0);
        for (std::size_t i = 0; i < n; ++i) {
            const auto& q = points[i % points.size()];
            const Rechn::SkyPointResult sky = Rechn::SelenographicToSky(q.Latitude, q.Longitude, form_->geometry_);
            if (sky.Status != Rechn::MoonSkyStatus::Ok) {
                open = false;
                continue;
            }
            const QPointF w = toWidget(App::SkyToPixel(t, sky.Offset));
            if (open)
                path.lineTo(w);
            else
                path.moveTo(w);
            open = true;
        }
        painter.drawPath(path);
    }

    void drawOverlays(QPainter& painter)
    {
        painter.setRenderHint(QPainter::Antialiasing);
        // The marks and the measurements are shown always.
        painter.setPen(QPen(QColor(255, 200, 0), 1.5));
        // Marks and rows are stored in picture pixels, so they are drawn before the check on
        // transform_ and stay visible without a calibration.
        for (const App::NamedMark& m : form_->marks_) {
            const QPointF w = toWidget(m.Pixel);
            painter.drawEllipse(w, 5, 5);
            painter.drawText(w + QPointF(7, -7), QString::fromStdString(m.Name));
        }
        painter.setPen(QPen(QColor(0, 255, 120), 1.5));
        for (const App::PhotoShadowRow& r : form_->rows_)
            painter.drawLine(toWidget(r.Peak), toWidget(r.Tip));
        if (form_->peak_)
            painter.drawEllipse(toWidget(*form_->peak_), 4, 4);
        // Grid, terminator, names and the expected shadow all project selenographic positions and
        // so need a calibration.
        if (!form_->transform_)
            return;
        const Rechn::MoonSkyGeometry& g = form_->geometry_;
        if (form_->CheckBox2->isChecked()) {
            painter.setPen(QPen(QColor(90, 140, 255, 160), 1));
            // Latitude circles every 10° from -80 to 80, each sampled every 2° of longitude.
            for (int lat = -80; lat <= 80; lat += 10) {
                std::vector<Rechn::SelenographicPoint> line;
                for (int lon = -180; lon <= 180; lon += 2)
                    line.push_back({double(lat), double(lon)});
                polyline(painter, line, false);
            }
            // Meridians stop at 170, because 180 is the same line as -180.
            for (int lon = -180; lon < 180; lon += 10) {
                std::vector<Rechn::SelenographicPoint> line;
                for (int lat = -90; lat <= 90; lat += 2)
                    line.push_back({double(lat), double(lon)});
                polyline(painter, line, false);
            }
        }
        if (form_->CheckBox3->isChecked()) {
            painter.setPen(QPen(QColor(255, 80, 80), 1.5));
            // The first argument is the altitude. The solid curve is the terminator at altitude 0,
            // and the dashed one uses the upper-limb altitude.
            polyline(painter, Rechn::TerminatorCurve(0, g.SubsolarLatitude, g.SubsolarLongitude, 360), true);
            painter.setPen(QPen(QColor(255, 80, 80), 1, Qt::DashLine));
            polyline(painter,
                     Rechn::TerminatorCurve(Rechn::TerminatorUpperLimbAltitude, g.SubsolarLatitude,
                                            g.SubsolarLongitude, 360),
                     true);
        }
        if (form_->CheckBox1->isChecked()) {
            const QRectF view = rect();
            for (const TForm12::NamedPlace& n : form_->names_) {
                // Satellite craters ("Archimedes C") only from 200 % on: below
                // they would hide the picture.
                if (!n.catalogue && zoom_ < 2.0 && n.name.size() > 2 && n.name[n.name.size() - 2] == QLatin1Char(' ') &&
                    n.name.back().isUpper())
                    continue;
                const Rechn::SkyPointResult sky = Rechn::SelenographicToSky(n.latitude, n.longitude, g);
                if (sky.Status != Rechn::MoonSkyStatus::Ok)
                    continue;
                const QPointF w = toWidget(App::SkyToPixel(*form_->transform_, sky.Offset));
                // Names outside the visible widget area are skipped before drawing.
                if (!view.contains(w))
                    continue;
                // Catalogue formations are drawn pale yellow and IAU-only names blue-grey.
                painter.setPen(n.catalogue ? QColor(255, 255, 160) : QColor(170, 200, 230));
                painter.drawPoint(w);
                painter.drawText(w + QPointF(3, -3), n.name);
            }
        }
        if (form_->CheckBox4->isChecked()) {
            const auto& selection = form_->app_.Observation.Selection();
            if (selection) {
                // The formation selected in the main window's observation is looked up by name.
                // Its expected shadow is drawn only when the catalogue gives it a height.
                const TForm12::NamedPlace* place = form_->findName(QString::fromStdString(DataFiles::Cp1252ToUtf8(selection->Name)));
                if (place && place->height) {
                    const Rechn::SkyShadowTipResult tip =
                        Rechn::SkyShadowTip(*place->height, place->latitude, place->longitude, g);
                    if (tip.Status == Rechn::SkyShadowStatus::Ok) {
                        painter.setPen(QPen(QColor(255, 0, 255), 1.5, Qt::DashLine));
                        const QPointF a = toWidget(App::SkyToPixel(*form_->transform_, tip.Peak));
                        const QPointF b = toWidget(App::SkyToPixel(*form_->transform_, tip.Tip));
                        painter.drawLine(a, b);
                        painter.drawEllipse(b, 4, 4);
                    }
                }
            }
        }
    }

    TForm12* form_;
    double zoom_ = 1.0;
    QPointF offset_;
    QPointF pressed_, last_;
    bool dragging_ = false;
};

TForm12::TForm12(AppState& app, TForm1* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMaximizeButtonHint),
      app_(app), mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Fotomessung"));
    // The size is not fixed: the window has a maximize button, but the controls keep their fixed
    // geometries.
    resize(1100, 760);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto label = [this](const char* name, const QString& text, QRect geometry) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        return l;
    };
    Button1 = new QPushButton(QStringLiteral("Bild ö&ffnen..."), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(8, 8, 110, 26);
    Label1 = label("Label1", QStringLiteral("Kein Bild geöffnet."), QRect(126, 12, 360, 18));
    label("LabelZeit", QStringLiteral("Zeit (UTC):"), QRect(494, 12, 70, 18));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(564, 9, 150, 24);
    Edit1->setPlaceholderText(QStringLiteral("JJJJ-MM-TT hh:mm:ss"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(720, 9, 150, 24);
    ComboBox1->addItems({QStringLiteral("Kamerauhr in UTC"), QStringLiteral("Kamerauhr in MEZ"),
                         QStringLiteral("Kamerauhr in MESZ")});
    Label2 = label("Label2", QString(), QRect(876, 12, 216, 18));

    label("LabelSchwarz", QStringLiteral("Schwarzpunkt"), QRect(8, 42, 80, 18));
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(90, 42, 140, 20);
    TrackBar1->setRange(0, 1000);
    label("LabelWeiss", QStringLiteral("Weißpunkt"), QRect(240, 42, 70, 18));
    TrackBar2 = new QSlider(Qt::Horizontal, this);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setGeometry(310, 42, 140, 20);
    TrackBar2->setRange(0, 1000);
    // Both sliders run 0…1000, read as fractions of the sample range. The white point starts at
    // the top, so the first stretch shows the full range.
    TrackBar2->setValue(1000);
    label("LabelGamma", QStringLiteral("Gamma"), QRect(460, 42, 50, 18));
    SpinEdit1 = new QDoubleSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(510, 40, 70, 24);
    SpinEdit1->setRange(0.2, 5.0);
    SpinEdit1->setSingleStep(0.1);
    SpinEdit1->setValue(1.0);
    // The German locale shows and accepts the gamma with a decimal comma.
    SpinEdit1->setLocale(QLocale(QLocale::German, QLocale::Germany));

    CheckBox1 = new QCheckBox(QStringLiteral("Namen"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("Gitter 10°"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("Terminator"), this);
    CheckBox4 = new QCheckBox(QStringLiteral("Erwartetes Schattenende"), this);
    int x = 600;
    int i = 1;
    // The boxes are laid out left to right from x = 600: 100 pixels each, 180 for the last. All
    // start checked, and any toggle only repaints.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) {
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i++));
        box->setChecked(true);
        box->setGeometry(x, 42, box == CheckBox4 ? 180 : 100, 20);
        x += box == CheckBox4 ? 180 : 100;
        connect(box, &QCheckBox::toggled, this, [this] { Image1->update(); });
    }

    Image1 = new PhotoCanvas(this);
    Image1->setGeometry(8, 70, 760, 640);

    RadioButton1 = new QRadioButton(QStringLiteral("&Kalibrieren: Formation anklicken"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(780, 72, 310, 20);
    RadioButton1->setChecked(true);
    label("LabelName", QStringLiteral("&Name der Formation:"), QRect(800, 96, 140, 18));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setGeometry(800, 116, 180, 24);
    findChild<QLabel*>(QStringLiteral("LabelName"))->setBuddy(Edit2);
    Button2 = new QPushButton(QStringLiteral("&Kalibrieren"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(986, 114, 104, 26);
    Button5 = new QPushButton(QStringLiteral("Marken löschen"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setGeometry(986, 144, 104, 26);
    Label3 = label("Label3", QString(), QRect(800, 146, 180, 120));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setGeometry(800, 146, 180, 130);
    RadioButton2 = new QRadioButton(QStringLiteral("&Messen: Gipfel, dann Schattenende"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(780, 282, 310, 20);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(780, 306, 312, 300);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Formation"), QStringLiteral("Sonne"), QStringLiteral("Schatten"),
                                QStringLiteral("Höhe"), QStringLiteral("Karte"), QStringLiteral("Abw.")});
    const int widths[] = {80, 46, 56, 50, 42, 38};
    for (int column = 0; column < 6; ++column)
        ListView1->setColumnWidth(column, widths[column]);
    Label4 = label("Label4", QString(), QRect(780, 610, 312, 18));
    Button3 = new QPushButton(QStringLiteral("Zeile &entfernen"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(780, 632, 150, 26);
    Button4 = new QPushButton(QStringLiteral("Ins &Messprotokoll"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setGeometry(940, 632, 152, 26);
    StatusBar1 = label("StatusBar1", QString(), QRect(8, 716, 1084, 20));
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);

    connect(Button1, &QPushButton::clicked, this, &TForm12::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm12::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm12::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm12::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm12::Button5Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm12::StretchChange);
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm12::StretchChange);
    connect(SpinEdit1, &QDoubleSpinBox::valueChanged, this, &TForm12::StretchChange);
    // editingFinished fires on Enter or when the field loses focus. A zone change reruns the same
    // time handling.
    connect(Edit1, &QLineEdit::editingFinished, this, &TForm12::TimeChange);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm12::TimeChange);
}

// Every guarded handler reports its errors through the application's message boxes.
void TForm12::guard(const std::function<void()>& handler) { GuardHandler(*app_.Boxes, this, handler); }

void TForm12::FormCreate()
{
    guard([this] {
        // Names are read only on the first opening and kept for later ones.
        if (names_.empty())
            loadNames();
        Image1->setFocus();
    });
}

void TForm12::loadNames()
{
    names_.clear();
    QStringList all; // the completer's names, in order
    QSet<QString> named;
    for (const DataFiles::FormationRecord& r : DataFiles::ReadAllFormations(app_.Folder)) {
        NamedPlace p;
        p.name = QString::fromStdString(DataFiles::Cp1252ToUtf8(r.Name));
        try {
            // A record whose coordinates are not numbers is skipped entirely. It gets no completer
            // entry and is never found by findName or nearest.
            p.latitude = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(r.SelenographicLatitude));
            p.longitude = Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(r.SelenographicLongitude));
        } catch (const Rechn::RuntimeError&) {
            continue; // a record without coordinates cannot be found on a picture
        }
        const std::string height = DataFiles::Cp1252ToUtf8(r.HeightText);
        // A height is taken only as a whole number of fewer than 7 characters. "1200" gives 1200,
        // while text with other characters leaves the height empty.
        if (!height.empty() && Rechn::IsWholeNumberText(height) && height.size() < 7)
            p.height = Rechn::TextToInteger(height);
        p.catalogue = true;
        all << p.name;
        named.insert(p.name);
        names_.push_back(p);
    }
    try {
        DataFiles::ForEachIauName(app_.Folder, [&](const DataFiles::IauName& n) {
            NamedPlace p;
            p.name = QString::fromStdString(DataFiles::Cp1252ToUtf8(n.Name));
            p.latitude = n.Latitude;
            p.longitude = n.Longitude;
            // An IAU name already in the catalogue is skipped, so the catalogue entry, with its
            // height, wins. The check is exact and case-sensitive.
            if (!named.contains(p.name)) {
                all << p.name;
                named.insert(p.name);
                names_.push_back(p);
            }
            return true;
        });
    } catch (const Rechn::RuntimeError&) {
        // without iaunames.dat the catalogue's names alone
    }
    // The completer matches any part of a name, regardless of case, in the order catalogue first
    // and then IAU.
    auto* completer = new QCompleter(all, Edit2);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    Edit2->setCompleter(completer);
}

const TForm12::NamedPlace* TForm12::findName(const QString& name) const
{
    // This is a linear, case-insensitive search on the trimmed name. The first hit wins, so a
    // catalogue entry comes before an IAU one.
    for (const NamedPlace& p : names_)
        if (p.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const TForm12::NamedPlace* TForm12::nearest(double latitude, double longitude) const
{
    const NamedPlace* best = nullptr;
    // -2 lies below any cosine, so the first place is always taken. The result is null only when
    // names_ is empty.
    double bestCos = -2;
    const double b = latitude * Rechn::Deg;
    for (const NamedPlace& p : names_) {
        // This is the cosine of the great-circle angle between the two points. The largest cosine
        // is the nearest place, and an identical point gives 1.
        const double c = std::sin(b) * std::sin(p.latitude * Rechn::Deg) +
                         std::cos(b) * std::cos(p.latitude * Rechn::Deg) *
                             std::cos((longitude - p.longitude) * Rechn::Deg);
        if (c > bestCos) {
            bestCos = c;
            best = &p;
        }
    }
    return best;
}

bool TForm12::OpenPicture(const QString& file)
{
    // This becomes true only at the end of a complete load. On any refusal the old picture and all
    // its state stay.
    bool opened = false;
    guard([&] {
        const QString name = QFileInfo(file).fileName();
        const QString suffix = QFileInfo(file).suffix().toLower();
        std::vector<float> samples;
        int w = 0, h = 0;
        float lo = 0, hi = 1;
        std::optional<DataFiles::PictureTime> instant;
        QString source;
        // FITS is chosen by the file suffix. Its time comes from DATE-OBS, and its samples and
        // range come straight from the reader.
        if (suffix == QLatin1String("fits") || suffix == QLatin1String("fit") || suffix == QLatin1String("fts")) {
            DataFiles::FitsReadResult r = DataFiles::ReadFitsPicture(file.toStdString());
            if (r.Status != DataFiles::PictureStatus::Ok) {
                app_.Boxes->message(this, ApplicationTitle,
                                    QString::fromStdString(DataFiles::PictureMessage(r.Status, name.toStdString())),
                                    Dialogs::Icon::Exclamation);
                return;
            }
            w = r.Picture.Width;
            h = r.Picture.Height;
            lo = r.Picture.Minimum;
            hi = r.Picture.Maximum;
            samples = std::move(r.Picture.Samples);
            instant = r.Instant;
            source = instant ? QStringLiteral("Zeit aus DATE-OBS") : QStringLiteral("Zeit eingeben");
        } else {
            QImageReader reader(file);
            // The size comes from the file header before decoding, so the memory checks run before
            // any pixels are allocated.
            const QSize size = reader.size();
            const double pixels = double(size.width()) * size.height();
            const std::uint64_t available = DataFiles::AvailableMemoryBytes();
            if (!reader.canRead() || size.isEmpty()) {
                app_.Boxes->message(this, ApplicationTitle,
                                    QString::fromStdString(DataFiles::PictureMessage(
                                        DataFiles::PictureStatus::Unreadable, name.toStdString())),
                                    Dialogs::Icon::Exclamation);
                return;
            }
            // A picture needs its samples, a 16-bit copy and the shown copy.
            if (pixels > 400e6 || (pixels > LargePicture && available && pixels * 10 > double(available) * 0.8)) {
                app_.Boxes->message(this, ApplicationTitle,
                                    QString::fromStdString(DataFiles::PictureMessage(
                                        pixels > 400e6 ? DataFiles::PictureStatus::TooLarge
                                                       : DataFiles::PictureStatus::OutOfMemory,
                                        name.toStdString())),
                                    Dialogs::Icon::Exclamation);
                return;
            }
            // This sets Qt's process-wide allocation limit to 4096 megabytes, so large pictures
            // that passed the checks above can be decoded.
            QImageReader::setAllocationLimit(4096);
            QImage image = reader.read();
            if (image.isNull()) {
                app_.Boxes->message(this, ApplicationTitle,
                                    QString::fromStdString(DataFiles::PictureMessage(
                                        DataFiles::PictureStatus::Truncated, name.toStdString())),
                                    Dialogs::Icon::Exclamation);
                return;
            }
            // Every format, colour included, is brought to one 16-bit grey channel before copying
            // into the float samples.
            image = image.convertToFormat(QImage::Format_Grayscale16);
            w = image.width();
            h = image.height();
            samples.resize(std::size_t(w) * std::size_t(h));
            // The range starts inverted, so the first sample sets both ends.
            lo = 65535;
            hi = 0;
            for (int y = 0; y < h; ++y) {
                const auto* line = reinterpret_cast<const quint16*>(image.constScanLine(y));
                for (int x = 0; x < w; ++x) {
                    const float v = line[x];
                    samples[std::size_t(y) * std::size_t(w) + std::size_t(x)] = v;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            }
            instant = DataFiles::ReadExifTime(file.toStdString());
            source = instant ? QStringLiteral("Zeit aus EXIF") : QStringLiteral("Zeit eingeben");
        }
        file_ = file;
        samples_ = std::move(samples);
        width_ = w;
        height_ = h;
        minimum_ = lo;
        // A flat picture (lo = hi = 100) gets maximum 101, so the stretch's scale never divides by
        // zero.
        maximum_ = hi > lo ? hi : lo + 1;
        // A new picture drops the old marks, rows, pending peak and calibration, because they were
        // in the old picture's pixels.
        marks_.clear();
        rows_.clear();
        peak_.reset();
        transform_.reset();
        instant_ = instant;
        Label1->setText(QStringLiteral("%1 (%2 × %3)").arg(name).arg(w).arg(h));
        Label2->setText(source);
        // The blocker keeps the zone change below from triggering TimeChange while the state is
        // only half restored.
        const QSignalBlocker block(ComboBox1);
        if (const auto sidecar = App::LoadSidecar(file.toStdString(), app_.Folder)) {
            // The stored time is UTC (see saveSidecar), so the zone is set to UTC, and the stored
            // marks come back with it.
            instant_ = sidecar->Time;
            ComboBox1->setCurrentIndex(0);
            marks_ = sidecar->Marks;
            Label2->setText(QStringLiteral("Kalibrierung geladen"));
        }
        Edit1->setText(instant_ ? TimeText(*instant_) : QString());
        // The order matters. The stretch builds shown_, fit sizes the view, and updateGeometry
        // sets geometry_ from the time before the stored marks are calibrated against it.
        StretchChange();
        Image1->fit();
        updateGeometry();
        if (marks_.size() >= 2)
            showCalibration(App::CalibratePhoto(marks_, geometry_));
        showRows();
        opened = true;
    });
    return opened;
}

void TForm12::Button1Click()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Bild öffnen"), QString(),
        QStringLiteral("Mondbilder (*.fits *.fit *.fts *.png *.jpg *.jpeg *.tif *.tiff);;Alle Dateien (*)"));
    if (!file.isEmpty())
        OpenPicture(file);
}

void TForm12::StretchChange()
{
    guard([this] {
        if (samples_.empty())
            return;
        // The white point is kept at least 0.001 above the black point, so the division below
        // stays finite.
        const double black = TrackBar1->value() / 1000.0, white = std::max(TrackBar2->value() / 1000.0, black + 0.001);
        const double gamma = SpinEdit1->value();
        unsigned char lut[4096];
        // The 4096-entry table maps a normalised sample through the black and white points and
        // then the gamma. With black 0, white 1 and gamma 2, entry 1024 gives about 0.25, whose
        // square root 0.5 becomes 128.
        for (int i = 0; i < 4096; ++i) {
            const double v = std::clamp((i / 4095.0 - black) / (white - black), 0.0, 1.0);
            lut[i] = static_cast<unsigned char>(std::lround(std::pow(v, 1.0 / gamma) * 255));
        }
        shown_ = QImage(width_, height_, QImage::Format_Grayscale8);
        // Samples are scaled so that minimum_ maps to 0 and maximum_ to 4095. Values are clamped,
        // so none index past the table.
        const float scale = 4095.0f / (maximum_ - minimum_);
        for (int y = 0; y < height_; ++y) {
            unsigned char* line = shown_.scanLine(y);
            const float* in = samples_.data() + std::size_t(y) * std::size_t(width_);
            for (int x = 0; x < width_; ++x)
                line[x] = lut[std::clamp(static_cast<int>((in[x] - minimum_) * scale), 0, 4095)];
        }
        Image1->update();
    });
}

void TForm12::updateGeometry()
{
    // Without a time the previous geometry_ stays.
    if (!instant_)
        return;
    const Rechn::ObservationContext& place = app_.Observation.Context();
    // The zone index doubles as the hour offset, so 21:00 in MESZ (index 2) becomes 19:00 UTC.
    const double zone = ComboBox1->currentIndex(); // 0 UTC, 1 MEZ, 2 MESZ (only for EXIF times)
    geometry_ = Rechn::MoonSkyGeometryAt(place.Latitude, place.Longitude,
                                         App::PhotoModifiedJulianDate(*instant_) - zone / 24.0);
}

void TForm12::TimeChange()
{
    guard([this] {
        // A space between date and time is replaced by 'T' before parsing, so the shown
        // "JJJJ-MM-TT hh:mm:ss" form is accepted.
        const auto t = DataFiles::ParseIsoTime(Edit1->text().trimmed().replace(QLatin1Char(' '), QLatin1Char('T')).toStdString());
        if (!t) {
            // Empty text is ignored without a message and keeps the previous time.
            if (!Edit1->text().trimmed().isEmpty())
                app_.Boxes->message(this, ApplicationTitle,
                                    QStringLiteral("Die Zeit als JJJJ-MM-TT hh:mm:ss (UTC) eingeben."),
                                    Dialogs::Icon::Exclamation);
            return;
        }
        instant_ = t;
        updateGeometry();
        // A new time moves the Moon, so existing marks are recalibrated. The sidecar is only
        // written by Button2Click.
        if (marks_.size() >= 2)
            showCalibration(App::CalibratePhoto(marks_, geometry_));
        Image1->update();
    });
}

void TForm12::PictureClick(const App::PixelPoint& pixel)
{
    guard([&] {
        if (samples_.empty())
            return;
        // Calibration mode. The typed name must match a known place. The mark keeps its pixel and
        // its selenographic coordinates, and the field is cleared for the next name.
        if (RadioButton1->isChecked()) {
            const NamedPlace* place = findName(Edit2->text());
            if (!place) {
                app_.Boxes->message(this, ApplicationTitle,
                                    QStringLiteral("Zuerst den Namen der Formation eingeben, dann sie im Bild anklicken."),
                                    Dialogs::Icon::Information);
                return;
            }
            marks_.push_back({place->name.toStdString(), pixel, place->latitude, place->longitude});
            Edit2->clear();
            Label3->setText(QStringLiteral("%1 Formationen markiert.").arg(marks_.size()));
            Image1->update();
            return;
        }
        if (!transform_) {
            app_.Boxes->message(this, ApplicationTitle, QStringLiteral("Das Bild ist noch nicht kalibriert."),
                                Dialogs::Icon::Information);
            return;
        }
        // The first click only stores the peak. The second click, taken as the shadow tip,
        // completes the measurement.
        if (!peak_) {
            peak_ = pixel;
            Image1->update();
            return;
        }
        const App::PixelPoint peak = *peak_;
        // The peak is reset before measuring, so after a failed measurement the next click starts
        // a new pair.
        peak_.reset();
        const Rechn::SelenographicResult at =
            Rechn::SkyToSelenographic(App::PixelToSky(*transform_, peak).North, App::PixelToSky(*transform_, peak).East,
                                      geometry_);
        // The place nearest the peak supplies the formation name and its catalogue height for the
        // row's comparison columns. Off the Moon there is none.
        const NamedPlace* place = at.Status == Rechn::MoonSkyStatus::Ok ? nearest(at.Latitude, at.Longitude) : nullptr;
        const App::PhotoShadowOutcome m =
            App::MeasurePhotoShadow(*transform_, geometry_, peak, pixel, place ? place->name.toStdString() : std::string(),
                                    place ? place->height : std::nullopt);
        if (!m.Row) {
            app_.Boxes->message(this, ApplicationTitle, QString::fromStdString(m.Message), Dialogs::Icon::Exclamation);
            Image1->update();
            return;
        }
        rows_.push_back(*m.Row);
        showRows();
    });
}

void TForm12::PictureHover(const App::PixelPoint& pixel)
{
    // This handler is not guarded, so it runs on every mouse move. Without a calibration only the
    // picture pixel is shown.
    if (!transform_ || samples_.empty()) {
        StatusBar1->setText(QStringLiteral("Pixel %1; %2").arg(Decimal(pixel.X, 1), Decimal(pixel.Y, 1)));
        return;
    }
    const Rechn::SkyOffset sky = App::PixelToSky(*transform_, pixel);
    const Rechn::SelenographicResult at = Rechn::SkyToSelenographic(sky.North, sky.East, geometry_);
    if (at.Status != Rechn::MoonSkyStatus::Ok) {
        StatusBar1->setText(QStringLiteral("Pixel %1; %2 · nicht auf dem Mond").arg(Decimal(pixel.X, 1), Decimal(pixel.Y, 1)));
        return;
    }
    const NamedPlace* place = nearest(at.Latitude, at.Longitude);
    StatusBar1->setText(
        QStringLiteral("β %1°  λ %2°  Sonnenhöhe %3°  nächste Formation: %4")
            .arg(Decimal(at.Latitude, 2), Decimal(at.Longitude, 2),
                 Decimal(Rechn::SunAltitudeOverPosition(geometry_.SubsolarLatitude, geometry_.SubsolarLongitude,
                                                        at.Latitude, at.Longitude),
                         1),
                 place ? place->name : QStringLiteral("–")));
}

void TForm12::showCalibration(const App::PhotoCalibrationOutcome& outcome)
{
    // A non-empty message means the calibration failed. transform_ is dropped, which stops
    // measuring and the projected overlays.
    if (!outcome.Message.empty()) {
        transform_.reset();
        Label3->setText(QString::fromStdString(outcome.Message));
        Image1->update();
        return;
    }
    transform_ = outcome.Result.Transform;
    QString text = QStringLiteral("%1″/Pixel, Drehung %2°, %3\n")
                       .arg(Decimal(transform_->Scale, 4), Decimal(transform_->Rotation, 1),
                            transform_->Mirrored ? QStringLiteral("gespiegelt") : QStringLiteral("nicht gespiegelt"));
    // The residuals are indexed in the order of marks_, one line per mark.
    for (std::size_t i = 0; i < marks_.size(); ++i)
        text += QStringLiteral("%1: %2 px = %3″\n")
                    .arg(QString::fromStdString(marks_[i].Name), Decimal(outcome.Result.ResidualPixels[i], 2),
                         Decimal(outcome.Result.ResidualArcseconds[i], 2));
    if (!outcome.Warning.empty())
        text += QString::fromStdString(outcome.Warning);
    Label3->setText(text);
    Image1->update();
}

// Requires instant_, which Button2Click checks before calling it.
void TForm12::saveSidecar()
{
    App::PhotoSidecar s;
    s.Time = *instant_;
    const Rechn::ObservationContext& place = app_.Observation.Context();
    s.Latitude = place.Latitude;
    s.Longitude = place.Longitude;
    s.Marks = marks_;
    // The camera clock's zone is folded into the stored UTC time.
    const double mjd = App::PhotoModifiedJulianDate(*instant_) - ComboBox1->currentIndex() / 24.0;
    // The camera zone is removed and the time rounded to a whole minute index (MJD × 1440). The
    // seconds are then taken over from the entered time.
    const Rechn::ObservationContext utc = Rechn::ContextAtMinute(place, std::llround(mjd * 1440));
    s.Time = {utc.Year, utc.Month, utc.Day, utc.Hour, utc.Minute, std::fmod(instant_->Second, 60.0)};
    App::SaveSidecar(file_.toStdString(), app_.Folder, s);
}

void TForm12::Button2Click()
{
    guard([this] {
        if (!instant_) {
            app_.Boxes->message(this, ApplicationTitle, QStringLiteral("Zuerst die Aufnahmezeit (UTC) eingeben."),
                                Dialogs::Icon::Information);
            return;
        }
        // The geometry is recomputed here, so a changed observation place in the main window is
        // used.
        updateGeometry();
        const App::PhotoCalibrationOutcome outcome = App::CalibratePhoto(marks_, geometry_);
        showCalibration(outcome);
        // Only a successful calibration is saved beside the picture. The mode then switches to
        // measuring, so the next clicks set peak and tip.
        if (outcome.Message.empty()) {
            saveSidecar();
            RadioButton2->setChecked(true);
        }
    });
}

// Rows are kept, since they are stored in picture pixels and stay valid without a calibration.
void TForm12::Button5Click()
{
    marks_.clear();
    transform_.reset();
    Label3->clear();
    Image1->update();
}

void TForm12::showRows()
{
    // The list is rebuilt from rows_, so list row i is rows_[i], which Button3Click relies on.
    ListView1->clear();
    std::vector<double> heights;
    for (const App::PhotoShadowRow& r : rows_) {
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(0, QString::fromStdString(r.Formation));
        item->setText(1, Decimal(r.SunAltitude, 1) + QStringLiteral("°"));
        item->setText(2, Decimal(r.ShadowLengthKm, 1) + QStringLiteral(" km"));
        item->setText(3, Decimal(r.Height, 0) + QStringLiteral(" m"));
        item->setText(4, r.CatalogueHeight ? Decimal(*r.CatalogueHeight, 0) : QString());
        item->setText(5, r.Deviation ? Decimal(*r.Deviation, 0) : QString());
        heights.push_back(r.Height);
    }
    const App::SeriesSummary s = App::SummariseSeries(heights);
    // The mean and standard error are shown only from two measurements on.
    Label4->setText(s.Count >= 2 ? QStringLiteral("Mittel %1 m ± %2 m (%3 Messungen)")
                                       .arg(Decimal(s.Mean, 0), Decimal(s.StandardError, 0))
                                       .arg(s.Count)
                                 : QString());
    Image1->update();
}

void TForm12::Button3Click()
{
    const int row = ListView1->indexOfTopLevelItem(ListView1->currentItem());
    if (row < 0 || row >= int(rows_.size()))
        return;
    rows_.erase(rows_.begin() + row);
    showRows();
}

void TForm12::Button4Click()
{
    guard([this] {
        // A calibration exists only after a time was set, so instant_ holds a value once
        // transform_ does. The scale is logged with the rows.
        if (rows_.empty() || !transform_)
            return;
        const DataFiles::MeasurementLogResult r =
            App::LogPhotoRows(app_.Folder, app_.Observation.Context(), *instant_,
                              QFileInfo(file_).fileName().toStdString(), transform_->Scale, rows_);
        // A notice from the log replaces the count message.
        app_.Boxes->message(this, ApplicationTitle,
                            r.Notice.empty() ? QStringLiteral("%1 Messungen in %2 eingetragen.")
                                                   .arg(rows_.size())
                                                   .arg(QString::fromStdString(r.FileName))
                                             : QString::fromStdString(r.Notice),
                            Dialogs::Icon::Information);
    });
}

void TForm12::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys pan 40 widget pixels, and +/- zoom about the canvas centre. The canvas does not
    // handle keys itself, so they reach this window.
    const double step = 40;
    switch (event->key()) {
    case Qt::Key_Plus:
        Image1->setZoom(Image1->zoom() * 1.25, Image1->rect().center());
        return;
    case Qt::Key_Minus:
        Image1->setZoom(Image1->zoom() * 0.8, Image1->rect().center());
        return;
    case Qt::Key_Left:
        Image1->pan(-step, 0);
        return;
    case Qt::Key_Right:
        Image1->pan(step, 0);
        return;
    case Qt::Key_Up:
        Image1->pan(0, -step);
        return;
    case Qt::Key_Down:
        Image1->pan(0, step);
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TForm12::closeEvent(QCloseEvent* event)
{
    // The close is accepted. The owner is re-enabled here because the window manager's close
    // button also ends up in this handler.
    event->accept();
    HideAndEnableOwner(*this, mainWindow_);
}
