// vorla_make_pictures <source folder> <target folder>
//
// Renders the delivered pictures (Moon map, markers, tool-button pictures,
// window icon, About box logo, installer background) from
// <source folder>/moon_texture.png into <target folder>, with assets.qrc.
// Run with QT_QPA_PLATFORM=offscreen (the texts need the font database).
#include "tools/assets/PictureSet.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <target folder>\n", argv[0]);
        return 2;
    }
    try {
        AssetTools::WriteDeliveredPictures(QString::fromLocal8Bit(argv[1]),
                                           QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
