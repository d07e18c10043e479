/*
 * Places plain-text labels at fixed pixel positions. AddFixedLabel creates one and sizes it;
 * AddSymbolInGap builds on it to centre a symbol label in a run of blanks inside a caption,
 * widening the caption's word spacing if needed. FitLabelText shrinks a label's font a pixel at a
 * time until it fits.
 */
#include "ui/Labels.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include <tuple>
#include <utility>

QLabel* AddFixedLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                      const QFont& font, std::optional<Colours::Role> colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so that no markup-like text is interpreted as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // Captions keep the window's text colour, which a dark scheme makes light.
    if (colour)
        Colours::Paint(*label, *colour);
    label->setText(text);
    label->move(left, top);
    // Sized only after font and text are set, so the size matches what is shown.
    label->adjustSize();
    return label;
}

QLabel* AddSymbolInGap(QWidget* parent, const char* name, QLabel& caption, const QString& wordBefore,
                       const QString& symbol, int top, const QFont& font)
{
    constexpr int Clearance = 3; // pixels between the symbol and each word
    const QString text = caption.text();
    // The caption's text must begin with wordBefore: the gap starts right after it and runs over
    // the following blanks.
    qsizetype gapEnd = wordBefore.size();
    while (gapEnd < text.size() && text.at(gapEnd) == QLatin1Char(' '))
        ++gapEnd;
    const auto blanks = static_cast<int>(gapEnd - wordBefore.size());
    const QRect ink = QFontMetrics(font).boundingRect(symbol);
    const auto gapOf = [&](const QFont& captionFont) {
        const QFontMetrics metrics(captionFont);
        return std::pair{metrics.horizontalAdvance(wordBefore), metrics.horizontalAdvance(text.left(gapEnd))};
    };
    // Where the blanks are narrower than the symbol, they are widened (the
    // caption's word spacing), so that the symbol never touches the words.
    auto [gapLeft, gapRight] = gapOf(caption.font());
    if (blanks > 0 && gapRight - gapLeft < ink.width() + 2 * Clearance) {
        QFont wider = caption.font();
        // Rounded-up extra pixels per blank: ink 10 and clearance 3 need 16; a gap of 8 over 2
        // blanks gives (16 − 8 + 1) / 2 = 4, so the gap grows to 16.
        wider.setWordSpacing((ink.width() + 2 * Clearance - (gapRight - gapLeft) + blanks - 1) / blanks);
        caption.setFont(wider);
        caption.adjustSize();
        std::tie(gapLeft, gapRight) = gapOf(wider);
    }
    // Centres the symbol's ink, not its advance: ink.left() is the ink's offset from the drawing
    // origin, so it is subtracted.
    const int left = caption.x() + gapLeft + (gapRight - gapLeft - ink.width()) / 2 - ink.left();
    return AddFixedLabel(parent, name, left, top, symbol, font);
}

void FitLabelText(QLabel& label, const QFont& baseFont, int rightEdge, int smallestPixelSize)
{
    QFont font = baseFont;
    // QFontInfo gives the real pixel size even when baseFont was set in points.
    int pixelSize = QFontInfo(font).pixelSize();
    // It stops at smallestPixelSize even if the text still reaches past rightEdge.
    while (label.x() + QFontMetrics(font).horizontalAdvance(label.text()) > rightEdge
           && pixelSize > smallestPixelSize) {
        --pixelSize;
        font.setPixelSize(pixelSize);
    }
    label.setFont(font);
    label.adjustSize();
}
