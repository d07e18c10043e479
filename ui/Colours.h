// Colours: every colour of the windows' texts from one place.
//
// A text that is not in the window's text colour takes a role: values
// (the blue labels) and warnings (the dark red lines). Each role has its
// colour for a light window colour and is lightened, its hue kept, on a
// dark one until its contrast against the window colour is at least
// ReadableContrast, so that the texts stay readable with a dark colour
// scheme and in night mode. Captions keep the palette's own text colour.
//
// Paint(widget, role) colours a widget's text and remembers the role;
// RepaintAll() colours every remembered widget anew after the application
// palette changed (a dark scheme, night mode).
#pragma once

#include <QColor>

class QPalette;
class QWidget;

namespace Colours {

inline constexpr double ReadableContrast = 4.5;

enum class Role {
    Value,   // pure blue on a light window
    Warning, // dark red on a light window
};

QColor Of(Role role, const QPalette& palette);
void Paint(QWidget& widget, Role role);
void RepaintAll();

// Relative luminance of an sRGB colour, 0 to 1.
double Luminance(const QColor& colour);
// The contrast ratio of two colours, 1 to 21: (L1 + 0.05) / (L2 + 0.05)
// with L1 the lighter.
double ContrastRatio(const QColor& a, const QColor& b);
// True when the palette's window colour is dark (the texts are light).
bool IsDark(const QPalette& palette);

} // namespace Colours
