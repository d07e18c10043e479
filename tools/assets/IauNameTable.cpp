/*
 * Converts the IAU lunar name table into iaunames.dat. Each data row becomes one tab-separated
 * Windows-1252 line: the name, a German feature type, the diameter and six coordinate columns in
 * the program's float text, and two German lines about where the name comes from. Those lines come
 * from the English wording of the note. Leading nationalities become a country, occupations become
 * fields, and a bracket with years becomes German year words. Each origin line stays within 30
 * Windows-1252 characters, and parts that don't fit are dropped. A failing row throws before
 * anything is written, because the text is only collected until the end.
 */
#include "tools/assets/IauNameTable.h"

#include "data/Cp1252.h"
#include "engine/NumberText.h"
#include "data/TextFile.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <vector>

namespace AssetTools {

namespace {

// The same 30-character limit named in the thrown messages.
constexpr std::size_t MaxLine = 30;

struct Pair {
    const char* From;
    const char* To;
};

// IAU descriptors, singular and plural as the table gives them.
constexpr Pair FeatureTypes[] = {
    {"Crater, craters", "Krater"},       {"Satellite Feature", "Nebenkrater"},
    {"Rima, rimae", "Rille"},            {"Landing site name", "Landestelle"},
    {"Dorsum, dorsa", "Rücken"},         {"Mare, maria", "Mare"},
    {"Lacus, lacūs", "See"},             {"Vallis, valles", "Tal"},
    {"Sinus, sinūs", "Bucht"},           {"Catena, catenae", "Kraterkette"},
    {"Promontorium, promontoria", "Kap"}, {"Rupes, rupēs", "Steilstufe"},
    {"Palus, paludes", "Sumpf"},         {"Planitia, planitiae", "Ebene"},
    {"Oceanus, oceani", "Ozean"},        {"Albedo Feature", "Albedostruktur"},
};

// Nationalities in the notes and the country (or realm) they stand for.
constexpr Pair Countries[] = {
    {"German", "Deutschland"},   {"French", "Frankreich"},    {"British", "Großbritannien"},
    {"English", "England"},      {"American", "USA"},         {"Greek", "Griechenland"},
    {"Italian", "Italien"},      {"Russian", "Russland"},     {"Scottish", "Schottland"},
    {"Dutch", "Niederlande"},    {"Soviet", "Sowjetunion"},   {"Austrian", "Österreich"},
    {"Roman", "Röm. Reich"},     {"Swedish", "Schweden"},     {"Swiss", "Schweiz"},
    {"Danish", "Dänemark"},      {"Spanish", "Spanien"},      {"Belgian", "Belgien"},
    {"Polish", "Polen"},         {"Irish", "Irland"},         {"Czechoslovakian", "Tschechoslowakei"},
    {"Persian", "Persien"},      {"Egyptian", "Ägypten"},     {"Norwegian", "Norwegen"},
    {"Portuguese", "Portugal"},  {"Hungarian", "Ungarn"},     {"Japanese", "Japan"},
    {"Finnish", "Finnland"},     {"Moroccan", "Marokko"},     {"Iraqi", "Irak"},
    {"Indian", "Indien"},        {"Babylonian", "Babylonien"}, {"Canadian", "Kanada"},
    {"Australian", "Australien"}, {"Mexican", "Mexiko"},      {"Brazilian", "Brasilien"},
    {"Argentinean", "Argentinien"}, {"Argentine", "Argentinien"}, {"Carthaginian", "Karthago"},
    {"Syrian", "Syrien"},        {"Bohemian", "Böhmen"},      {"Arab", "Arabien"},
    {"Arabic", "Arabien"},       {"Slovenian", "Slowenien"},  {"Chinese", "China"},
    {"Ukrainian", "Ukraine"},    {"Czech", "Tschechien"},     {"Croatian", "Kroatien"},
    {"Serbian", "Serbien"},      {"Estonian", "Estland"},     {"Romanian", "Rumänien"},
    {"Bulgarian", "Bulgarien"},  {"Turkish", "Türkei"},       {"Icelandic", "Island"},
};

// Occupations in the notes and the German name of their field.
constexpr Pair Fields[] = {
    {"astronomer", "Astronomie"},            {"mathematician", "Mathematik"},
    {"physicist", "Physik"},                 {"mathematical physicist", "Physik"},
    {"geologist", "Geologie"},               {"chemist", "Chemie"},
    {"philosopher", "Philosophie"},          {"natural philosopher", "Naturphilosophie"},
    {"explorer", "Forschungsreisen"},        {"geographer", "Geographie"},
    {"polar geographer", "Polarforschung"},  {"doctor", "Medizin"},
    {"physician", "Medizin"},                {"scientist", "Wissenschaft"},
    {"natural scientist", "Naturforschung"}, {"naturalist", "Naturforschung"},
    {"inventor", "Erfindungen"},             {"optician", "Optik"},
    {"selenographer", "Mondkartographie"},   {"engineer", "Technik"},
    {"astrophysicist", "Astrophysik"},       {"rocketry scientist", "Raketentechnik"},
    {"rocket scientist", "Raketentechnik"},  {"benefactor", "Mäzen"},
    {"philanthropist", "Mäzen"},             {"cartographer", "Kartographie"},
    {"geophysicist", "Geophysik"},           {"mineralogist", "Mineralogie"},
    {"meteorologist", "Meteorologie"},       {"natural historian", "Naturgeschichte"},
    {"physiologist", "Physiologie"},         {"writer", "Literatur"},
    {"poet", "Dichtung"},                    {"navigator", "Seefahrt"},
    {"chronologist", "Chronologie"},         {"paleontologist", "Paläontologie"},
    {"historian", "Geschichte"},             {"archaeologist", "Archäologie"},
    {"zoologist", "Zoologie"},               {"biologist", "Biologie"},
    {"photographer", "Fotografie"},          {"astronaut", "Raumfahrt"},
    {"space scientist", "Raumfahrt"},        {"pathologist", "Pathologie"},
    {"theologian", "Theologie"},             {"botanist", "Botanik"},
    {"aviator", "Luftfahrt"},                {"aeronaut", "Luftfahrt"},
    {"geodesist", "Geodäsie"},               {"hydrographer", "Hydrographie"},
    {"seismologist", "Seismologie"},         {"radio engineer", "Funktechnik"},
    {"artist", "Kunst"},                     {"geometer", "Geometrie"},
    {"geometrician", "Geometrie"},           {"geochemist", "Geochemie"},
    {"oceanographer", "Ozeanographie"},      {"spectroscopist", "Spektroskopie"},
    {"instrument maker", "Instrumentenbau"}, {"horologist", "Uhrmacherei"},
    {"astrogeologist", "Astrogeologie"},     {"petrologist", "Petrologie"},
    {"pharmacologist", "Pharmakologie"},     {"psychologist", "Psychologie"},
    {"stratigrapher", "Stratigraphie"},      {"geoscientist", "Geowissenschaft"},
    {"Earth scientist", "Geowissenschaft"},  {"emperor", "Kaiser"},
    {"scholar", "Gelehrter"},                {"astrologer", "Astrologie"},
    {"telescope designer", "Teleskopbau"},
};

// Letters of IAU names that Windows-1252 lacks, and the base letter written instead.
constexpr Pair BaseLetters[] = {
    {"ě", "e"}, {"Ě", "E"}, {"ř", "r"}, {"š", "s"}, {"ū", "u"}, {"ā", "a"}, {"ī", "i"}, {"ō", "o"},
    {"ł", "l"}, {"ń", "n"}, {"ś", "s"}, {"ć", "c"}, {"ğ", "g"}, {"ı", "i"}, {"ş", "s"},
};

// Linear search, first exact match; nullptr when the key is absent.
const char* Lookup(const Pair* begin, const Pair* end, std::string_view key)
{
    for (const Pair* p = begin; p != end; ++p)
        if (key == p->From)
            return p->To;
    return nullptr;
}

// Windows-1252 uses one byte per character, so the byte count is the character count.
std::size_t Cp1252Length(const std::string& utf8) { return DataFiles::Utf8ToCp1252(utf8).size(); }

// Strips blanks and full stops at both ends: " astronomer." gives "astronomer"; text made only of
// them gives an empty string.
std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" .");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" .");
    return std::string(text.substr(first, last - first + 1));
}

// Always returns at least one part. An empty text gives one empty part, and adjacent separators
// give empty parts: "a--b" split on "-" gives "a", "", "b".
std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + separator.size());
    }
}

// "(1772-1826)", "(c. 1200-1256)", "(unkn-fl. 1561)" in German words.
std::string GermanYears(std::string years)
{
    // The order matters: "fl." before "c." before "B.C.". So "(fl. c. 361 B.C.)" becomes "(wirkte
    // um 361 v. Chr.)", and "(unkn-fl. 1561)" becomes "(?-wirkte 1561)".
    const std::pair<std::regex, const char*> words[] = {
        {std::regex("unkn\\.?"), "?"},
        {std::regex("fl\\. ?"), "wirkte "},
        {std::regex("c\\. ?"), "um "},
        {std::regex("B\\.C\\."), "v. Chr."},
    };
    for (const auto& [pattern, german] : words)
        years = std::regex_replace(years, pattern, german);
    return years;
}

// "German-born Russian geologist, explorer (1741-1811)" -> country, fields, years.
std::array<std::string, 2> PersonLines(std::string_view description)
{
    // The years are the last bracket that reads like years ("(21)" in
    // "discoverer of asteroid (21) Lutetia (1802-1866)" is not one).
    std::string years;
    std::size_t open = std::string_view::npos;
    // Each year-like bracket overwrites years, so the last one is kept, while open keeps the first
    // one, and the words end there.
    for (std::size_t at = description.find('('); at != std::string_view::npos; at = description.find('(', at + 1)) {
        const std::size_t close = description.find(')', at);
        if (close == std::string_view::npos)
            break;
        const std::string_view inside = description.substr(at, close - at + 1);
        if (inside.find('-') != std::string_view::npos || inside.find("B.C.") != std::string_view::npos
            || inside.find("fl.") != std::string_view::npos || inside.find("c.") != std::string_view::npos) {
            years = GermanYears(std::string(inside));
            if (open == std::string_view::npos)
                open = at;
        }
    }
    // Without a year-like bracket the words end at the first bracket, or at the end of the text
    // when there is none.
    if (open == std::string_view::npos)
        open = description.find('(');
    std::string words = Trim(description.substr(0, open));

    // Leading nationalities; the last one is where the person worked.
    std::string country;
    // Example "German-born Russian geologist, explorer": "German-born" gives Deutschland, then
    // "Russian" overwrites it with Russland, and "geologist," stops the loop. A final word with no
    // blank after it is never taken as a nationality.
    for (;;) {
        const std::size_t blank = words.find(' ');
        if (blank == std::string::npos)
            break;
        const std::string word = words.substr(0, blank);
        std::string last;
        for (const std::string& part : Split(word, "-"))
            if (part != "born")
                last = part;
        const char* found = Lookup(std::begin(Countries), std::end(Countries), last);
        if (!found)
            break;
        country = found;
        words.erase(0, blank + 1);
    }

    std::string fields;
    // Occupations are split on commas and then on " and "; "geologist, explorer" gives "Geologie,
    // Forschungsreisen".
    for (std::string occupation : Split(words, ",")) {
        for (std::string single : Split(Trim(occupation), " and ")) {
            if (const std::size_t of = single.find(" of "); of != std::string::npos)
                single.erase(of); // "astronomer of German origin"
            const char* field = Lookup(std::begin(Fields), std::end(Fields), Trim(single));
            // A field whose text already appears in the list is skipped.
            if (!field || fields.find(field) != std::string::npos)
                continue;
            const std::string longer = fields.empty() ? field : fields + ", " + field;
            // A field that would push the line past the limit is dropped, but later, shorter ones
            // may still fit.
            if (Cp1252Length(longer) <= MaxLine)
                fields = longer;
        }
    }

    std::string origin = country;
    if (!years.empty()) {
        // Country and years together, e.g. "Russland (1741-1811)". If that is too long only the
        // country is kept; the years alone are used when there is no country.
        const std::string withYears = origin.empty() ? years : origin + " " + years;
        if (Cp1252Length(withYears) <= MaxLine)
            origin = withYears;
    }
    return {fields, origin};
}

} // namespace

std::string GermanFeatureType(std::string_view iauType, std::string_view name)
{
    // Names starting with "Montes" are ranges; every other "Mons" is a single mountain.
    if (iauType == "Mons, montes")
        return name.rfind("Montes", 0) == 0 ? "Gebirge" : "Berg";
    if (const char* type = Lookup(std::begin(FeatureTypes), std::end(FeatureTypes), iauType))
        return type;
    throw std::runtime_error("unknown IAU feature type '" + std::string(iauType) + "'");
}

std::array<std::string, 2> GermanOrigin(std::string_view note)
{
    std::array<std::string, 2> lines;
    const std::string text = Trim(note);
    std::smatch match;
    // The cases are tried in this order. A note that fits none, such as one starting with a quote
    // or one without a bracket, leaves both lines empty.
    if (text.rfind("Named from nearby", 0) == 0) {
        lines = {"Name vom nahen Krater", ""};
    } else if (std::regex_search(text, match, std::regex("Astronaut-named feature, (Apollo \\d+)"))) {
        // match[1] is the "Apollo" mission text captured by the pattern.
        lines = {"Name der Astronauten", match[1].str()};
    } else if (const std::size_t semicolon = text.find(';'); semicolon != std::string::npos) {
        // "Given names; nationality occupations (years)"; of several people, the first.
        std::string person = text.substr(semicolon + 1);
        if (const std::size_t next = person.find(';'); next != std::string::npos)
            person.erase(next);
        lines = PersonLines(person);
    } else if (text.find('(') != std::string::npos && text.front() != '"') {
        lines = PersonLines(text); // a person without given names: "Greek astronomer (fl. c. 361 B.C.)"
    }
    // PersonLines already keeps within the limit; this also covers the fixed and mission texts.
    for (const std::string& line : lines)
        if (Cp1252Length(line) > MaxLine)
            throw std::runtime_error("origin line '" + line + "' is longer than 30 characters");
    return lines;
}

std::string Cp1252Name(std::string_view utf8Name)
{
    std::string name(utf8Name);
    // Every occurrence of each letter is replaced before conversion.
    for (const Pair& letter : BaseLetters)
        for (std::size_t at; (at = name.find(letter.From)) != std::string::npos;)
            name.replace(at, std::string_view(letter.From).size(), letter.To);
    std::string bytes = DataFiles::Utf8ToCp1252(name);
    // If converting back doesn't give the same text, some letter had no Windows-1252 form, and the
    // whole run stops.
    if (DataFiles::Cp1252ToUtf8(bytes) != name)
        throw std::runtime_error("name '" + std::string(utf8Name) + "' has a letter without a Windows-1252 form");
    return bytes;
}

void WriteIauNames(const std::filesystem::path& sourceFolder, const std::filesystem::path& targetFolder)
{
    const std::filesystem::path source = sourceFolder / "iau-moon-features.tsv";
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + source.string());
    DataFiles::LineWriter writer;
    std::string line;
    bool header = true;
    std::size_t count = 0;
    while (std::getline(in, line)) {
        // CR is stripped for CR LF input; blank lines and lines starting with '#' are skipped,
        // before the header too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        if (header) { // name type code diameter_km lat lon min_lat max_lat min_lon max_lon approved origin
            // Only a prefix test, so extra columns after "origin" are accepted.
            if (line.rfind("name\ttype\tcode\tdiameter_km\tlat\tlon\tmin_lat\tmax_lat\tmin_lon\tmax_lon\tapproved\torigin", 0) != 0)
                throw std::runtime_error(source.string() + ": unexpected columns");
            header = false;
            continue;
        }
        const std::vector<std::string> f = Split(line, "\t");
        // At least twelve fields; fields past the twelfth are ignored.
        if (f.size() < 12)
            throw std::runtime_error(source.string() + ": short row '" + line + "'");
        const auto number = [&](const std::string& text) {
            char* end = nullptr;
            // strtod must use up the whole text; an empty or partly numeric text throws, and the
            // value is written again in the program's float text.
            const double value = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0')
                throw std::runtime_error(source.string() + ": '" + text + "' is no number");
            return Rechn::FloatToText(value);
        };
        // Parsed loosely, only to decide whether the column is left empty: a zero, negative or
        // unreadable diameter gives an empty field.
        const double diameter = std::strtod(f[3].c_str(), nullptr);
        const std::array<std::string, 2> origin = GermanOrigin(f[11]);
        std::string record = Cp1252Name(f[0]);
        // Column order after the name: type, diameter, lat, lon, min_lat, max_lat, min_lon,
        // max_lon, then the two origin lines.
        for (const std::string& field : {DataFiles::Utf8ToCp1252(GermanFeatureType(f[1], f[0])),
                                         diameter > 0 ? number(f[3]) : std::string(), number(f[4]), number(f[5]),
                                         number(f[6]), number(f[7]), number(f[8]), number(f[9]),
                                         DataFiles::Utf8ToCp1252(origin[0]), DataFiles::Utf8ToCp1252(origin[1])})
            record += "\t" + field;
        writer.WriteLine(record);
        ++count;
    }
    // A table with a header but no rows throws instead of writing an empty file.
    if (count == 0)
        throw std::runtime_error(source.string() + ": no names");
    // Reached only after every row succeeded; the file receives all collected lines at once.
    DataFiles::ReplaceFile(targetFolder, "iaunames.dat", "iaunames2.dat", writer.Text());
}

} // namespace AssetTools
