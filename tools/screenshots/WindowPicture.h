// WindowPicture: pictures of the program's windows for the user manual.
//
// A window's client area comes from QWidget::grab(); without a window manager
// (offscreen platform, Xvfb) there is no title bar, so a plain one with the
// window's icon and caption is drawn above it, and a thin frame around all,
// so that the reader sees which window it is.
//
//   SaveWindowPicture(form, outputFolder, "zeit");   // -> <folder>/zeit.png
//
// Failures throw std::runtime_error with an English message.
#pragma once

#include <QImage>
#include <QString>

#include <stdexcept>

class QWidget;

namespace Screenshots {

// Lets the windows finish their layout and painting.
void Settle();

// The window with a drawn title bar and frame.
QImage FramedPicture(QWidget& window);

// Writes FramedPicture(window) as <folder>/<name>.png.
void SaveWindowPicture(QWidget& window, const QString& folder, const QString& name);

// Throws std::runtime_error(what) unless condition holds.
void Require(bool condition, const QString& what);

} // namespace Screenshots
