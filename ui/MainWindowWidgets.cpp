/*
 * Small widgets for the main window. MapPicture shows a map image and draws dotted inverted
 * rectangles into its own copy of that image. ListEdit is a line edit that emits nothing on focus
 * loss and passes Return on. MarkerPicture shows a pixmap and turns a left press and release
 * inside it into clicked. Both pictures pass mouse movement on as signals, and WidenPopupToNames
 * widens a combo box's drop-down to its longest name.
 */
#include "ui/MainWindowWidgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

MapPicture::MapPicture(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    // paintEvent fills every pixel itself, so no background needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapPicture::setPicture(const QImage& picture)
{
    // RGB32 lets invertStrip read each scan line as QRgb values.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

// XOR with brushColor_: inverting the same strip twice restores the pixels, so drawing the same
// rectangle again erases it.
void MapPicture::invertStrip(int left, int top, int width, int height)
{
    // Only the part inside the picture; the dots lie where column + row is even.
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(left + width, picture_.width());
    // The clipped range may be empty, for instance a strip wholly outside the picture; the loops
    // then do nothing.
    const int y1 = std::min(top + height, picture_.height());
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = x0; x < x1; ++x)
            if (((x + y) & 1) == 0)
                line[x] ^= brushColor_;
    }
}

void MapPicture::drawFocusRect(QPoint a, QPoint b)
{
    if (picture_.isNull())
        return;
    const int left = std::min(a.x(), b.x());
    const int right = std::max(a.x(), b.x());
    const int top = std::min(a.y(), b.y());
    const int bottom = std::max(a.y(), b.y());
    // The rectangle covers columns left to right − 1; a = (10, 5), b = (14, 8) gives columns 10 to
    // 13 and rows 5 to 7.
    const int width = right - left;
    const int height = bottom - top;
    if (width <= 0 || height <= 0)
        return;
    invertStrip(left, top, width, 1);
    invertStrip(left, bottom - 1, width, 1);
    // The sides fill only the rows between the top and bottom lines; with the example above that
    // is row 6 alone.
    if (height > 2) {
        invertStrip(left, top + 1, 1, height - 2);
        invertStrip(right - 1, top + 1, 1, height - 2);
    }
    update();
}

void MapPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!picture_.isNull())
        painter.drawImage(0, 0, picture_);
}

void MapPicture::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event);
}

void ListEdit::focusOutEvent(QFocusEvent* event)
{
    const QSignalBlocker blocker(this); // no editingFinished for the list to act on
    QLineEdit::focusOutEvent(event);
}

void ListEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Ignored, so Return and Enter go on to the parent widget instead of the line edit.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

MarkerPicture::MarkerPicture(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void MarkerPicture::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void MarkerPicture::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void MarkerPicture::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event);
}

void MarkerPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    emit mousePressed(event);
}

void MarkerPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press on this widget and a left release still inside its rectangle;
    // dragging out before release gives none.
    const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        leftPressed_ = false;
    emit mouseReleased(event);
    if (click)
        emit clicked();
}

void WidenPopupToNames(QComboBox& combo)
{
    QAbstractItemView* list = combo.view();
    // Names are shown whole, since the list is widened to fit the longest one.
    list->setTextElideMode(Qt::ElideNone);
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i)));
    // The item's margins, the frame and the scroll bar beside the names.
    const int extra = 4 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 2 * list->frameWidth() +
                      list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 12;
    // Never narrower than the combo box itself; for example, a 120-pixel combo with names needing
    // 90 keeps 120.
    list->setMinimumWidth(std::max(combo.width(), widest + extra));
}
