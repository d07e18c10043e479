/*
 * Builds the fixed-size About window: the logo, the title, credit lines in the window font and a
 * short description in a monospaced font, plus an OK button. Credit lines are shrunk pixel by
 * pixel until they end 8 pixels short of the right edge. FormCreate centres the window over the
 * main window and sets the observation time from the clock; OK hides the window through
 * HideAndEnableOwner, and any other request to close it is refused.
 */
#include "ui/Unit2.h"

#include "ui/ChildWindow.h"
#include "ui/GermanClock.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <tuple>
#include <utility>


namespace {

constexpr int ClientWidth = 240;
constexpr int ClientHeight = 310;
// The credit lines end at least this far from the right edge of the box.
constexpr int CreditRightMargin = 8;

} // namespace

// Plain-text format keeps a credit string from ever being read as rich text; the colour goes into
// the palette's WindowText role, and the label is sized to its text.
QLabel* AddFixedLabel(QWidget* parent, const char* name, int left, int top, const QString& text,
                      const QFont& font, const QColor& color)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setText(text);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// The gap after wordBefore runs over the blanks that follow it; for "ab  cd" with wordBefore "ab",
// gapEnd goes from 2 to 4, so blanks is 2.
QLabel* AddSymbolInGap(QWidget* parent, const char* name, QLabel& caption, const QString& wordBefore,
                       const QString& symbol, int top, const QFont& font)
{
    constexpr int Clearance = 3; // pixels between the symbol and each word
    const QString text = caption.text();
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
    // Checking blanks > 0 avoids dividing by zero when no blank follows the word.
    if (blanks > 0 && gapRight - gapLeft < ink.width() + 2 * Clearance) {
        QFont wider = caption.font();
        // The shortfall is spread over the blanks, rounding up: a 6-pixel gap and a 5-pixel symbol
        // need 5 + 6 = 11, so with 2 blanks the word spacing is (5 + 2 - 1) / 2 = 3, and the gap
        // grows by 6 to 12.
        wider.setWordSpacing((ink.width() + 2 * Clearance - (gapRight - gapLeft) + blanks - 1) / blanks);
        caption.setFont(wider);
        caption.adjustSize();
        std::tie(gapLeft, gapRight) = gapOf(wider);
    }
    // The symbol's ink, not its advance, is centred in the gap; subtracting ink.left lines up the
    // visible glyph rather than its origin.
    const int left = caption.x() + gapLeft + (gapRight - gapLeft - ink.width()) / 2 - ink.left();
    return AddFixedLabel(parent, name, left, top, symbol, font);
}

void FitLabelText(QLabel& label, const QFont& baseFont, int rightEdge, int smallestPixelSize)
{
    QFont font = baseFont;
    // QFontInfo gives the pixel size actually used even when the font was given in points, so the
    // loop can step down one pixel at a time.
    int pixelSize = QFontInfo(font).pixelSize();
    // The size drops until the text ends at or left of rightEdge, or smallestPixelSize is reached,
    // in which case the text may still overrun.
    while (label.x() + QFontMetrics(font).horizontalAdvance(label.text()) > rightEdge
           && pixelSize > smallestPixelSize) {
        --pixelSize;
        font.setPixelSize(pixelSize);
    }
    label.setFont(font);
    label.adjustSize();
}

TForm2::TForm2(AppState& app, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), app_(app),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(ClientWidth, ClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 8, 220, 90);
    Image1->setPixmap(QPixmap(QStringLiteral(":/logo.png")));

    const QFont plain = font();
    QFont title = plain;
    title.setPointSize(14);
    title.setBold(true);
    QFont typewriter(QStringLiteral("Liberation Mono"));
    typewriter.setPointSize(8);

    Label1 = AddFixedLabel(this, "Label1", 16, 104, QStringLiteral("Vorla-Nusk               2.1"), title);
    Label2 = AddFixedLabel(this, "Label2", 16, 136, QStringLiteral("Programm und Rechenkern:"), plain);
    Label3 = AddFixedLabel(this, "Label3", 96, 152, QStringLiteral("Vorla-Nusk-Team"), plain);
    Label4 = AddFixedLabel(this, "Label4", 16, 176,
                      QStringLiteral("Mondkarte: USGS Astrogeology / Clementine (gemeinfrei)"), plain);
    Label9 = AddFixedLabel(this, "Label9", 16, 188,
                      QStringLiteral("Namen: IAU/USGS Gazetteer of Planetary Nomenclature (gemeinfrei)"), plain);
    Label5 = AddFixedLabel(this, "Label5", 16, 200, QStringLiteral("Ortskoordinaten: GeoNames (CC BY 4.0)"), plain);
    Label6 = AddFixedLabel(this, "Label6", 15, 224, QStringLiteral("Programm zur Berechnung der"), typewriter);
    Label7 = AddFixedLabel(this, "Label7", 16, 236, QStringLiteral("Mond-Ephemeriden und der Höhe"), typewriter);
    Label8 = AddFixedLabel(this, "Label8", 16, 248, QStringLiteral("von Mondformationen"), typewriter);
    // Only the five credit lines are fitted; the title and the monospaced description keep their
    // fonts.
    fitCreditFont();

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(64, 272, 112, 25);
    Button1->setToolTip(QStringLiteral("Zurück zum Programm"));
    Button1->setStatusTip(Button1->toolTip());
    Button1->setAutoDefault(true); // Return presses the focused button
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::fitCreditFont()
{
    for (QLabel* credit : {Label2, Label3, Label4, Label9, Label5})
        FitLabelText(*credit, font(), ClientWidth - CreditRightMargin);
}

void TForm2::FormCreate()
{
    CentreOverOwner(*this, mainWindow_);
    // Opening the window also sets the shared observation time to the clock's current reading.
    app_.Observation.SetTimeToClock(GermanClockReading());
}

void TForm2::Button1Click()
{
    // OK hides the window and enables the main window again.
    HideAndEnableOwner(*this, mainWindow_);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // Button1Click hides the window; a request to close it (Alt+F4 and the
    // like) is refused.
    event->ignore();
}
