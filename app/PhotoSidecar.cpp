/*
 * Writes and reads the text file that keeps a picture's calibration input. It holds a fixed first
 * line, then key lines for the UTC time, the place, the mirror choice and one line per formation,
 * with CRLF line ends. SaveSidecar writes beside the picture and falls back to the data folder
 * when that throws. LoadSidecar tries the same two places in that order and returns the first file
 * that parses.
 */
#include "app/PhotoSidecar.h"

#include "data/TextFile.h"
#include "engine/NumberText.h"
#include "engine/ObservationContext.h"
#include "engine/RuntimeError.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace App {

namespace {

constexpr std::string_view FirstLine = "Vorla-Nusk Fotokalibrierung 1";
constexpr std::string_view TimeKey = "Zeit (UTC)=";
constexpr std::string_view PlaceKey = "Ort=";
constexpr std::string_view MirrorKey = "Spiegel=";
constexpr std::string_view MarkKey = "Formation=";

std::string Two(int v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", v);
    return text;
}

// Splits at every separator and keeps empty fields: "a;;b" gives "a", "", "b", and text without a
// separator gives one field. The views point into the given text.
std::vector<std::string_view> Fields(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

// Text that TextToFloat rejects, a non-finite value or a magnitude above limit all give false.
bool Number(std::string_view text, double& value, double limit)
{
    try {
        value = Rechn::TextToFloat(text);
    } catch (const Rechn::RuntimeError&) {
        return false;
    }
    return std::isfinite(value) && std::fabs(value) <= limit;
}

bool Whole(std::string_view text, int lowest, int highest, int& value)
{
    if (text.empty() || text.size() > 4 || !Rechn::IsWholeNumberText(text))
        return false;
    value = Rechn::TextToInteger(text);
    return value >= lowest && value <= highest;
}

// "2024-03-17 20:15:00" with whole or decimal seconds (decimal comma).
bool ParseTime(std::string_view text, PhotoInstant& t)
{
    // The separators must sit at fixed places, as in "2024-03-17 20:15:00"; the seconds run from
    // position 17 to the end, whole or decimal.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    return Whole(text.substr(0, 4), 1, 9999, t.Year) && Whole(text.substr(5, 2), 1, 12, t.Month) &&
           Whole(text.substr(8, 2), 1, 31, t.Day) && Whole(text.substr(11, 2), 0, 23, t.Hour) &&
           Whole(text.substr(14, 2), 0, 59, t.Minute) && Number(text.substr(17), t.Second, 60) && t.Second >= 0 &&
           t.Second < 61;
}

// Keys are matched as line prefixes. Later time, place or mirror lines overwrite earlier ones,
// while formation lines accumulate. A blank line is accepted, and any other unknown line fails.
bool ParseLine(std::string_view line, PhotoSidecar& s)
{
    if (line.rfind(TimeKey, 0) == 0)
        return ParseTime(line.substr(TimeKey.size()), s.Time);
    if (line.rfind(PlaceKey, 0) == 0) {
        const auto f = Fields(line.substr(PlaceKey.size()), ';');
        return f.size() == 2 && Number(f[0], s.Latitude, 90) && Number(f[1], s.Longitude, 180);
    }
    if (line.rfind(MirrorKey, 0) == 0) {
        const std::string_view v = line.substr(MirrorKey.size());
        if (v == "automatisch")
            s.Mirrored.reset();
        else if (v == "ja" || v == "nein")
            s.Mirrored = v == "ja";
        else
            return false;
        return true;
    }
    if (line.rfind(MarkKey, 0) == 0) {
        const auto f = Fields(line.substr(MarkKey.size()), ';');
        NamedMark m;
        if (f.size() != 5 || f[0].empty() || !Number(f[1], m.Pixel.X, 1e7) || !Number(f[2], m.Pixel.Y, 1e7) ||
            !Number(f[3], m.Latitude, 90) || !Number(f[4], m.Longitude, 360))
            return false;
        m.Name = std::string(f[0]);
        s.Marks.push_back(m);
        return true;
    }
    return line.empty();
}

} // namespace

std::string SidecarText(const PhotoSidecar& s)
{
    std::string text(FirstLine);
    text += "\r\n";
    const PhotoInstant& t = s.Time;
    char year[16];
    std::snprintf(year, sizeof year, "%04d", t.Year);
    std::string second = Rechn::FloatToText(t.Second);
    // A seconds text of one digit before the comma, or of one character, gets a leading zero: 7
    // becomes "07".
    if (second.find(',') == 1 || second.size() == 1)
        second.insert(0, "0");
    text += std::string(TimeKey) + year + "-" + Two(t.Month) + "-" + Two(t.Day) + " " + Two(t.Hour) + ":" +
            Two(t.Minute) + ":" + second + "\r\n";
    text += std::string(PlaceKey) + Rechn::FloatToText(s.Latitude) + ";" + Rechn::FloatToText(s.Longitude) + "\r\n";
    text += std::string(MirrorKey) + (!s.Mirrored ? "automatisch" : *s.Mirrored ? "ja" : "nein") + "\r\n";
    for (const NamedMark& m : s.Marks) {
        std::string name = m.Name;
        // These characters would split the line into more fields or lines when read back.
        for (char& c : name)
            if (c == ';' || c == '\r' || c == '\n')
                c = ',';
        text += std::string(MarkKey) + name + ";" + Rechn::FloatToText(m.Pixel.X) + ";" +
                Rechn::FloatToText(m.Pixel.Y) + ";" + Rechn::FloatToText(m.Latitude) + ";" +
                Rechn::FloatToText(m.Longitude) + "\r\n";
    }
    return text;
}

// Lines are counted from 1 and a trailing CR is dropped. An empty text or a wrong first line gives
// NotSidecar, and the first bad later line gives BadLine with its number.
SidecarParse ParseSidecar(std::string_view text)
{
    SidecarParse r;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number;
        if (number == 1) {
            if (line != FirstLine) {
                r.Status = SidecarStatus::NotSidecar;
                r.Line = 1;
                return r;
            }
            continue;
        }
        if (!ParseLine(line, r.Sidecar)) {
            r.Status = SidecarStatus::BadLine;
            r.Line = number;
            return r;
        }
    }
    if (number == 0) {
        r.Status = SidecarStatus::NotSidecar;
        r.Line = 1;
    }
    return r;
}

std::filesystem::path SidecarBeside(const std::filesystem::path& picture)
{
    return picture.parent_path() / (picture.filename().string() + ".vnfoto");
}

// The low 32 bits of a hash of the normalised absolute path, written as eight hex digits, are
// added to the name.
std::filesystem::path SidecarInDataFolder(const std::filesystem::path& picture, const std::filesystem::path& dataFolder)
{
    // The name alone could meet another folder's picture of the same name.
    const std::size_t hash = std::hash<std::string>{}(std::filesystem::absolute(picture).lexically_normal().string());
    char tag[20];
    std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(hash & 0xffffffffu));
    return dataFolder / (picture.filename().string() + "-" + tag + ".vnfoto");
}

// An empty parent path, as for a bare file name, means the current folder. A throw from the
// data-folder write reaches the caller.
std::filesystem::path SaveSidecar(const std::filesystem::path& picture, const std::filesystem::path& dataFolder,
                                  const PhotoSidecar& sidecar)
{
    const std::string text = SidecarText(sidecar);
    const std::filesystem::path beside = SidecarBeside(picture);
    try {
        DataFiles::ReplaceFile(beside.parent_path().empty() ? "." : beside.parent_path(), beside.filename().string(),
                               beside.filename().string() + ".tmp", text);
        return beside;
    } catch (const Rechn::RuntimeError&) {
        // A read-only folder (a card, a shared archive): the data folder.
    }
    const std::filesystem::path inData = SidecarInDataFolder(picture, dataFolder);
    DataFiles::ReplaceFile(dataFolder, inData.filename().string(), inData.filename().string() + ".tmp", text);
    return inData;
}

// Missing files, files over 1 MiB, read errors and texts that fail to parse all move on to the
// next place. The error_code overloads keep the checks from throwing.
std::optional<PhotoSidecar> LoadSidecar(const std::filesystem::path& picture, const std::filesystem::path& dataFolder)
{
    for (const std::filesystem::path& file : {SidecarBeside(picture), SidecarInDataFolder(picture, dataFolder)}) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) > 1 << 20)
            continue;
        try {
            const SidecarParse parsed = ParseSidecar(DataFiles::ReadWholeFile(file));
            if (parsed.Status == SidecarStatus::Ok)
                return parsed.Sidecar;
        } catch (const Rechn::RuntimeError&) {
        }
    }
    return std::nullopt;
}

// The time of day becomes fractional hours: 20:15:30 gives 20.258333.
double PhotoModifiedJulianDate(const PhotoInstant& t)
{
    return Rechn::ModifiedJulianDate(t.Day, t.Month, t.Year, t.Hour + t.Minute / 60.0 + t.Second / 3600.0);
}

} // namespace App
