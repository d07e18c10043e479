/*
 * Builds the semicolon lines of the measurement log and appends them through ModifyFile. Each
 * entry becomes one line of guarded text fields and numbers, CheckLog classifies the bytes already
 * in the file, and AppendedLog turns them into the complete new contents, starting an empty log or
 * replacing an earlier header. A foreign log makes AppendedLog throw ForeignLog, which
 * AppendLogLines catches to send the same lines to dated fallback files instead. Any CsvLogFormat
 * can take this path; AppendMeasurements is the one for messungen.csv.
 */
#include "data/MeasurementLog.h"

#include "engine/NumberText.h"
#include "engine/RuntimeError.h"
#include "data/TextFile.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace DataFiles {

// Must stay exactly the start of MeasurementLogHeader before ";Hinweis": AppendedLog replaces that
// many bytes after the byte order mark with the new header.
const char* const MeasurementLogHeaderWithoutNote =
    "Datum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);λ (°);Durchgangszeit (s);"
    "Höhe klassisch (m);Höhe geometrisch (m);Sonnenhöhe über der Formation (°)";
const char* const MeasurementLogHeader =
    "Datum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);λ (°);Durchgangszeit (s);"
    "Höhe klassisch (m);Höhe geometrisch (m);Sonnenhöhe über der Formation (°);Hinweis";

namespace {

const std::string ByteOrderMark = "\xEF\xBB\xBF";

// True when a spreadsheet could take the text for a formula: its first
// character, after any blanks and no-break spaces, starts one (= + - @ or
// their fullwidth forms), or it starts with a tab, CR or LF.
bool LooksLikeFormula(std::string_view text)
{
    static constexpr std::string_view NoBreakSpace = "\xC2\xA0";
    static constexpr std::string_view Fullwidth[] = {"\xEF\xBC\x9D", "\xEF\xBC\x8B", "\xEF\xBC\x8D",
                                                     "\xEF\xBC\xA0"}; // ＝ ＋ － ＠
    // Skips any mix of blanks and no-break spaces first: "  -5" gives at 2 and the '-' makes it a
    // formula; a text of blanks alone is none.
    std::size_t at = 0;
    for (;;) {
        if (at < text.size() && text[at] == ' ')
            ++at;
        else if (text.substr(at, NoBreakSpace.size()) == NoBreakSpace)
            at += NoBreakSpace.size();
        else
            break;
    }
    if (at == text.size())
        return false;
    if (std::string_view("=+-@\t\r\n").find(text[at]) != std::string_view::npos)
        return true;
    for (const std::string_view sign : Fullwidth)
        if (text.substr(at, sign.size()) == sign)
            return true;
    return false;
}

} // namespace

std::string CsvField(const std::string& text)
{
    // The apostrophe goes in before quoting, so it ends up inside the quotes: "=A;B" becomes
    // "'=A;B" and is then quoted.
    std::string value = text;
    if (LooksLikeFormula(value))
        value.insert(0, 1, '\'');
    if (value.find_first_of(";\"\r\n") == std::string::npos)
        return value;
    std::string quoted = "\"";
    // Each quote is doubled, so a"b becomes "a""b" with the enclosing quotes.
    for (const char c : value) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvFixed(std::optional<double> value, int decimals)
{
    // An empty optional gives an empty field, so the later columns keep their places.
    return value ? Rechn::FixedText(*value, decimals) : std::string();
}

namespace {

std::string TwoDigits(int value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

std::string CsvContextFields(const Rechn::ObservationContext& c)
{
    // Day and month are padded to two digits, the hour is not: hour 9 and minute 5 give 9:05.
    return TwoDigits(c.Day) + "." + TwoDigits(c.Month) + "." + std::to_string(c.Year) + ";" + std::to_string(c.Hour) +
           ":" + TwoDigits(c.Minute) + ";" + CsvField(c.PlaceName) + ";" + Rechn::FloatToText(c.Latitude) + ";" +
           Rechn::FloatToText(c.Longitude);
}

// A number as the catalogue writes it ("-11,24") stays as it is; anything
// else is a text.
std::string CsvNumberField(const std::string& text)
{
    // The conversion only tests the text; a number is kept byte for byte, so a minus sign in front
    // never gets the formula apostrophe.
    try {
        Rechn::TextToFloat(text);
        return text;
    } catch (const Rechn::RuntimeError&) {
        return CsvField(text);
    }
}

std::string CsvLine(std::span<const std::string> fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i == 0 ? "" : ";") + fields[i];
    return line;
}

std::string MeasurementLogLine(const MeasurementLogEntry& e)
{
    // Thirteen columns, in the order of MeasurementLogHeader: CsvContextFields already joins the
    // first five with semicolons, so it counts as one element here.
    const std::string fields[] = {
        CsvContextFields(e.Context),
        CsvField(e.Formation),
        CsvNumberField(e.LatitudeText),
        CsvNumberField(e.LongitudeText),
        Rechn::FloatToText(e.TransitTime),
        CsvFixed(e.ClassicHeight, 1),
        CsvFixed(e.GeometricHeight, 1),
        CsvFixed(e.SunAltitude, 2),
        CsvField(e.Note),
    };
    return CsvLine(fields);
}

namespace {

// A log this program can append to, one with its earlier header, or the
// reason why another program's rewrite must stay untouched.
enum class LogState { Empty, Current, EarlierHeader, Foreign };

struct LogCheck {
    LogState State = LogState::Foreign;
    std::string Reason; // German, for a foreign log
};

// Checks only the range of each lead byte, the length it announces and that every following byte
// has the top bits 10; a sequence cut off by the end of the bytes fails.
bool IsUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        std::size_t length;
        if (lead < 0x80)
            length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else
            return false;
        if (at + length > bytes.size())
            return false;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80)
                return false;
        at += length;
    }
    return true;
}

LogCheck CheckLog(const std::string& bytes, const CsvLogFormat& format)
{
    // A byte order mark with nothing behind it counts as empty, so it is started with the header.
    if (bytes.empty() || bytes == ByteOrderMark)
        return {LogState::Empty, {}};
    if (bytes.compare(0, ByteOrderMark.size(), ByteOrderMark) != 0 || !IsUtf8(bytes))
        return {LogState::Foreign, "nicht mehr in UTF-8 gespeichert"};
    // Every line end CR LF (a quoted field may hold CR or LF of its own);
    // quotes in pairs, so that no quoted field is open at the end (doubled
    // quotes inside a field keep the count even).
    std::size_t quotes = 0;
    // Quote parity tells whether a byte lies inside a quoted field; there CR and LF may stand
    // alone, and a doubled quote raises the count by two without changing the parity.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '"') {
            ++quotes;
        } else if (quotes % 2 == 0) {
            const bool loneLf = c == '\n' && (at == 0 || bytes[at - 1] != '\r');
            const bool loneCr = c == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n');
            if (loneLf || loneCr)
                return {LogState::Foreign, "andere Zeilenenden"};
        }
    }
    if (quotes % 2 != 0)
        return {LogState::Foreign, "endet in einem offenen Anführungszeichen"};
    // The header runs from behind the byte order mark to the first CR LF, or to the end when there
    // is none.
    const std::size_t end = bytes.find("\r\n");
    const std::string_view header =
        std::string_view(bytes).substr(ByteOrderMark.size(), (end == std::string::npos ? bytes.size() : end) - ByteOrderMark.size());
    if (header == format.Header)
        return {LogState::Current, {}};
    // EarlierHeader is tested before comparing, since a format may have none.
    if (format.EarlierHeader && header == format.EarlierHeader)
        return {LogState::EarlierHeader, {}};
    return {LogState::Foreign, "andere Spaltenüberschriften"};
}

// Thrown by a change that finds a foreign log: ModifyFile then leaves it as it was.
struct ForeignLog {
    std::string Reason;
};

std::string AppendedLog(const std::string& oldBytes, const CsvLogFormat& format, const std::vector<std::string>& lines)
{
    const LogCheck check = CheckLog(oldBytes, format);
    std::string contents;
    switch (check.State) {
    case LogState::Foreign:
        throw ForeignLog{check.Reason};
    case LogState::Empty:
        contents = ByteOrderMark + format.Header + "\r\n";
        break;
    case LogState::EarlierHeader:
        // The new column name; the rows stay as they were.
        contents = ByteOrderMark + format.Header
                   + oldBytes.substr(ByteOrderMark.size() + std::string_view(format.EarlierHeader).size());
        break;
    case LogState::Current:
        contents = oldBytes;
        break;
    }
    // Never empty here, since every case holds at least the byte order mark; a header-only log
    // without a line end gets one too.
    if (contents.back() != '\n')
        contents += "\r\n"; // the last line lost its end to an editor
    for (const std::string& line : lines)
        contents += line + "\r\n";
    return contents;
}


} // namespace

LogDate TodaysDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

MeasurementLogResult AppendMeasurements(const std::filesystem::path& folder,
                                        const std::vector<MeasurementLogEntry>& entries)
{
    return AppendMeasurements(folder, entries, TodaysDate());
}

MeasurementLogResult AppendMeasurements(const std::filesystem::path& folder,
                                        const std::vector<MeasurementLogEntry>& entries, const LogDate& today)
{
    static const CsvLogFormat format{MeasurementLogName, MeasurementLogTemporaryName, MeasurementLogHeader,
                                     MeasurementLogHeaderWithoutNote, "messungen"};
    std::vector<std::string> lines;
    for (const MeasurementLogEntry& e : entries)
        lines.push_back(MeasurementLogLine(e));
    return AppendLogLines(folder, format, lines, today);
}

MeasurementLogResult AppendLogLines(const std::filesystem::path& folder, const CsvLogFormat& format,
                                    const std::vector<std::string>& lines, const LogDate& today)
{
    // The same change serves the main log and every fallback, so a fallback file that this program
    // already started is appended to like the main log.
    const auto change = [&](const std::string& oldBytes) { return AppendedLog(oldBytes, format, lines); };
    std::string reason;
    try {
        ModifyFile(folder, format.FileName, format.TemporaryName, change, WhenMissing::StartEmpty);
        return {format.FileName, {}};
    } catch (const ForeignLog& foreign) {
        reason = foreign.Reason;
    }
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.Year, today.Month, today.Day);
    // Number 1 gives messungen-<date>.csv without suffix, then -2, -3 and so on; the loop moves on
    // only while the file it finds is foreign, so a second run on the same day appends to the same
    // fallback log.
    for (int number = 1;; ++number) {
        const std::string name =
            std::string(format.FallbackStem) + "-" + date + (number == 1 ? "" : "-" + std::to_string(number)) + ".csv";
        try {
            ModifyFile(folder, name, name + ".neu", change, WhenMissing::StartEmpty);
        } catch (const ForeignLog&) {
            continue; // that one too has been rewritten: the next number
        }
        // The notice gives the main log's reason, not that of any skipped fallback file.
        return {name, "Das Messprotokoll " + std::string(format.FileName)
                          + " wurde von einem anderen Programm verändert (" + reason
                          + ") und bleibt unverändert. Die Messungen stehen in der neuen Datei " + name + "."};
    }
}


} // namespace DataFiles
