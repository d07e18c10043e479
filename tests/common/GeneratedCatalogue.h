// Generated formation catalogues in the layout of objects.dat, for the
// catalogue tests and benchmarks: Windows-1252 names in random order
// (letters with umlauts and accents, case variants, repeated names), frames
// spread over the map, description lines of typical length, Kind '1', '0'
// and '2'. The same seed gives the same bytes.
//
// With quirks, the file also holds what a hand-edited catalogue may hold:
// blank lines between records, integer lines with text behind the number,
// a CR of its own inside a text line, a line far longer than a read chunk,
// and no line end after the last line.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace CatalogueTest {

struct GeneratedRecord {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    std::string Name; // Windows-1252
};

struct GeneratedCatalogue {
    std::string Bytes;
    std::vector<GeneratedRecord> Records; // in file order
};

inline std::string GeneratedName(std::mt19937& random)
{
    // Syllables with Windows-1252 letters: ä ö ü Ä Ö Ü ß é è á.
    static const char* const syllables[] = {
        "al", "Bo", "cop", "Er", "nik", "us", "pla", "to", "\xE4r", "\xF6s", "\xFC", "\xC4",
        "\xD6", "\xDC", "\xDF", "\xE9", "\xE8", "\xE1", "Mons ", "Rima ", "de ", "la", "Pi", "co",
    };
    std::uniform_int_distribution<int> count(1, 5);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(syllables)) - 1);
    std::string name;
    for (int i = count(random); i > 0; --i)
        name += syllables[pick(random)];
    if (random() % 7 == 0)
        name += " " + std::string(1, static_cast<char>('A' + random() % 26));
    return name;
}

inline GeneratedCatalogue GenerateCatalogue(int count, std::uint32_t seed, bool quirks = false)
{
    std::mt19937 random(seed);
    GeneratedCatalogue catalogue;
    catalogue.Records.reserve(static_cast<std::size_t>(count));
    catalogue.Bytes.reserve(static_cast<std::size_t>(count) * 190);
    std::uniform_int_distribution<int> corner(0, 390);
    std::uniform_int_distribution<int> side(0, 30);
    for (int i = 0; i < count; ++i) {
        GeneratedRecord record;
        record.Left = corner(random);
        record.Right = record.Left + side(random);
        record.Top = corner(random);
        record.Bottom = record.Top + side(random);
        // Some names again, some again in other letter case.
        if (i > 0 && random() % 20 == 0) {
            record.Name = catalogue.Records[random() % catalogue.Records.size()].Name;
            if (random() % 2 && !record.Name.empty() && record.Name[0] >= 'a' && record.Name[0] <= 'z')
                record.Name[0] = static_cast<char>(record.Name[0] - 'a' + 'A');
        } else {
            record.Name = GeneratedName(random);
        }
        const bool quirky = quirks && random() % 10 == 0;
        std::string& out = catalogue.Bytes;
        if (quirky && random() % 2)
            out += "\r\n\n"; // blank lines in front of a record
        out += std::to_string(record.Left) + (quirky ? " Spalte\r\n" : "\r\n");
        out += std::to_string(record.Right) + "\r\n";
        out += std::to_string(record.Top) + "\r\n";
        out += std::to_string(record.Bottom) + "\r\n";
        out += record.Name + "\r\n";
        out += std::to_string(-60 + static_cast<int>(random() % 120)) + ",25\r\n";
        out += std::to_string(-80 + static_cast<int>(random() % 160)) + ",5\r\n";
        out += (random() % 3 ? std::to_string(random() % 5000) : std::string()) + "\r\n";
        out += quirky ? "Wall mit\rCR\r\n" : "Ringwallebene mit flachem Boden\r\n";
        out += quirks && i == count / 2 ? std::string(200000, 'x') + "\r\n" : "und einigen kleinen Kratern\r\n";
        out += "Wall im Westen abgetragen\r\n";
        out += random() % 10 == 0 ? "2\r\n" : (random() % 2 ? "1\r\n" : "0\r\n");
        catalogue.Records.push_back(std::move(record));
    }
    if (quirks && catalogue.Bytes.size() >= 2)
        catalogue.Bytes.resize(catalogue.Bytes.size() - 2); // no line end after the last line
    return catalogue;
}

} // namespace CatalogueTest
