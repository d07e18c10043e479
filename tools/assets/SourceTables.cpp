/*
 * Reads the tab-separated research tables through a private Table class that loads the whole file,
 * maps header names to column indices and keeps every non-empty row as a list of fields.
 * ReadFormationTable and ReadPlaceTable walk the rows in order, fetch each field by header name
 * through Text, Number or OptionalWholeNumber, and check the rules that link fields. Each failure
 * throws std::runtime_error naming the file and the row or column. The order of the columns in the
 * file therefore does not matter, and extra columns are ignored.
 */
#include "tools/assets/SourceTables.h"

#include <charconv>
#include <fstream>
#include <map>
#include <stdexcept>

namespace AssetTools {

namespace {

// n tabs give n + 1 fields and empty fields are kept: "a\t\tb" gives "a", "", "b", and a line
// ending in a tab gives a trailing empty field.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// A table: header names to column numbers, and the rows.
class Table {
public:
    explicit Table(const std::filesystem::path& file) : file_(file)
    {
        // Binary mode keeps the CR of CRLF lines, which StripCr removes, so the file reads the
        // same on every platform.
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot open " + file.string());
        std::string line;
        if (!std::getline(in, line))
            throw std::runtime_error(file.string() + ": no header line");
        const std::vector<std::string> header = SplitTabs(StripCr(line));
        for (std::size_t i = 0; i < header.size(); ++i)
            columns_[header[i]] = i;
        while (std::getline(in, line)) {
            line = StripCr(line);
            // Blank lines are skipped, so "data row" numbers in messages count non-empty rows, not
            // file lines.
            if (!line.empty())
                rows_.push_back(SplitTabs(line));
        }
    }

    std::size_t RowCount() const { return rows_.size(); }

    // The row must be below RowCount(). An unknown header is reported as a missing column, while a
    // row with too few fields is reported as a missing field with its row.
    const std::string& Text(std::size_t row, const std::string& column) const
    {
        const auto found = columns_.find(column);
        if (found == columns_.end())
            throw std::runtime_error(file_.string() + ": no column '" + column + "'");
        const std::vector<std::string>& fields = rows_[row];
        if (found->second >= fields.size())
            throw std::runtime_error(Where(row) + ": no field '" + column + "'");
        return fields[found->second];
    }

    double Number(std::size_t row, const std::string& column) const
    {
        const std::string& text = Text(row, column);
        double value = 0.0;
        // std::from_chars does not depend on the locale and expects a decimal point. The whole
        // text must be used, so "1.5 " and "+1.5" are rejected, as is an empty field.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size())
            throw std::runtime_error(Where(row) + ": '" + text + "' in column '" + column
                                     + "' is not a number");
        return value;
    }

    std::optional<int> OptionalWholeNumber(std::size_t row, const std::string& column) const
    {
        const std::string& text = Text(row, column);
        // An empty field means "no value"; "12.5" throws, because parsing stops at the '.'.
        if (text.empty())
            return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            throw std::runtime_error(Where(row) + ": '" + text + "' in column '" + column
                                     + "' is not a whole number");
        return value;
    }

private:
    static std::string StripCr(std::string line)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    std::string Where(std::size_t row) const
    {
        // row + 1 makes the numbers in messages start at 1.
        return file_.string() + ", data row " + std::to_string(row + 1);
    }

    std::filesystem::path file_;
    std::map<std::string, std::size_t> columns_;
    std::vector<std::vector<std::string>> rows_;
};

} // namespace

std::vector<FormationSource> ReadFormationTable(const std::filesystem::path& file)
{
    const Table table(file);
    std::vector<FormationSource> formations;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        FormationSource f;
        f.Name = table.Text(row, "name");
        f.GermanType = table.Text(row, "german_type");
        f.Latitude = table.Number(row, "lat");
        f.Longitude = table.Number(row, "lon");
        f.DiameterKm = table.Number(row, "diameter_km");
        f.HeightM = table.OptionalWholeNumber(row, "height_m");
        f.HeightKind = table.Text(row, "height_kind");
        f.HeightSource = table.Text(row, "height_source");
        f.Note = table.Text(row, "note");
        f.LolaDepthM = table.OptionalWholeNumber(row, "lola_depth_m");
        // This check runs after all fields are read, so a missing column is reported before an
        // empty name.
        if (f.Name.empty())
            throw std::runtime_error(file.string() + ", data row " + std::to_string(row + 1)
                                     + ": empty name");
        // The height and its kind must come together. A height of 3000 with an empty kind gives
        // true == true and throws, and so does a kind without a height; no height and no kind
        // passes.
        if (f.HeightM.has_value() == f.HeightKind.empty())
            throw std::runtime_error(file.string() + ": " + f.Name
                                     + ": a height needs its kind and a kind its height");
        formations.push_back(std::move(f));
    }
    return formations;
}

std::vector<PlaceSource> ReadPlaceTable(const std::filesystem::path& file)
{
    // Only name, lat and lon are read; other columns may be present.
    const Table table(file);
    std::vector<PlaceSource> places;
    for (std::size_t row = 0; row < table.RowCount(); ++row) {
        PlaceSource p;
        p.Name = table.Text(row, "name");
        p.Latitude = table.Number(row, "lat");
        p.Longitude = table.Number(row, "lon");
        if (p.Name.empty())
            throw std::runtime_error(file.string() + ", data row " + std::to_string(row + 1)
                                     + ": empty name");
        places.push_back(std::move(p));
    }
    return places;
}

} // namespace AssetTools
