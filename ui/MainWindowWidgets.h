// The picture widgets of the main window: the Moon map and the markers.
//
// MapPicture (MoonImage) shows its own copy of the map. The rubber-band frame
// of the definition mode is drawn into that copy the way a dotted focus
// rectangle is drawn with exclusive-or: every second pixel of the frame's
// border is combined by exclusive-or with the brush colour, so drawing the
// same frame again restores the picture exactly. The frame from corner a to
// corner b covers columns min..max-1 and rows min..max-1 (right and bottom
// edges exclusive) and is drawn as four strips: the top row, the bottom row,
// and the left and right columns between them. Strips that fall on each other
// cancel, so a frame one pixel wide or high leaves the picture unchanged.
//
// ListEdit is the edit of the formation list. Leaving it or pressing Enter
// does not make the list pick the item that matches the text (the list's
// text changes only by typing and by choosing from the drop-down list).
//
// MarkerPicture (Cursor1, Cursor2, Cursor3) is a 22 x 22 picture with a
// transparent background. It takes the mouse over its whole rectangle, as the
// classic picture control did, and reports moves, presses, releases and
// clicks (left press and release inside) to the main window.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPoint>
#include <QWidget>


class QMouseEvent;

class MapPicture : public QWidget {
    Q_OBJECT
public:
    explicit MapPicture(QWidget* parent);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    // The colour combined with the frame's pixels (cyan, set at start-up).
    void setBrushColor(QRgb color) { brushColor_ = color & 0x00FFFFFFu; }
    QRgb brushColor() const { return brushColor_; }

    // Draws the dotted exclusive-or frame between two map points; drawing the
    // same frame twice removes it.
    void drawFocusRect(QPoint a, QPoint b);

signals:
    // Mouse moves in map pixels.
    void mouseMoved(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void invertStrip(int left, int top, int width, int height);

    QImage picture_;
    QRgb brushColor_ = 0x00FFFFFFu;
};

class ListEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ListEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class MarkerPicture : public QWidget {
    Q_OBJECT
public:
    explicit MarkerPicture(QWidget* parent);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

signals:
    // Positions relative to the marker's top-left corner.
    void mouseMoved(QMouseEvent* event);
    void mousePressed(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    // A left press and release inside the marker.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap picture_;
    bool leftPressed_ = false;
};

class QComboBox;

// Makes the drop-down list of combo at least as wide as its longest name,
// so that no name is shortened in the list.
void WidenPopupToNames(QComboBox& combo);
