// vorla_make_catalogues <source folder> <target folder>
//
// Writes the delivered data files objects.dat, places.dat and vorla.ini
// into <target folder> from <source folder>/formations.tsv and places.tsv,
// and the IAU names file iaunames.dat from iau-moon-features.tsv.
#include "tools/assets/CatalogueFiles.h"
#include "tools/assets/IauNameTable.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <target folder>\n", argv[0]);
        return 2;
    }
    try {
        AssetTools::WriteDeliveredCatalogues(argv[1], argv[2]);
        AssetTools::WriteIauNames(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
