// Night mode and the colours of the texts, on every window of the program.
//
//   Tinted            a pixel's luminance (Rec. 709) into red, no green or
//                     blue, alpha kept
//   night mode        every window, opened as the user opens it, has no
//                     pixel whose green or blue exceeds 10 % of its red
//                     (measured on the window's rendering); the choice is
//                     remembered in the user's configuration, never in
//                     vorla.ini, and switching it off gives the day colours
//                     back
//   dark palette      every text of every window (labels, buttons, entries)
//                     has a contrast of at least 4.5 : 1 against the colour
//                     it stands on
//
// The program runs on the fixture's data folder (the catalogue of the main
// window's tests, the delivered IAU names for the search), 7 March 2004,
// 9:05 MEZ in Aachen, Kopernikus chosen.
#include "ui/AppStyle.h"
#include "ui/Colours.h"
#include "ui/NightMode.h"
#include "tests/ui/ProgramFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include <functional>

using namespace ProgramFixture;

namespace {

// Pixels whose green or blue exceeds a tenth of their red.
int NotRed(const QImage& image, QPoint* first)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 0.1 * c.red() || c.blue() > 0.1 * c.red()) {
                if (count++ == 0)
                    *first = {x, y};
            }
        }
    return count;
}

// A dark colour scheme as a desktop gives it.
QPalette DarkScheme()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 63));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(38, 79, 120));
    p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    p.setColor(QPalette::ToolTipBase, QColor(45, 45, 48));
    p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
    return p;
}

// The colour a widget's text stands on: its own background where it fills
// it (entries, buttons), else that of the nearest parent that fills it.
QColor Background(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w))
        return w->palette().color(QPalette::Base);
    if (qobject_cast<const QAbstractButton*>(w))
        return w->palette().color(QPalette::Button);
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return w->palette().color(QPalette::Window);
}

QColor Foreground(const QWidget* w)
{
    const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (qobject_cast<const QLineEdit*>(w))
        return w->palette().color(group, QPalette::Text);
    if (qobject_cast<const QAbstractButton*>(w))
        return w->palette().color(group, QPalette::ButtonText);
    return w->palette().color(group, w->foregroundRole());
}

QString TextOf(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    return {};
}

} // namespace

class TestNightMode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyApplicationStyle(*qApp); }

    void aPictureKeepsItsLuminanceInRed_data()
    {
        QTest::addColumn<QColor>("in");
        QTest::addColumn<QColor>("out");
        // Rec. 709: 0.2126 R + 0.7152 G + 0.0722 B, rounded.
        QTest::newRow("white") << QColor(255, 255, 255) << QColor(255, 0, 0);
        QTest::newRow("black") << QColor(0, 0, 0) << QColor(0, 0, 0);
        QTest::newRow("green") << QColor(0, 255, 0) << QColor(182, 0, 0);
        QTest::newRow("blue") << QColor(0, 0, 255) << QColor(18, 0, 0);
        QTest::newRow("red") << QColor(255, 0, 0) << QColor(54, 0, 0);
        QTest::newRow("grey, half transparent") << QColor(100, 100, 100, 128) << QColor(100, 0, 0, 128);
    }

    void aPictureKeepsItsLuminanceInRed()
    {
        QFETCH(QColor, in);
        QFETCH(QColor, out);
        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.setPixelColor(0, 0, in);
        picture.setPixelColor(1, 0, in);
        const QImage tinted = NightMode::Tinted(picture);
        QCOMPARE(tinted.pixelColor(1, 0), out);
    }

    void everyWindowIsRedOnBlackAtNight()
    {
        QSettings settings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla"));
        settings.remove(QStringLiteral("Anzeige/Nachtmodus"));
        Program p;
        const QByteArray settingsFile = ReadFile(p.path("vorla.ini"));
        const QImage dayMap = p.main().grab().toImage();
        NightMode::SetEnabled(true);
        for (const Window& w : p.windows()) {
            QWidget* window = w.Open();
            QVERIFY2(window && window->isVisible(), w.Name);
            QPoint at;
            const QImage image = window->grab().toImage();
            if (!qEnvironmentVariableIsEmpty("VORLA_NIGHT_PICTURES"))
                image.save(qEnvironmentVariable("VORLA_NIGHT_PICTURES") + QLatin1Char('/') + QString::fromUtf8(w.Name) + QStringLiteral(".png"));
            const int wrong = NotRed(image, &at);
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1: %2 pixels not red, first at %3,%4: %5")
                                                .arg(QString::fromUtf8(w.Name)).arg(wrong).arg(at.x()).arg(at.y())
                                                .arg(image.pixelColor(at).name())));
            p.close(window);
        }
        // Remembered for the user, never in the program's settings file.
        QCOMPARE(QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla")).value(QStringLiteral("Anzeige/Nachtmodus")).toBool(), true);
        QCOMPARE(ReadFile(p.path("vorla.ini")), settingsFile);

        // Off again: the day's colours, no tint left on any window.
        NightMode::SetEnabled(false);
        QPoint at;
        QVERIFY(NotRed(p.main().grab().toImage(), &at) > dayMap.width() * dayMap.height() / 2);
        QCOMPARE(p.main().palette().color(QPalette::Window), dayMap.pixelColor(1, 30));
        for (const QWidget* widget : QApplication::allWidgets())
            QVERIFY(!qobject_cast<NightMode::RedTint*>(widget->graphicsEffect()));
        QCOMPARE(QSettings(QStringLiteral("Vorla-Nusk"), QStringLiteral("vorla")).value(QStringLiteral("Anzeige/Nachtmodus")).toBool(), false);
    }

    void everyTextReadsOnADarkScheme()
    {
        const QPalette day = QApplication::palette();
        QApplication::setPalette(DarkScheme());
        Colours::RepaintAll();
        Program p;
        QStringList unreadable;
        for (const Window& w : p.windows()) {
            QWidget* window = w.Open();
            QVERIFY2(window && window->isVisible(), w.Name);
            window->grab(); // laid out and polished as on the screen
            for (const QWidget* child : window->findChildren<QWidget*>()) {
                // Disabled controls need not read (they take no input).
                if (!child->isVisibleTo(window) || !child->isEnabled() || TextOf(child).trimmed().isEmpty())
                    continue;
                const double ratio = Colours::ContrastRatio(Foreground(child), Background(child));
                if (ratio < Colours::ReadableContrast)
                    unreadable << QStringLiteral("%1/%2 \"%3\": %4 on %5, %6 : 1")
                                      .arg(QString::fromUtf8(w.Name), child->objectName(), TextOf(child).left(30),
                                           Foreground(child).name(), Background(child).name())
                                      .arg(ratio, 0, 'f', 1);
            }
            p.close(window);
        }
        QApplication::setPalette(day);
        Colours::RepaintAll();
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestNightMode)

#include "test_night_mode.moc"
