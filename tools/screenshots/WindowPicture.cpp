/*
 * Grabs a window's client area and turns it into a manual picture: FramedPicture first calls
 * Settle so pending layout and painting run, then fills a dark frame, draws a blue gradient title
 * bar with the window's icon and shortened caption, and places the grabbed client below it.
 * SaveWindowPicture writes that image as a PNG and prints its path and size. Require turns any
 * failed step into a std::runtime_error.
 */
#include "tools/screenshots/WindowPicture.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace Screenshots {

namespace {

// Title bar height and frame width in pixels; a 400 x 300 client gives a 402 x 324 picture.
constexpr int TitleHeight = 22;
constexpr int Frame = 1;

} // namespace

void Settle()
{
    // Five fixed rounds of event processing; events posted during the last round stay pending.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void Require(bool condition, const QString& what)
{
    if (!condition)
        throw std::runtime_error(what.toStdString());
}

QImage FramedPicture(QWidget& window)
{
    Settle();
    const QPixmap client = window.grab();
    Require(!client.isNull(), QStringLiteral("window %1 cannot be grabbed").arg(window.objectName()));

    QImage picture(client.width() + 2 * Frame, client.height() + TitleHeight + 2 * Frame, QImage::Format_RGB32);
    picture.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&picture);
    const QRect bar(Frame, Frame, client.width(), TitleHeight);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0.0, QColor(0x1a, 0x3a, 0x6b));
    gradient.setColorAt(1.0, QColor(0x5a, 0x7f, 0xb0));
    painter.fillRect(bar, gradient);

    int textLeft = bar.left() + 6;
    const QIcon icon = window.windowIcon();
    if (!icon.isNull()) {
        painter.drawPixmap(bar.left() + 4, bar.top() + 3, icon.pixmap(16, 16));
        // The caption moves past the 16 px icon, which sits 4 px in, plus a 4 px gap: 4 + 16 + 4 =
        // 24.
        textLeft = bar.left() + 24;
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect textBox(textLeft, bar.top(), bar.right() - textLeft - 2, bar.height());
    // A narrow window shows its caption cut short, as a title bar does.
    const QString caption = painter.fontMetrics().elidedText(window.windowTitle(), Qt::ElideRight, textBox.width());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, caption);

    // The client goes below the bar and inside the frame, so the frame's grey shows only on the
    // border.
    painter.drawPixmap(Frame, Frame + TitleHeight, client);
    painter.end();
    return picture;
}

void SaveWindowPicture(QWidget& window, const QString& folder, const QString& name)
{
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    const QImage picture = FramedPicture(window);
    Require(picture.save(file, "PNG"), QStringLiteral("%1 cannot be written").arg(file));
    std::printf("%s (%d x %d)\n", qPrintable(file), picture.width(), picture.height());
}

} // namespace Screenshots
