// The streaming catalogue lookups against the whole-file reference
// (FormationsReference.h) on generated catalogues of 155 to 100,000 records,
// plain and with the quirks of hand-edited files; and the chunked line reader
// against the whole-file one at chunk sizes that cut every line somewhere.
#include "tests/data/DataFixture.h"
#include "tests/data/FormationsReference.h"
#include "tests/common/GeneratedCatalogue.h"

#include "data/Formations.h"
#include "data/LineStream.h"
#include "data/TextFile.h"

#include <random>
#include <sstream>

using namespace DataFiles;
using namespace DataTest;

namespace {

std::string Describe(const std::optional<FormationRecord>& r)
{
    if (!r)
        return "none";
    std::ostringstream out;
    out << r->Left << '|' << r->Right << '|' << r->Top << '|' << r->Bottom << '|' << r->Name << '|'
        << r->SelenographicLatitude << '|' << r->SelenographicLongitude << '|' << r->HeightText << '|'
        << r->Description[0] << '|' << r->Description[1].size() << ':' << r->Description[1].substr(0, 40) << '|'
        << r->Description[2] << '|' << int(r->Kind);
    return out.str();
}

struct Size {
    int Records;
    bool Quirks;
};

class StreamingLookups : public DataFolder, public ::testing::WithParamInterface<Size> {};

TEST_P(StreamingLookups, AgreeWithTheWholeFileReference)
{
    const Size size = GetParam();
    const CatalogueTest::GeneratedCatalogue catalogue = CatalogueTest::GenerateCatalogue(size.Records, 4711, size.Quirks);
    Write("objects.dat", catalogue.Bytes);

    const std::vector<std::string> names = ListFormationNames(Folder);
    ASSERT_EQ(names, ReferenceCatalogue::ListFormationNames(Folder));
    // The list reads records by the rule of the lookups, blank lines in
    // front of a record included.
    ASSERT_EQ(names.size(), catalogue.Records.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(names[i], catalogue.Records[i].Name) << i;

    // The first, the last, a sample in between, a missing name.
    std::vector<std::string> wanted = {catalogue.Records.front().Name, catalogue.Records.back().Name,
                                       "Nicht im Katalog", ""};
    std::mt19937 random(size.Records);
    for (int i = 0; i < 40; ++i)
        wanted.push_back(catalogue.Records[random() % catalogue.Records.size()].Name);
    for (const std::string& name : wanted)
        EXPECT_EQ(Describe(FindFormationByName(Folder, name)),
                  Describe(ReferenceCatalogue::FindFormationByName(Folder, name)))
            << name;

    // Points all over the map and beyond it, and the frame centre of the last record.
    std::vector<std::pair<int, int>> points = {{-1, -1}, {0, 0}, {400, 400}, {1000, 5}};
    for (int i = 0; i < 40; ++i)
        points.emplace_back(static_cast<int>(random() % 401), static_cast<int>(random() % 401));
    const CatalogueTest::GeneratedRecord& last = catalogue.Records.back();
    points.emplace_back((last.Left + last.Right) / 2, (last.Top + last.Bottom) / 2);
    for (const auto& [column, row] : points)
        EXPECT_EQ(Describe(FindFormationAt(Folder, column, row)),
                  Describe(ReferenceCatalogue::FindFormationAt(Folder, column, row)))
            << column << ", " << row;
}

INSTANTIATE_TEST_SUITE_P(GeneratedCatalogues, StreamingLookups,
                         ::testing::Values(Size{155, false}, Size{155, true}, Size{1000, true}, Size{10000, false},
                                           Size{10000, true}, Size{100000, false}, Size{100000, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.Records) + (info.param.Quirks ? "_quirks" : "");
                         });

// Every read operation of LineStream gives what LineReader gives on the whole
// bytes, whatever the chunk size: records read field by field, names skipped
// to, the end of the file found at the same place.
TEST_F(DataFolder, LineStreamReadsAsTheWholeFileReaderAtAnyChunkSize)
{
    const std::string texts[] = {
        CatalogueTest::GenerateCatalogue(60, 1, true).Bytes,
        Crlf({"1", "2", "3", "4", "Name", "", "", "", "", "", "", "2"}) + "\r\n\n\r\n", // blank lines at the end
        "5 Text\n-6\r\n+7\n8\nLF-Zeilen\n\r\r\n\n\n\n\n\n\n1", // LF line ends, CR inside a line, no last line end
        "\r", // a CR of its own is a line
        "",
    };
    for (const std::string& text : texts) {
        Write("objects.dat", text);
        for (const std::size_t chunk : {16, 17, 31, 64, 4096}) {
            SCOPED_TRACE("chunk " + std::to_string(chunk) + ", text of " + std::to_string(text.size()) + " bytes");
            LineReader whole(text);
            LineStream stream(File("objects.dat"), chunk);
            int records = 0;
            for (;;) {
                const bool more = !whole.OnlyEmptyLinesRemain();
                ASSERT_EQ(stream.NextRecord(), more) << "record " << records;
                if (!more)
                    break;
                ++records;
                // Alternating reads: integers, whole lines, skipped lines.
                std::vector<std::string> expected, got;
                for (int i = 0; i < 4; ++i) {
                    expected.push_back(std::to_string(whole.ReadInteger()));
                    got.push_back(std::to_string(stream.ReadInteger()));
                }
                std::vector<std::string_view> gotViews;
                for (int i = 0; i < 7; ++i) {
                    expected.emplace_back(whole.ReadLine());
                    gotViews.push_back(stream.ReadLine());
                }
                whole.SkipLine();
                stream.SkipLine();
                // Passing a number over goes as far as reading it.
                if (!whole.OnlyEmptyLinesRemain()) {
                    whole.SkipInteger();
                    stream.SkipInteger();
                    expected.emplace_back(whole.ReadLine());
                    gotViews.push_back(stream.ReadLine());
                }
                // The views of a record stay valid until the next record.
                for (const std::string_view view : gotViews)
                    got.emplace_back(view);
                ASSERT_EQ(got, expected) << "record " << records;
            }
            EXPECT_EQ(stream.ReadLine(), "");
            EXPECT_EQ(stream.ReadInteger(), 0);
        }
    }
}

TEST_F(DataFolder, StreamingLookupsReportFileErrorsAsBefore)
{
    EXPECT_EQ(ErrorOf([&] { FindFormationByName(Folder, "x"); }), "Datei nicht gefunden");
    EXPECT_EQ(ErrorOf([&] { ForEachFormationName(Folder, [](std::string_view) {}); }), "Datei nicht gefunden");
    // A record without a number where the frame begins: the lookup that
    // reaches it fails, one that finds its record earlier does not.
    Write("objects.dat", Crlf({"1", "2", "3", "4", "Erster", "", "", "", "", "", "", "1", "kaputt", "2", "3", "4",
                               "Zweiter", "", "", "", "", "", "", "1"}));
    EXPECT_EQ(ErrorOf([&] { FindFormationByName(Folder, "Zweiter"); }), "E/A-Fehler 106");
    EXPECT_EQ(ErrorOf([&] { ReferenceCatalogue::FindFormationByName(Folder, "Zweiter"); }), "E/A-Fehler 106");
    EXPECT_EQ(FindFormationByName(Folder, "Erster")->Name, "Erster");
    EXPECT_EQ(ListFormationNames(Folder), (std::vector<std::string>{"Erster", "Zweiter"}));
}

} // namespace
