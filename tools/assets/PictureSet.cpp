/*
 * Keeps the fixed list of delivered pictures, each with a file name, a function that makes its
 * image from the Moon texture, and a flag for the Qt resource file. WriteDeliveredPictures loads
 * the texture once, runs every maker and saves the results as PNG in the target folder. It then
 * writes assets.qrc from ResourceFileText, which walks the same list, so one entry in the list
 * controls both the file and its resource line.
 */
#include "tools/assets/PictureSet.h"

#include "tools/assets/Branding.h"
#include "tools/assets/Markers.h"
#include "tools/assets/MoonDisc.h"
#include "tools/assets/ToolPictures.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <stdexcept>

namespace AssetTools {

namespace {

// Adapts a maker that takes no arguments to the common signature; the texture is ignored.
std::function<QImage(const QImage&)> WithoutTexture(QImage (*make)())
{
    return [make](const QImage&) { return make(); };
}

} // namespace

const std::vector<DeliveredPicture>& DeliveredPictures()
{
    // Built on the first call and shared afterwards. Entries without a third value keep
    // InResourceFile true; MakeInstallerBackground, RenderMoonMap and MakeLogo are passed directly
    // and so receive the texture. Each icon lambda fixes one edge length; only the 64 and 32 pixel
    // icons go into the resource file.
    static const std::vector<DeliveredPicture> pictures = {
        {QStringLiteral("installer_background.png"), MakeInstallerBackground, false},
        {QStringLiteral("moon_map.png"), RenderMoonMap},
        {QStringLiteral("cursor1.png"), WithoutTexture(MakeCursor1)},
        {QStringLiteral("cursor2.png"), WithoutTexture(MakeCursor2)},
        {QStringLiteral("cursor3.png"), WithoutTexture(MakeCursor3)},
        {QStringLiteral("tool_place.png"), WithoutTexture(MakeToolPlace)},
        {QStringLiteral("tool_time.png"), WithoutTexture(MakeToolTime)},
        {QStringLiteral("tool_new.png"), WithoutTexture(MakeToolNew)},
        {QStringLiteral("tool_visibility.png"), WithoutTexture(MakeToolVisibility)},
        {QStringLiteral("tool_physical.png"), WithoutTexture(MakeToolPhysical)},
        {QStringLiteral("tool_position.png"), WithoutTexture(MakeToolPosition)},
        {QStringLiteral("tool_help.png"), WithoutTexture(MakeToolHelp)},
        {QStringLiteral("tool_about.png"), WithoutTexture(MakeToolAbout)},
        {QStringLiteral("tool_exit.png"), WithoutTexture(MakeToolExit)},
        {QStringLiteral("vorla_icon.png"), [](const QImage& t) { return MakeWindowIcon(t, 64); }},
        {QStringLiteral("vorla_icon_32.png"), [](const QImage& t) { return MakeWindowIcon(t, 32); }},
        // the menu entry's icon in the sizes of the desktop's icon theme (the package)
        {QStringLiteral("vorla_icon_16.png"), [](const QImage& t) { return MakeWindowIcon(t, 16); }, false},
        {QStringLiteral("vorla_icon_48.png"), [](const QImage& t) { return MakeWindowIcon(t, 48); }, false},
        {QStringLiteral("vorla_icon_128.png"), [](const QImage& t) { return MakeWindowIcon(t, 128); }, false},
        {QStringLiteral("vorla_icon_256.png"), [](const QImage& t) { return MakeWindowIcon(t, 256); }, false},
        {QStringLiteral("logo.png"), MakeLogo},
    };
    return pictures;
}

QString ResourceFileText()
{
    QString text = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n");
    for (const DeliveredPicture& picture : DeliveredPictures())
        if (picture.InResourceFile)
            text += QStringLiteral("  <file alias=\"%1\">%1</file>\n").arg(picture.FileName);
    text += QStringLiteral("</qresource>\n</RCC>\n");
    return text;
}

void WriteDeliveredPictures(const QString& sourceFolder, const QString& targetFolder)
{
    const QString texturePath = QDir(sourceFolder).filePath(QStringLiteral("moon_texture.png"));
    // When this fails, nothing has been written yet.
    const QImage texture(texturePath);
    if (texture.isNull())
        throw std::runtime_error("cannot read " + texturePath.toStdString());

    const QDir target(targetFolder);
    for (const DeliveredPicture& picture : DeliveredPictures()) {
        const QString path = target.filePath(picture.FileName);
        QImageWriter writer(path, "png");
        // A failing picture stops the run; pictures written before it stay on disk and assets.qrc
        // is not written.
        if (!writer.write(picture.Make(texture)))
            throw std::runtime_error("cannot write " + path.toStdString() + ": "
                                     + writer.errorString().toStdString());
    }

    const QString qrcPath = target.filePath(QStringLiteral("assets.qrc"));
    QFile qrc(qrcPath);
    // Truncate replaces an older resource file; flush makes a failed buffered write show up here
    // rather than when QFile closes.
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || qrc.write(ResourceFileText().toUtf8()) < 0 || !qrc.flush())
        throw std::runtime_error("cannot write " + qrcPath.toStdString());
}

} // namespace AssetTools
