// The measurement log messungen.csv: the exact bytes of a new log (byte
// order mark, header, fields, decimal comma, CR LF), appends that keep every
// earlier byte, quoting and formula-like texts, an unreadable log, and a
// writer killed in the middle of its appends.
#include "tests/data/DataFixture.h"
#include "data/MeasurementLog.h"
#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace DataFiles;
using namespace DataTest;

namespace {

// The sun altitude is set only when a geometric height is given. An entry without one therefore
// leaves the classic-height, geometric-height, sun-altitude and note columns empty, as in the
// ending "1,25;;;;".
MeasurementLogEntry Albategnius(double seconds, std::optional<double> classic, std::optional<double> geometric)
{
    MeasurementLogEntry e;
    // The context supplies the date, time and place fields seen in every expected line:
    // 28.03.2004, 21:05, Sternwarte Sonneberg, 50,3774 and 11,1898.
    e.Context = TestContexts::Sonneberg(28, 3, 2004, 21, 5);
    e.Formation = "Albategnius";
    e.LatitudeText = "-11,24";
    e.LongitudeText = "4,01";
    e.TransitTime = seconds;
    e.ClassicHeight = classic;
    e.GeometricHeight = geometric;
    if (geometric)
        e.SunAltitude = 5.4279;
    return e;
}

// The header starts with the UTF-8 byte order mark and names 13 columns separated by semicolons,
// ending in CR LF. The note column "Hinweis" comes last.
const std::string Header = "\xEF\xBB\xBF"
                           "Datum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);λ (°);"
                           "Durchgangszeit (s);Höhe klassisch (m);Höhe geometrisch (m);"
                           "Sonnenhöhe über der Formation (°);Hinweis\r\n";

// The header this program wrote before the "Hinweis" column.
const std::string EarlierHeader = "\xEF\xBB\xBF"
                                  "Datum;Uhrzeit (MEZ);Ort;Breite des Orts (°);Länge des Orts (°);Formation;β (°);"
                                  "λ (°);Durchgangszeit (s);Höhe klassisch (m);Höhe geometrisch (m);"
                                  "Sonnenhöhe über der Formation (°)\r\n";

// Day gives the date part of the name a new log gets when messungen.csv has been changed by
// another program.
const LogDate Day{2026, 12, 16};

using MeasurementLog = DataFolder;

} // namespace

TEST_F(MeasurementLog, ANewLogHasTheHeaderAndOneLinePerTiming)
{
    // Heights are written with one decimal (3004.391 becomes "3004,4", 2943.082 becomes "2943,1")
    // and the sun altitude with two (5.4279 becomes "5,43"). Transit times appear as given, so 1.4
    // becomes "1,4" and 1.25 becomes "1,25".
    AppendMeasurements(Folder, {Albategnius(1.4, 3004.391, 2943.082), Albategnius(1.25, std::nullopt, std::nullopt)});
    EXPECT_EQ(Read("messungen.csv"),
              Header
                  + Crlf({"28.03.2004;21:05;Sternwarte Sonneberg;50,3774;11,1898;Albategnius;-11,24;4,01;1,4;3004,4;"
                          "2943,1;5,43;",
                          "28.03.2004;21:05;Sternwarte Sonneberg;50,3774;11,1898;Albategnius;-11,24;4,01;1,25;;;;"}));
    // The append leaves no temporary messungen2.csv behind.
    EXPECT_EQ(TemporaryFiles(Folder, "messungen2.csv"), std::vector<std::string>{});
}

TEST_F(MeasurementLog, AppendsKeepEveryEarlierByte)
{
    // An earlier log, its last line without a line end (an editor's doing).
    const std::string earlier = Header + "01.01.2004;0:00;X;0;0;Y;0;0;1;1;1;1\r\nhand-written note";
    Write("messungen.csv", earlier);
    AppendMeasurements(Folder, {Albategnius(2, 10, 20)});
    const std::string now = Read("messungen.csv");
    ASSERT_EQ(now.substr(0, earlier.size()), earlier);
    // A CR LF is added first to close the hand-written last line. Whole heights also get one
    // decimal, so 10 becomes "10,0".
    EXPECT_EQ(now.substr(earlier.size()),
              "\r\n28.03.2004;21:05;Sternwarte Sonneberg;50,3774;11,1898;Albategnius;-11,24;4,01;2;10,0;20,0;5,43;\r\n");
}

TEST_F(MeasurementLog, TextsAreQuotedAndNeverReadAsFormulas)
{
    // A text that starts with =, +, -, @, a tab, CR or LF, even after blanks or a no-break space,
    // or with a fullwidth equals sign, gets an apostrophe in front. A field holding a quote,
    // semicolon, CR or LF is wrapped in double quotes, with its inner quotes doubled.
    const struct {
        const char* Text;
        const char* Field; // as the place's field of the line
    } cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+49 Sternwarte", "'+49 Sternwarte"},
        {"-Nord", "'-Nord"},
        {"@Bonn", "'@Bonn"},
        {"\tBonn", "'\tBonn"},
        {"\rBonn", "\"'\rBonn\""},
        {"\nBonn", "\"'\nBonn\""},
        {"  =1+2", "'  =1+2"},
        {"\xC2\xA0=1+2", "'\xC2\xA0=1+2"},                 // a no-break space before it
        {"\xEF\xBC\x9D" "1+2", "'\xEF\xBC\x9D" "1+2"},         // fullwidth equals sign
        {"Krater \"A\"; Wall", "\"Krater \"\"A\"\"; Wall\""},
        {"Bad Homburg v. d. H.", "Bad Homburg v. d. H."},
        {"A=B-C", "A=B-C"},                               // only the start counts
        {"  ", "  "},
    };
    for (const auto& c : cases) {
        MeasurementLogEntry e = Albategnius(1, 1, 1);
        e.Context.PlaceName = c.Text;
        const std::string line = MeasurementLogLine(e);
        // The place field is cut out from after the time up to the latitude field ";50,3774;".
        EXPECT_EQ(line.substr(0, line.find(";50,3774;")), std::string("28.03.2004;21:05;") + c.Field) << c.Text;
    }
    // Numbers keep their sign: a negative latitude is a number, not a formula.
    const std::string line = MeasurementLogLine(Albategnius(1, 1, 1));
    EXPECT_NE(line.find(";-11,24;"), std::string::npos) << line;
    // The note is a text like any other.
    MeasurementLogEntry e = Albategnius(1, 1, 1);
    e.Note = "-1 % Abweichung";
    // rfind(';') finds the separator in front of the note column, which is the last column.
    EXPECT_EQ(MeasurementLogLine(e).substr(MeasurementLogLine(e).rfind(';')), ";'-1 % Abweichung");
}

TEST_F(MeasurementLog, TheLastColumnHoldsTheHeightsWarning)
{
    // Without a geometric height the sun altitude stays empty, so the warning follows three
    // semicolons after the classic height.
    MeasurementLogEntry warned = Albategnius(13.1, 13655.7, std::nullopt);
    warned.Note = "Objekt liegt im Dunkeln: Messung nicht möglich";
    AppendMeasurements(Folder, {warned, Albategnius(1.4, 3004.391, 2943.082)}, Day);
    EXPECT_EQ(Read("messungen.csv"),
              Header
                  + Crlf({"28.03.2004;21:05;Sternwarte Sonneberg;50,3774;11,1898;Albategnius;-11,24;4,01;13,1;13655,7;;;"
                          "Objekt liegt im Dunkeln: Messung nicht möglich",
                          "28.03.2004;21:05;Sternwarte Sonneberg;50,3774;11,1898;Albategnius;-11,24;4,01;1,4;3004,4;"
                          "2943,1;5,43;"}));
}

TEST_F(MeasurementLog, AnEarlierLogGetsTheNewColumnNameAndKeepsItsRows)
{
    // The second row holds a quoted field with a semicolon, and it must come through the header
    // change unchanged.
    const std::string rows = Crlf({"01.01.2004;0:00;X;0;0;Y;0;0;1;1;1;1", "02.01.2004;0:00;\"a;b\";0;0;Y;0;0;1;1;1;1"});
    Write("messungen.csv", EarlierHeader + rows);
    const MeasurementLogResult result = AppendMeasurements(Folder, {Albategnius(2, 10, 20)}, Day);
    EXPECT_EQ(result.FileName, "messungen.csv");
    EXPECT_EQ(result.Notice, "");
    // Only the header line is replaced; the earlier rows keep every byte. The notice is empty and
    // the file name stays the same.
    EXPECT_EQ(Read("messungen.csv"), Header + rows + MeasurementLogLine(Albategnius(2, 10, 20)) + "\r\n");
    EXPECT_EQ(TemporaryFiles(Folder, "messungen2.csv"), std::vector<std::string>{});
}

TEST_F(MeasurementLog, ALogRewrittenByAnotherProgramIsLeftAloneAndANewOneStarted)
{
    const std::string row = "28.03.2004;21:05;Bonn;50;7;Albategnius;-11,24;4,01;1;1;1;1;\r\n";
    // This builds UTF-16 little-endian text: the bytes FF FE, then each character followed by a
    // NUL byte.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("Datum;Uhrzeit\r\n"))
        utf16 += std::string(1, c) + '\0';
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    } cases[] = {
        {"ANSI", "Datum;Uhrzeit (MEZ);Ort;Breite des Orts (\xB0)\r\n" + row, "nicht mehr in UTF-8 gespeichert"},
        {"UTF-8 without byte order mark", Header.substr(3) + row, "nicht mehr in UTF-8 gespeichert"},
        {"UTF-16", utf16, "nicht mehr in UTF-8 gespeichert"},
        {"LF line ends", Header.substr(0, Header.size() - 2) + "\n" + row.substr(0, row.size() - 2) + "\n",
         "andere Zeilenenden"},
        {"four columns", "\xEF\xBB\xBF" "Datum;Uhrzeit (MEZ);Ort;Formation\r\n28.03.2004;21:05;Bonn;A\r\n",
         "andere Spaltenüberschriften"},
        {"ends inside a quoted field", Header + "28.03.2004;21:05;\"Bonn", "endet in einem offenen Anführungszeichen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removing the new log from the previous case lets every case get the same new file name.
        fs::remove(File("messungen-2026-12-16.csv"));
        Write("messungen.csv", c.Bytes);
        const MeasurementLogResult result = AppendMeasurements(Folder, {Albategnius(2, 10, 20)}, Day);
        EXPECT_EQ(Read("messungen.csv"), c.Bytes);
        EXPECT_EQ(result.FileName, "messungen-2026-12-16.csv");
        EXPECT_EQ(result.Notice, std::string("Das Messprotokoll messungen.csv wurde von einem anderen Programm "
                                             "verändert (")
                                     + c.Reason
                                     + ") und bleibt unverändert. Die Messungen stehen in der neuen Datei "
                                       "messungen-2026-12-16.csv.");
        // The new log starts with the current header and holds just this one entry.
        EXPECT_EQ(Read("messungen-2026-12-16.csv"), Header + MeasurementLogLine(Albategnius(2, 10, 20)) + "\r\n");
    }

    // Later appends go on in the new log; one rewritten too gives way to the next.
    AppendMeasurements(Folder, {Albategnius(3, 10, 20)}, Day);
    EXPECT_EQ(Read("messungen-2026-12-16.csv"),
              Header + Crlf({MeasurementLogLine(Albategnius(2, 10, 20)), MeasurementLogLine(Albategnius(3, 10, 20))}));
    Write("messungen-2026-12-16.csv", "fremd\n");
    // Once the new log has been changed too, the next append moves on to a name with "-2" added,
    // and leaves the changed file untouched.
    EXPECT_EQ(AppendMeasurements(Folder, {Albategnius(4, 10, 20)}, Day).FileName, "messungen-2026-12-16-2.csv");
    EXPECT_EQ(Read("messungen-2026-12-16.csv"), "fremd\n");
}

TEST_F(MeasurementLog, ALogOfOnlyAByteOrderMarkIsStartedWithTheHeader)
{
    Write("messungen.csv", "\xEF\xBB\xBF");
    // A file holding only the byte order mark is taken as an empty log of this program. It keeps
    // its name and gets the header without a second mark.
    EXPECT_EQ(AppendMeasurements(Folder, {Albategnius(2, 10, 20)}, Day).FileName, "messungen.csv");
    EXPECT_EQ(Read("messungen.csv"), Header + MeasurementLogLine(Albategnius(2, 10, 20)) + "\r\n");
}

TEST_F(MeasurementLog, AnUnreadableLogIsNeverReplaced)
{
    fs::create_directory(File("messungen.csv"));
    // Any error message will do; what matters is that the directory is still there afterwards.
    EXPECT_NE(ErrorOf([&] { AppendMeasurements(Folder, {Albategnius(1, 1, 1)}); }), "");
    EXPECT_TRUE(fs::is_directory(File("messungen.csv")));
}

// A writer that appends again and again is killed at some instant; the log
// must then be a complete file: the first lines as they were, every line
// whole, nothing half written, no temporary file taken for the log.
TEST_F(MeasurementLog, AKilledWriterLeavesEveryEarlierLineIntact)
{
    // This first append writes the header and one line; they are the bytes that each round must
    // find unchanged.
    AppendMeasurements(Folder, {Albategnius(1.4, 3004.391, 2943.082)});
    const std::string first = Read("messungen.csv");
    const std::string line = MeasurementLogLine(Albategnius(0.5, 1, 2)) + "\r\n";
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child appends until it is killed. If an append throws, it ends with status 1,
            // which this test does not check.
            try {
                for (;;)
                    AppendMeasurements(Folder, {Albategnius(0.5, 1, 2)});
            } catch (...) {
            }
            ::_exit(1);
        }
        // The delay grows by 7 ms each round, from 5 ms to 40 ms, so the kill lands at different
        // points of an append.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string log = Read("messungen.csv");
        ASSERT_EQ(log.substr(0, first.size()), first) << "round " << round;
        const std::string rest = log.substr(first.size());
        // Every appended entry is the same, so the bytes after the first append must be a whole
        // number of copies of that one line.
        ASSERT_EQ(rest.size() % line.size(), 0u) << "round " << round << ": a line was cut";
        for (std::size_t at = 0; at < rest.size(); at += line.size())
            ASSERT_EQ(rest.compare(at, line.size(), line), 0) << "round " << round << " at " << at;
    }
}

// Two writers appending at the same time (two instances of the program):
// every line of both arrives.
TEST_F(MeasurementLog, TwoWritersAtOnceLoseNoLine)
{
    constexpr int PerWriter = 40;
    pid_t writers[2] = {};
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            int status = 0;
            try {
                // Writer 0 logs transit time 1 and writer 1 logs transit time 2, which lets each
                // line be traced back to its writer.
                for (int i = 0; i < PerWriter; ++i)
                    AppendMeasurements(Folder, {Albategnius(w == 0 ? 1 : 2, 1, 2)});
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ::waitpid(writer, &status, 0);
        // A child exits with 0 only if none of its appends threw.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string log = Read("messungen.csv");
    ASSERT_EQ(log.substr(0, Header.size()), Header);
    int ones = 0, twos = 0;
    // The log is split at each CR LF after the header. Every line must end with one, and both
    // counts must reach PerWriter.
    for (std::size_t at = Header.size(); at < log.size();) {
        const std::size_t end = log.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = log.substr(at, end - at);
        ones += line == MeasurementLogLine(Albategnius(1, 1, 2));
        twos += line == MeasurementLogLine(Albategnius(2, 1, 2));
        at = end + 2;
    }
    EXPECT_EQ(ones, PerWriter);
    EXPECT_EQ(twos, PerWriter);
}
