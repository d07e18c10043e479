#include "EphemCommand.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunEphem(args, std::filesystem::current_path(), std::cout, std::cerr);
}
