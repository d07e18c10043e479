/*
 * Switches the whole application between its normal look and a night look. Switching on puts a
 * grey-on-black palette on the windows and a red-on-black one on menus and tooltips, and gives the
 * direct, non-window children of every top-level window a RedTint effect unless they already carry
 * an effect. SetEnabled saves the day palettes before replacing them, so that switching off can
 * restore them. While the mode is on, an application-wide event filter tints windows as they are
 * shown. Current holds the flag, the saved palettes and that filter for the whole process.
 */
#include "ui/NightMode.h"

#include "ui/Colours.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QSettings>
#include <QToolTip>
#include <QWidget>

#include <optional>

namespace NightMode {

namespace {

constexpr const char* SettingKey = "Anzeige/Nachtmodus";

// A fresh QSettings on each call; TelescopeMenu.cpp opens the same organisation and application,
// so both files share one store.
QSettings UserSettings() { return QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla")); }

// Grey on black: the tint turns grey into red of the same brightness.
QPalette WindowPalette()
{
    QPalette p;
    const auto grey = [](int v) { return QColor(v, v, v); };
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Disabled text gets 80 instead of 160, so that it still looks dimmer after the tint,
        // which keeps only luminance.
        const bool off = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, grey(0));
        p.setColor(group, QPalette::WindowText, grey(off ? 80 : 160));
        p.setColor(group, QPalette::Base, grey(12));
        p.setColor(group, QPalette::AlternateBase, grey(20));
        p.setColor(group, QPalette::Text, grey(off ? 80 : 160));
        p.setColor(group, QPalette::Button, grey(24));
        p.setColor(group, QPalette::ButtonText, grey(off ? 80 : 160));
        p.setColor(group, QPalette::BrightText, grey(200));
        p.setColor(group, QPalette::Light, grey(60));
        p.setColor(group, QPalette::Midlight, grey(40));
        p.setColor(group, QPalette::Mid, grey(30));
        p.setColor(group, QPalette::Dark, grey(16));
        p.setColor(group, QPalette::Shadow, grey(0));
        p.setColor(group, QPalette::Highlight, grey(70));
        p.setColor(group, QPalette::HighlightedText, grey(200));
        p.setColor(group, QPalette::ToolTipBase, grey(0));
        p.setColor(group, QPalette::ToolTipText, grey(160));
        p.setColor(group, QPalette::PlaceholderText, grey(90));
        p.setColor(group, QPalette::Link, grey(190));
        p.setColor(group, QPalette::LinkVisited, grey(150));
    }
    return p;
}

// Red on black for what the tint cannot reach (menus, tooltips).
QPalette RedPalette()
{
    // Keeps only each colour's red component, so grey 160 becomes (160, 0, 0); since the greys
    // have equal channels, the red equals the grey value.
    QPalette p = WindowPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            const QColor c = p.color(group, r);
            p.setColor(group, r, QColor(c.red(), 0, 0));
        }
    return p;
}

// Lets TintWindow remove only its own effect and leave any other effect a child carries.
bool IsTint(const QGraphicsEffect* effect) { return qobject_cast<const RedTint*>(effect) != nullptr; }

void TintWindow(QWidget& window, bool on)
{
    // An effect on a child also draws that child's own children, so direct children are enough;
    // child windows are skipped here because they are tinted as windows of their own.
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        if (on && !child->graphicsEffect())
            child->setGraphicsEffect(new RedTint(child));
        else if (!on && IsTint(child->graphicsEffect()))
            child->setGraphicsEffect(nullptr);
    }
}

// Tints each window as it is shown while the mode is on.
class ShowWatcher : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Returns false so that the Show event still reaches its widget; a child that already has
        // an effect gets no second one, so showing a window again adds nothing.
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->isWindow())
                TintWindow(*widget, true);
        }
        return false;
    }
};

struct State {
    bool On = false;
    // Filled when the mode goes on; because SetEnabled returns early when the flag is unchanged,
    // switching off never runs before switching on has filled these.
    std::optional<QPalette> DayPalette;
    std::optional<QPalette> DayMenuPalette;
    ShowWatcher Watcher;
};

State& Current()
{
    static State state;
    return state;
}

} // namespace

QImage Tinted(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Rec. 709 weights scaled by 10000, plus 5000 to round; pure green (0, 255, 0) gives
            // (1823760 + 5000) / 10000 = 182, and white gives 255, so the value stays within
            // 0..255.
            const int luminance = (2126 * qRed(p) + 7152 * qGreen(p) + 722 * qBlue(p) + 5000) / 10000;
            line[x] = qRgba(luminance, 0, 0, qAlpha(p));
        }
    }
    return image;
}

void RedTint::draw(QPainter* painter)
{
    QPoint offset;
    // The pixmap comes in device coordinates with its offset; the transform is reset so that the
    // offset counts as device pixels, and then restored for the painter's later use.
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    const QTransform transform = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, Tinted(source.toImage()));
    painter->setWorldTransform(transform);
}

bool Enabled() { return Current().On; }

void SetEnabled(bool enabled)
{
    State& s = Current();
    // Written before the early return, so a call with the current state still stores the choice.
    UserSettings().setValue(QString::fromLatin1(SettingKey), enabled);
    if (enabled == s.On)
        return;
    s.On = enabled;
    if (enabled) {
        s.DayPalette = QApplication::palette();
        s.DayMenuPalette = QApplication::palette("QMenu");
        QApplication::setPalette(WindowPalette());
        QApplication::setPalette(RedPalette(), "QMenu");
        QToolTip::setPalette(RedPalette());
        qApp->installEventFilter(&s.Watcher);
    } else {
        qApp->removeEventFilter(&s.Watcher);
        QApplication::setPalette(*s.DayPalette);
        QApplication::setPalette(*s.DayMenuPalette, "QMenu");
        QToolTip::setPalette(*s.DayPalette);
    }
    // Qt tells the widgets of a palette change only while the event loop
    // runs; before it (at start-up) they are told here.
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &changed);
    // Reaches every top-level window, hidden ones included.
    for (QWidget* window : QApplication::topLevelWidgets())
        TintWindow(*window, enabled);
    Colours::RepaintAll();
}

void ApplyRemembered()
{
    // A missing key counts as false; only switching on is needed here, since the mode starts off.
    if (UserSettings().value(QString::fromLatin1(SettingKey), false).toBool())
        SetEnabled(true);
}

} // namespace NightMode
