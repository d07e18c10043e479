#include "tools/ephem/EphemCommand.h"
#include "data/TextFile.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A working directory deleted meanwhile gives ".": reading the catalogue
    // then fails with "Datei nicht gefunden" and status 1.
    return RunEphem(args, DataFiles::WorkingFolder(), std::cout, std::cerr);
}
