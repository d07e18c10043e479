// The nine tool-button pictures, 32 x 32 with a transparent background, in
// one flat style: dark outlines, plain fills, a few accent colours.
//
//   place       "Beobachtungsort auswählen": a map pin on a globe
//   time        "Datum und Uhrzeit festlegen": a calendar with a clock
//   new         "Neues Objekt definieren": a dotted frame round a crater, plus
//   visibility  "Sichtverhältnisse einschätzen": an eye under the crescent Moon
//   physical    "Physische Ephemeriden": the Moon with libration arrows
//   position    "Mondposition": the Moon in a crosshair
//   help        "Hilfe": a question mark
//   about       "About": an "i"
//   exit        "Programm beenden": an arrow leaving through a door
#pragma once

#include <QImage>

namespace AssetTools {

inline constexpr int ToolPictureSize = 32;

QImage MakeToolPlace();
QImage MakeToolTime();
QImage MakeToolNew();
QImage MakeToolVisibility();
QImage MakeToolPhysical();
QImage MakeToolPosition();
QImage MakeToolHelp();
QImage MakeToolAbout();
QImage MakeToolExit();

} // namespace AssetTools
