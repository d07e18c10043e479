// Every delivered picture, by file name, and the resource file that lists
// them for the programs.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace AssetTools {

struct DeliveredPicture {
    QString FileName;                          // in assets/, e.g. "moon_map.png"
    std::function<QImage(const QImage&)> Make; // from the Moon texture
    bool InResourceFile = true;                // false: used by the installer or the package only
};

// The delivered pictures in a fixed order.
const std::vector<DeliveredPicture>& DeliveredPictures();

// The Qt resource file listing the pictures of the main program (prefix "/",
// alias = file name): every picture but the installer's background, which
// the installer compiles in itself.
QString ResourceFileText();

// Renders every picture from sourceFolder/moon_texture.png into
// targetFolder and writes targetFolder/assets.qrc. Throws std::runtime_error
// when the texture cannot be read or a file cannot be written.
void WriteDeliveredPictures(const QString& sourceFolder, const QString& targetFolder);

} // namespace AssetTools
