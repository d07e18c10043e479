// libFuzzer target for the readers and rewriters of the three data files.
//
// Every input is written as vorla.ini, places.dat and objects.dat into a
// scratch folder; the readers run on it and the rewrites are checked for
// the properties the program relies on:
//  - the Windows-1252 <-> UTF-8 round trip gives the input back;
//  - a rewrite that changes nothing keeps every record, a second one gives
//    the same bytes, and an appended record is found afterwards;
//  - errors are the runtime's errors only, and a failed rewrite leaves the
//    file as it was.
#include "data/Cp1252.h"
#include "tests/common/FileBytes.h"
#include "data/Formations.h"
#include "tests/common/FuzzCheck.h"
#include "data/Places.h"
#include "engine/RuntimeError.h"
#include "data/Settings.h"
#include "tests/common/ValidUtf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace DataFiles;

namespace {

using FuzzTest::Check;
using TestFiles::ReadFileBytes;
using TestText::IsValidUtf8;

fs::path Scratch;

void FuzzCp1252(std::string_view bytes)
{
    const std::string utf8 = Cp1252ToUtf8(bytes);
    Check(IsValidUtf8(utf8, 3), "Cp1252ToUtf8 gives valid UTF-8 of the Basic Multilingual Plane");
    Check(Utf8ToCp1252(utf8) == bytes, "Windows-1252 round trip");
    const std::string back = Utf8ToCp1252(bytes); // arbitrary, often broken UTF-8
    Check(back.size() <= bytes.size(), "Utf8ToCp1252 never grows");
}

void FuzzSettings(std::string_view bytes)
{
    const fs::path file = Scratch / "vorla.ini";
    TestFiles::WriteFileBytes(file, bytes);
    const auto mode = ReadSortMode(Scratch);
    Rechn::ObservationContext context;
    PlaceTexts texts;
    try {
        ReadCurrentPlace(Scratch, context, texts);
    } catch (const Rechn::RuntimeError&) {
        // a line that is no German float
    }
    WriteCurrentPlace(Scratch, "Neu\xE4", "-33,5", "151");
    Check(ReadSortMode(Scratch) == mode, "place rewrite keeps line 1");
    ReadCurrentPlace(Scratch, context, texts);
    Check(context.PlaceName == "Neu\xC3\xA4" && texts.LatitudeText == "-33,5" && context.Latitude == -33.5 &&
              texts.LongitudeText == "151" && context.Longitude == 151.0,
          "place rewrite is read back");
    const std::string before = ReadFileBytes(file);
    WriteSortMode(Scratch, SortMode::Alphabetical);
    Check(ReadSortMode(Scratch) == SortMode::Alphabetical, "sort mode read back");
    const std::string after = ReadFileBytes(file);
    Check(after.substr(after.find('\n')) == before.substr(before.find('\n')), "sort rewrite keeps lines 2 on");
}

void FuzzPlaces(std::string_view bytes)
{
    const fs::path file = Scratch / "places.dat";
    TestFiles::WriteFileBytes(file, bytes);
    const std::vector<std::string> names = ListPlaceNames(Scratch);
    for (const std::string& name : names)
        Check(name.find('\n') == std::string::npos, "a name is one line");
    if (!names.empty())
        Check(FindPlace(Scratch, names.front()).has_value(), "a listed place is found");

    // A name the input is unlikely to hold; should it hold it, it is removed too.
    const std::string missing = "\x01 kein Ort";
    std::vector<std::string> others;
    for (const std::string& name : names)
        if (name != missing)
            others.push_back(name);
    RemovePlace(Scratch, missing);
    // Every other place stays, in order; only records of three empty lines
    // that end up last are left out (they would read as blank lines).
    const std::vector<std::string> kept = ListPlaceNames(Scratch);
    Check(kept.size() <= others.size() && std::equal(kept.begin(), kept.end(), others.begin()),
          "removing one name keeps the other places in order");
    for (std::size_t i = kept.size(); i < others.size(); ++i)
        Check(others[i].empty(), "only empty records at the end are left out");
    const std::string normalised = ReadFileBytes(file);
    RemovePlace(Scratch, missing);
    Check(ReadFileBytes(file) == normalised, "a second rewrite gives the same bytes");

    AppendPlace(Scratch, missing, "1", "2");
    std::vector<std::string> appended = kept;
    appended.push_back(missing);
    Check(ListPlaceNames(Scratch) == appended, "an appended place is listed last");
    ReplacePlace(Scratch, missing, "Ersatz", "3", "4");
    const auto found = FindPlace(Scratch, "Ersatz");
    Check(found.has_value(), "a replaced place is found");
    Check(!FindPlace(Scratch, missing).has_value(), "a replaced place is gone");
}

void FuzzFormations(std::string_view bytes)
{
    const fs::path file = Scratch / "objects.dat";
    TestFiles::WriteFileBytes(file, bytes);
    const std::vector<std::string> names = ListFormationNames(Scratch);
    for (const std::string& name : names)
        Check(name.find('\n') == std::string::npos, "a name is one line");

    try {
        if (!names.empty())
            FindFormationByName(Scratch, names.back());
        FindFormationAt(Scratch, 200, 200);
    } catch (const Rechn::RuntimeError&) {
        // a frame line without a number
    }

    const std::string missing = "\x01 keine Formation";
    try {
        RemoveFormation(Scratch, missing);
    } catch (const Rechn::RuntimeError&) {
        Check(ReadFileBytes(file) == bytes, "a failed rewrite leaves the file as it was");
        for (const auto& entry : fs::directory_iterator(Scratch))
            Check(entry.path().filename().string().rfind("objects2.dat", 0) != 0,
                  "a failed rewrite leaves no temporary file");
        return;
    }
    const std::string normalised = ReadFileBytes(file);
    const std::vector<std::string> kept = ListFormationNames(Scratch);
    bool nameTaken = false;
    for (const std::string& name : kept) {
        const auto record = FindFormationByName(Scratch, name);
        Check(record && record->Name == name, "every listed formation is found after a rewrite");
        nameTaken = nameTaken || name == missing; // a delivered one of that name stays
    }
    RemoveFormation(Scratch, missing);
    Check(ReadFileBytes(file) == normalised, "a second rewrite gives the same bytes");

    FormationRecord added;
    added.Left = 1000;
    added.Right = 1010;
    added.Top = 1000;
    added.Bottom = 1010;
    added.Name = missing;
    added.Kind = '2';
    AppendFormation(Scratch, added);
    const auto byPoint = FindFormationAt(Scratch, 1005, 1005);
    Check(byPoint.has_value(), "an appended frame is found");
    const auto byName = FindFormationByName(Scratch, missing);
    Check(byName && (nameTaken || (byName->Kind == '2' && byName->Left == 1000)),
          "an appended formation is found by name");
    RemoveFormation(Scratch, missing);
    Check(ReadFileBytes(file) == normalised, "removing the appended formation restores the file");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/dev/shm/vorla-fuzz-XXXXXX";
    char* folder = ::mkdtemp(pattern);
    if (folder == nullptr) {
        char fallback[] = "/tmp/vorla-fuzz-XXXXXX";
        folder = ::mkdtemp(fallback);
    }
    if (folder == nullptr)
        std::abort();
    Scratch = folder;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(Scratch, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzCp1252(bytes);
    FuzzSettings(bytes);
    FuzzPlaces(bytes);
    FuzzFormations(bytes);
    return 0;
}
