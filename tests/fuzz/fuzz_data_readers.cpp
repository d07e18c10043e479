// libFuzzer target for the readers and rewriters of the three data files.
//
// Every input is written as vorla.ini, places.dat and objects.dat into a
// scratch folder; the readers run on it and the rewrites are checked for
// the properties the program relies on:
//  - the Windows-1252 <-> UTF-8 round trip gives the input back;
//  - a rewrite that changes nothing keeps every record, a second one gives
//    the same bytes, and an appended record is found afterwards;
//  - errors are the runtime's errors only, and a failed rewrite leaves the
//    file as it was;
//  - the measurement log: an append to any file either keeps its rows and
//    adds one whole line of thirteen fields, or leaves a foreign file
//    untouched and starts the dated log beside it; a log once written is
//    always taken again.
#include "data/Cp1252.h"
#include "tests/common/FileBytes.h"
#include "data/Formations.h"
#include "data/MeasurementLog.h"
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

// The fields of one log line: semicolons outside quotes separate them.
std::size_t FieldCount(std::string_view line)
{
    std::size_t fields = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            ++fields;
    }
    return quoted ? 0 : fields;
}

void FuzzMeasurementLog(std::string_view bytes)
{
    const fs::path file = Scratch / MeasurementLogName;
    const fs::path dated = Scratch / "messungen-2026-12-16.csv";
    fs::remove(dated);
    TestFiles::WriteFileBytes(file, bytes);
    // Texts from the input: the place, the formation and the note.
    const std::string utf8 = Cp1252ToUtf8(bytes.substr(0, 120));
    MeasurementLogEntry entry;
    entry.Context.PlaceName = utf8.substr(0, utf8.size() / 3);
    entry.Formation = utf8.substr(utf8.size() / 3, utf8.size() / 3);
    entry.Note = utf8.substr(2 * (utf8.size() / 3));
    entry.TransitTime = 1.5;
    const std::string line = MeasurementLogLine(entry);
    Check(FieldCount(line) == 13, "a log line has thirteen fields, its quotes closed");

    const LogDate day{2026, 12, 16};
    const MeasurementLogResult result = AppendMeasurements(Scratch, {entry}, day);
    if (result.FileName == MeasurementLogName) {
        const std::string now = ReadFileBytes(file);
        Check(result.Notice.empty(), "no notice for the log itself");
        Check(now.size() >= line.size() + 2 && now.compare(now.size() - line.size() - 2, std::string::npos, line + "\r\n") == 0,
              "the new line ends the log");
        const std::string header = std::string("\xEF\xBB\xBF") + MeasurementLogHeader;
        Check(now.compare(0, header.size(), header) == 0, "the log starts with the header");
        if (bytes.substr(0, header.size()) == header)
            Check(now.compare(0, bytes.size(), bytes) == 0, "every earlier byte stays");
        AppendMeasurements(Scratch, {entry}, day);
        Check(ReadFileBytes(file) == now + line + "\r\n", "a log once written is taken again");
    } else {
        Check(ReadFileBytes(file) == bytes, "a foreign log stays untouched");
        Check(result.FileName == "messungen-2026-12-16.csv" && !result.Notice.empty(), "the new log is named");
        Check(ReadFileBytes(dated) == std::string("\xEF\xBB\xBF") + MeasurementLogHeader + "\r\n" + line + "\r\n",
              "the new log holds the header and the line");
    }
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
    FuzzMeasurementLog(bytes);
    return 0;
}
