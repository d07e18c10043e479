/*
 * Prepares the shared look before any window is built: registers the compiled-in pictures, applies
 * the classic look, and passes the colour helpers through to Colours.
 */
#include "ui/AppStyle.h"

#include "platform/ClassicLook.h"
#include "ui/Colours.h"

#include <QApplication>
#include <QColor>
#include <QPalette>


// The pictures compiled into the window library (assets/assets.qrc).
static void RegisterPictures()
{
    Q_INIT_RESOURCE(assets);
}

void ApplyApplicationStyle(QApplication& app)
{
    // Pictures come first, so that the look and every later window can already load ":/" paths.
    RegisterPictures();
    ApplyClassicLook(app);
}

double ContrastRatio(const QColor& a, const QColor& b) { return Colours::ContrastRatio(a, b); }

QColor ValueBlue(const QPalette& palette) { return Colours::Of(Colours::Role::Value, palette); }
