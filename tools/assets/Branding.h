// The product's own pictures: window icon, About box logo and the
// installer's background, each with a Moon rendered from the map texture.
#pragma once

#include <QImage>
#include <QRect>

namespace AssetTools {

// Where the installer's controls lie on its 401 x 401 window: the picture
// keeps these regions calm (an even, light panel behind them).
inline constexpr QRect InstallerFolderLabel{24, 192, 120, 20};
inline constexpr QRect InstallerFolderPanel{24, 224, 281, 21};
inline constexpr QRect InstallerBrowseButton{320, 224, 57, 21};
inline constexpr QRect InstallerShortcutCheck{40, 262, 240, 20};
inline constexpr QRect InstallerStatusLine{24, 368, 240, 16};
inline constexpr QRect InstallerStartButton{280, 352, 105, 33};
// The light panel that holds every control.
inline constexpr QRect InstallerControlPanel{10, 176, 381, 217};

// Installer background: 401 x 401, 24-bit colour (QImage::Format_RGB888).
// A night sky with the Moon and the product name above the control panel.
QImage MakeInstallerBackground(const QImage& texture);

// About box logo: 220 x 90 with transparent corners; "Vorla-Nusk" beside
// the Moon on a night-blue plate.
QImage MakeLogo(const QImage& texture);

// Window icon, square, of the given side (16 to 256): the Moon on a
// night-blue rounded square.
QImage MakeWindowIcon(const QImage& texture, int side);

} // namespace AssetTools
