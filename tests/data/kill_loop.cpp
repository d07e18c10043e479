// Kill loop: changes of the data files killed at random instants.
//
//   kill_loop FOLDER KILLS [MODE...]
//
// For each mode, KILLS times: the data file is set to a known old version, a
// child process starts the change, and the parent kills it (SIGKILL) after a
// random delay drawn from zero to a little more than the change takes (its
// duration is measured first). Afterwards the file must be the complete old
// or the complete new version; every tenth round the change is then run to
// its end, which must give the new version (a temporary file left by the
// killed change must not stand in the way). Prints a line per mode:
//   mode kills old new torn killed-mid-write recoveries
// and exits 1 when any file was torn or a recovery failed.
//
// Modes: append-formation-small, append-formation-large (a 30,000-character
// description line), append-place-large (a 30,000-character name),
// remove-formation-small, remove-formation-large, settings-rewrite.
#include "tests/common/FileBytes.h"
#include "data/Formations.h"
#include "data/Places.h"
#include "data/Settings.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace DataFiles;

namespace {

std::string Crlf(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string Formation(const std::string& name, const std::string& description, char kind)
{
    return Crlf({"10", "40", "20", "50", name, "9,7", "-20,1", "3800", description, "", "", std::string(1, kind)});
}

// The temporary files a change has left (<temporary>.<unique> beside the file).
std::vector<fs::path> Leftovers(const fs::path& folder, const std::string& temporary)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == temporary || name.rfind(temporary + ".", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

struct Mode {
    std::string File;
    std::string Temporary;
    std::string Old;
    std::string New;
    std::function<void(const fs::path&)> Change;
};

std::map<std::string, Mode> Modes()
{
    std::string delivered;
    for (int i = 0; i < 400; ++i)
        delivered += Formation("Krater " + std::to_string(i), "Ringwall mit Zentralberg", '1');
    const std::string large(30000, 'x');
    const std::string places = Crlf({"Bonn", "50,7741", "7,0878", "Wien", "48,2", "16,4"});

    std::map<std::string, Mode> modes;
    modes["append-formation-small"] = {"objects.dat", "objects2.dat", delivered,
                                       delivered + Formation("Neu", "klein", '2'), [](const fs::path& f) {
                                           AppendFormation(f, {10, 40, 20, 50, "Neu", "9,7", "-20,1", "3800",
                                                               {"klein", "", ""}, '2'});
                                       }};
    modes["append-formation-large"] = {"objects.dat", "objects2.dat", delivered,
                                       delivered + Formation("Neu", large, '2'), [large](const fs::path& f) {
                                           AppendFormation(f, {10, 40, 20, 50, "Neu", "9,7", "-20,1", "3800",
                                                               {large, "", ""}, '2'});
                                       }};
    modes["append-place-large"] = {"places.dat", "places2.dat", places, places + Crlf({large, "1", "2"}),
                                   [large](const fs::path& f) { AppendPlace(f, large, "1", "2"); }};
    const std::string mine = Formation("Eigenes", "weg damit", '2');
    modes["remove-formation-small"] = {"objects.dat", "objects2.dat", Formation("A", "", '1') + mine,
                                       Formation("A", "", '1'),
                                       [](const fs::path& f) { RemoveFormation(f, "Eigenes"); }};
    modes["remove-formation-large"] = {"objects.dat", "objects2.dat",
                                       delivered + Formation("Eigenes", large, '2') + delivered,
                                       delivered + delivered,
                                       [](const fs::path& f) { RemoveFormation(f, "Eigenes"); }};
    modes["settings-rewrite"] = {"vorla.ini", "vorla2.ini", Crlf({"Art", "Bonn", "50,7741", "7,0878", "frei"}),
                                 Crlf({"Art", large, "48,2", "16,4", "frei"}),
                                 [large](const fs::path& f) { WriteCurrentPlace(f, large, "48,2", "16,4"); }};
    return modes;
}

using TestFiles::ReadFileBytes;
using TestFiles::WriteFileBytes;

// Runs the change in a child; kills it after `delay` unless it is negative.
// Returns true when the child finished on its own without an error.
bool RunChild(const Mode& mode, const fs::path& folder, std::chrono::microseconds delay)
{
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0) {
        try {
            mode.Change(folder);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "change failed: %s\n", error.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kill_loop FOLDER KILLS [MODE...]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const int kills = std::atoi(argv[2]);
    const std::map<std::string, Mode> modes = Modes();
    std::vector<std::string> chosen(argv + 3, argv + argc);
    if (chosen.empty())
        for (const auto& [name, mode] : modes)
            chosen.push_back(name);

    std::mt19937_64 random(std::random_device{}());
    bool allWhole = true;
    std::printf("%-24s %6s %6s %6s %6s %10s %10s\n", "mode", "kills", "old", "new", "torn", "mid-write",
                "recovered");
    for (const std::string& name : chosen) {
        const auto found = modes.find(name);
        if (found == modes.end()) {
            std::fprintf(stderr, "unknown mode %s\n", name.c_str());
            return 2;
        }
        const Mode& mode = found->second;
        fs::create_directories(folder);
        const fs::path file = folder / mode.File;

        // How long the change takes (fork, read, write, flush, rename).
        constexpr int Trials = 10;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Trials; ++i) {
            WriteFileBytes(file, mode.Old);
            if (!RunChild(mode, folder, std::chrono::microseconds(-1)) || ReadFileBytes(file) != mode.New) {
                std::fprintf(stderr, "%s: the change itself fails\n", name.c_str());
                return 2;
            }
        }
        const auto duration =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / Trials;
        std::uniform_int_distribution<long> delays(0, duration.count() * 6 / 5);

        int old = 0, fresh = 0, torn = 0, midWrite = 0, recovered = 0, recoveries = 0;
        for (int k = 0; k < kills; ++k) {
            WriteFileBytes(file, mode.Old);
            RunChild(mode, folder, std::chrono::microseconds(delays(random)));
            const std::string after = ReadFileBytes(file);
            if (after == mode.Old) {
                ++old;
                midWrite += !Leftovers(folder, mode.Temporary).empty();
            } else if (after == mode.New) {
                ++fresh;
            } else {
                ++torn;
                std::fprintf(stderr, "%s: torn file after kill %d (%zu bytes)\n", name.c_str(), k, after.size());
            }
            if (k % 10 == 9) {
                ++recoveries;
                WriteFileBytes(file, mode.Old);
                recovered += RunChild(mode, folder, std::chrono::microseconds(-1)) && ReadFileBytes(file) == mode.New;
            }
        }
        std::printf("%-24s %6d %6d %6d %6d %10d %7d/%d\n", name.c_str(), kills, old, fresh, torn, midWrite,
                    recovered, recoveries);
        std::fflush(stdout);
        allWhole = allWhole && torn == 0 && recovered == recoveries;
        for (const fs::path& leftover : Leftovers(folder, mode.Temporary))
            fs::remove(leftover);
    }
    return allWhole ? 0 : 1;
}
