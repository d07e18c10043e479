/*
 * Draws the night side and the terminator over the map as a mouse-transparent child widget.
 * refresh() turns the subsolar point for the observation context into a shading image and
 * terminator polylines, and paintEvent only paints what refresh() left. The context is held by
 * reference, so changes made elsewhere are picked up at the next refresh(). That happens when the
 * overlay is shown, or when the watched main window is enabled again or activated. A cache keyed
 * on the context's instant and place skips repeated work. The show choice is kept in the user's
 * QSettings store.
 */
#include "ui/TerminatorOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QSettings>

namespace {

const char* const SettingsKey = "Karte/TerminatorAnzeigen";

QSettings UserSettings() { return QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla")); }

// Only the date and time down to the minute and the two coordinates count, so a change to any
// other field of the context does not trigger a recompute.
bool SameInstantAndPlace(const Rechn::ObservationContext& a, const Rechn::ObservationContext& b)
{
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year && a.Hour == b.Hour && a.Minute == b.Minute &&
           a.Latitude == b.Latitude && a.Longitude == b.Longitude;
}

} // namespace

TerminatorOverlay::TerminatorOverlay(QWidget* map, QWidget* mainWindow, const Rechn::ObservationContext& context)
    : QWidget(map), context_(context)
{
    setObjectName(QStringLiteral("TerminatorOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, Planner::MapSize, Planner::MapSize);
    // Starts hidden; refresh() does nothing while hidden, so nothing is computed until
    // setOverlayShown(true).
    hide();
    if (mainWindow)
        mainWindow->installEventFilter(this);
}

// With no stored key the answer is false, which makes the overlay off by default.
bool TerminatorOverlay::StoredChoice() { return UserSettings().value(QLatin1String(SettingsKey), false).toBool(); }

void TerminatorOverlay::StoreChoice(bool shown)
{
    QSettings settings = UserSettings();
    settings.setValue(QLatin1String(SettingsKey), shown);
    // sync() writes the choice at once instead of waiting for the settings object to be destroyed.
    settings.sync();
}

void TerminatorOverlay::setOverlayShown(bool shown)
{
    setVisible(shown);
    if (shown) {
        raise();
        // refresh() is called after setVisible because it returns early while the widget is
        // hidden.
        refresh();
    }
}

void TerminatorOverlay::refresh()
{
    // computed_ covers the first call, when computedFor_ still holds a default context that could
    // match by chance.
    if (!isVisible() || (computed_ && SameInstantAndPlace(computedFor_, context_)))
        return;
    const Planner::SubsolarPoint subsolar = Planner::SubsolarPointAt(context_);
    const std::vector<std::uint8_t> mask = Planner::NightMask(subsolar);
    shade_ = QImage(Planner::MapSize, Planner::MapSize, QImage::Format_ARGB32_Premultiplied);
    shade_.fill(Qt::transparent);
    const QRgb half = qRgba(0, 0, 0, 128); // half brightness over the night side
    // The mask is row-major with MapSize bytes per row; any nonzero byte marks a night pixel. Row
    // 2, column 5 is index 2 * MapSize + 5.
    for (int row = 0; row < Planner::MapSize; ++row) {
        auto* line = reinterpret_cast<QRgb*>(shade_.scanLine(row));
        for (int column = 0; column < Planner::MapSize; ++column)
            if (mask[static_cast<std::size_t>(row) * Planner::MapSize + column])
                line[column] = half;
    }
    lines_.clear();
    for (const std::vector<Planner::MapPixel>& points : Planner::TerminatorLine(subsolar)) {
        // The +0.5 puts the line through pixel centres rather than pixel corners.
        QPolygonF polygon;
        for (const Planner::MapPixel& p : points)
            polygon << QPointF(p.Column + 0.5, p.Row + 0.5);
        lines_.push_back(polygon);
    }
    // Recorded only after the image and lines are complete, so the next refresh() with the same
    // time and place returns at once.
    computedFor_ = context_;
    computed_ = true;
    update();
}

void TerminatorOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, shade_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 200, 0), 1.2));
    for (const QPolygonF& line : lines_)
        painter.drawPolyline(line);
}

bool TerminatorOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // The main window is disabled while a dialog that changes time or place is open, so being
    // enabled again means the context may have changed.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::WindowActivate)
        refresh();
    return QWidget::eventFilter(watched, event);
}
