// The look of every window: the look the installer shares (ClassicLook: the
// classic 8-point sans dialog font, German standard buttons).
// Also registers the compiled-in pictures (":/moon_map.png" ...).
// Called by the program and by every window test before a window is built.
#pragma once

class QApplication;

void ApplyApplicationStyle(QApplication& app);

class QColor;
class QPalette;

// The colour of values (the blue labels), Colours::Role::Value: pure blue
// on a light window colour; on a dark one a lighter blue, mixed towards
// white until its contrast against the window colour is at least 4.5 : 1.
QColor ValueBlue(const QPalette& palette);

// The contrast ratio of two colours, 1 to 21 (relative luminance as for
// sRGB: (L1 + 0.05) / (L2 + 0.05) with L1 the lighter).
double ContrastRatio(const QColor& a, const QColor& b);
