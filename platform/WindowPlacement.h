// WindowPlacement: where the program's windows appear, and who owns them.
//
// Positions are those of the outer window (frame included), as the window
// manager places it. Before a window is shown for the first time its frame
// is not known to Qt; FrameMargins then asks the window manager for the
// frame it will give the window (_NET_REQUEST_FRAME_EXTENTS), so that the
// first placement is already the final one and the window never jumps.
// Without a window manager (offscreen, bare X server) windows have no frame.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace WindowPlacement {

// Centred over the main window: left = main left + (main width - own width)
// / 2, top likewise, outer sizes, integer division truncating toward zero.
QPoint CentredOver(const QRect& mainFrame, const QSize& ownFrame);

// Centred in an area (a screen): left = area left + (area width - own
// width) / 2, top likewise, truncating toward zero.
QPoint CentredIn(const QRect& area, const QSize& ownFrame);

// topLeft moved so that a frame of ownFrame's size lies inside area (a
// screen's available part) wherever it fits; one larger than area keeps
// its top-left corner inside.
QPoint KeptInside(QPoint topLeft, const QSize& ownFrame, const QRect& area);

// Over a column of the main window: the left edge `column` pixels right of
// the main window's left edge, centred vertically over it, kept inside area.
QPoint OverColumn(const QRect& mainFrame, const QSize& ownFrame, int column, const QRect& area);

// Next to the main window, covering none of it where area has room: right
// of its frame, else left of it, else against area's left edge (over the
// main window's map, leaving its right-hand column with the info box and
// the height panel in view); the tops aligned; kept inside area.
QPoint NextTo(const QRect& mainFrame, const QSize& ownFrame, const QRect& area);

// The frame the window manager puts around window (zero without one).
QMargins FrameMargins(QWidget& window);

// The outer size of window: its size and its frame.
QSize OuterSize(QWidget& window);

// Moves window so that its frame's top-left corner is at frameTopLeft.
void MoveFrameTo(QWidget& window, QPoint frameTopLeft);

// Moves window centred over mainWindow's outer rectangle, but fully on the
// screen that holds mainWindow (its available area, in Qt's pixels, so at
// every display scale).
void CentreOver(QWidget& window, const QWidget& mainWindow);

// Moves window over mainWindow's column (OverColumn) or next to it
// (NextTo), on the screen that holds the main window.
void PlaceOverColumn(QWidget& window, const QWidget& mainWindow, int column);
void PlaceNextTo(QWidget& window, const QWidget& mainWindow);

// Once window is shown: moves it fully onto the screen that holds
// mainWindow if its frame reaches beyond (a window manager that did not
// tell the frame beforehand gives it only at the showing).
void KeepOnScreen(QWidget& window, const QWidget& mainWindow);

// Moves window centred on the screen that holds it (the primary screen
// before it is shown).
void CentreOnScreen(QWidget& window);

// Makes owner the window manager's owner (transient parent) of window: the
// window stays above its owner and is never hidden behind it. Call before
// the window is shown.
void SetOwner(QWidget& window, QWidget& owner);

} // namespace WindowPlacement
