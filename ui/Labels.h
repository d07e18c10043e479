// Labels: the fixed-position labels of the About box, the reports, the
// planner and the main window's boxes.
#pragma once

#include "ui/Colours.h"

#include <QColor>
#include <QString>

#include <optional>

class QFont;
class QLabel;
class QWidget;

// Sizes label to its text; while the text would reach past rightEdge (in
// the parent's pixels), its font shrinks by a pixel, down to smallestPixelSize.
// The label keeps its position. baseFont is the font the label starts from.
void FitLabelText(QLabel& label, const QFont& baseFont, int rightEdge, int smallestPixelSize = 7);

// A plain-text label named name at (left, top), sized to its text.
QLabel* AddFixedLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                      const QFont& font, std::optional<Colours::Role> colour = std::nullopt);

// A symbol (a Greek letter) set into the gap of a caption: caption's text
// holds a run of blanks after the word before; the symbol's label is centred
// horizontally in that run, at the given top. Blanks narrower than the
// symbol are widened (the caption's word spacing) so that it touches neither word.
QLabel* AddSymbolInGap(QWidget* parent, const char* name, QLabel& caption, const QString& wordBefore,
                       const QString& symbol, int top, const QFont& font);
