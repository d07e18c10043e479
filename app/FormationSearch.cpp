/*
 * Searches the IAU names and adopts a found name as a user formation record. Every name and query
 * is folded by SearchKey into lower-case ASCII words. SearchKeysOf adds German keys for the names
 * in GermanNames, and QueryForms adds a form of the query with German umlaut spellings folded.
 * SearchIauNames keeps the best match of each name across these keys and forms, then sorts.
 * AdoptionRecord projects the formation's bounding box onto map pixels and fits a frame round its
 * centre; Adopt writes the record only if the name is new and within ±90°.
 */
#include "app/FormationSearch.h"

#include "data/Cp1252.h"
#include "engine/MapGeometry.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace App {

namespace {

using Rechn::FirstReachablePixel;
using Rechn::LastReachablePixel;
using Rechn::MapCentreLatitude;
using Rechn::MapCentreLongitude;
constexpr int MapCentrePixel = Rechn::MapDiscCentre;
// Each side is sampled at BorderSamples + 1 points (t = 0, 1/32, … 1), so the corners are
// included.
constexpr int BorderSamples = 32; // points along each side of the bounding box
constexpr const char* SatelliteType = "Nebenkrater";

// Windows-1252 letters 0xC0..0xFF folded (lower case, no accent).
constexpr const char* Folded[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", // C0
    "d", "n", "o", "o", "o", "o", "o", " ", "o", "u", "u", "u", "u", "y", "th", "ss", // D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", // E0
    "d", "n", "o", "o", "o", "o", "o", " ", "o", "u", "u", "u", "u", "y", "th", "y",  // F0
};

// Splits on single blanks and drops empty pieces: "mons  pico" gives {"mons", "pico"}.
std::vector<std::string> Words(const std::string& key)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < key.size()) {
        std::size_t end = key.find(' ', start);
        if (end == std::string::npos)
            end = key.size();
        if (end > start)
            words.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// German names of the best-known formations, as observers in German-speaking
// countries call them: the German forms that the German-language Wikipedia
// gives in its list of the lunar maria ("Liste der Maria des Erdmondes") and
// in its articles on these craters, mountain ranges and valleys. UTF-8;
// a name of the IAU that begins with the Latin name followed by a blank (a
// satellite crater, "Copernicus A") is found by the German one too.
struct GermanName {
    const char* German;
    const char* Latin;
};
constexpr GermanName GermanNames[] = {
    {"Kopernikus", "Copernicus"},
    {"Ptolemäus", "Ptolemaeus"},
    {"Hipparch", "Hipparchus"},
    {"Aristarch", "Aristarchus"},
    {"Herodot", "Herodotus"},
    {"Julius Cäsar", "Julius Caesar"},
    {"Hevel", "Hevelius"},
    {"Eudoxos", "Eudoxus"},
    {"Regenmeer", "Mare Imbrium"},
    {"Meer der Ruhe", "Mare Tranquillitatis"},
    {"Meer der Heiterkeit", "Mare Serenitatis"},
    {"Meer der Gefahren", "Mare Crisium"},
    {"Ozean der Stürme", "Oceanus Procellarum"},
    {"Wolkenmeer", "Mare Nubium"},
    {"Meer der Feuchtigkeit", "Mare Humorum"},
    {"Nektarmeer", "Mare Nectaris"},
    {"Meer der Fruchtbarkeit", "Mare Fecunditatis"},
    {"Meer der Kälte", "Mare Frigoris"},
    {"Meer der Dünste", "Mare Vaporum"},
    {"Regenbogenbucht", "Sinus Iridum"},
    {"Taubucht", "Sinus Roris"},
    {"Apenninen", "Montes Apenninus"},
    {"Alpen", "Montes Alpes"},
    {"Kaukasus", "Montes Caucasus"},
    {"Karpaten", "Montes Carpatus"},
    {"Alpental", "Vallis Alpes"},
    {"Gerade Wand", "Rupes Recta"},
};

struct GermanKey {
    std::string German;
    std::string Latin;
};

const std::vector<GermanKey>& GermanKeys()
{
    // Built once, on the first call, as a function-local static. Both sides go through SearchKey
    // so they compare directly with folded names and queries.
    static const std::vector<GermanKey> keys = [] {
        std::vector<GermanKey> k;
        for (const GermanName& n : GermanNames)
            k.push_back({SearchKey(DataFiles::Utf8ToCp1252(n.German)), SearchKey(DataFiles::Utf8ToCp1252(n.Latin))});
        return k;
    }();
    return keys;
}

// The query as typed and, when it spells an umlaut the German way (ae, oe,
// ue), also with the umlaut's base letter, as the keys hold it
// ("ruemker" -> "rumker"). ß is "ss" in every key already.
std::vector<std::string> QueryForms(const std::string& query)
{
    // The unchanged query stays first, so names that really are spelled with "ae", "oe" or "ue"
    // are still found.
    std::vector<std::string> forms{query};
    std::string folded;
    for (std::size_t i = 0; i < query.size(); ++i) {
        folded += query[i];
        // Every 'e' that follows a, o or u is dropped: "schroeter" gives "schroter", and "michael"
        // gives "michal" as an extra form.
        if (i + 1 < query.size() && query[i + 1] == 'e' && (query[i] == 'a' || query[i] == 'o' || query[i] == 'u'))
            ++i;
    }
    if (folded != query)
        forms.push_back(folded);
    return forms;
}

} // namespace

std::vector<std::string> SearchKeysOf(std::string_view nameCp1252)
{
    const std::string key = SearchKey(nameCp1252);
    std::vector<std::string> keys{key};
    for (const GermanKey& g : GermanKeys())
        if (key.rfind(g.Latin, 0) == 0 && (key.size() == g.Latin.size() || key[g.Latin.size()] == ' '))
            keys.push_back(g.German + key.substr(g.Latin.size()));
    return keys;
}

namespace {

int Rank(const std::string& key, const std::string& query, const std::string& firstWord)
{
    // Rank 0: the key begins with the whole query. Rank 1: some word of the key begins with the
    // query's first word. Rank 2: otherwise. Example: query "pico" ranks "pico b" 0, "mons pico" 1
    // and "picolomini" 0.
    if (key.rfind(query, 0) == 0)
        return 0;
    // Each occurrence is tried because the first one may sit inside a word while a later one
    // starts a word.
    for (std::size_t at = key.find(firstWord); at != std::string::npos; at = key.find(firstWord, at + 1))
        if (at == 0 || key[at - 1] == ' ')
            return 1;
    return 2;
}

// A map position in pixels of a selenographic point, laid onto the limb
// when it lies more than 90° from the map's centre in either coordinate.
Rechn::MapOffset ClampedMapOffset(double latitude, double longitude)
{
    const double dLat = std::clamp(latitude - MapCentreLatitude, -90.0, 90.0);
    // std::remainder brings the longitude difference into -180..180 before clamping. Example:
    // centre 0, longitude 350 gives -10, and longitude 170 gives 90, which lands on the limb.
    const double dLon = std::clamp(std::remainder(longitude - MapCentreLongitude, 360.0), -90.0, 90.0);
    return Rechn::SelenographicToMap(MapCentreLatitude + dLat, MapCentreLongitude + dLon);
}

int PixelColumn(double x) { return static_cast<int>(std::floor(MapCentrePixel + x + 0.5)); }
// The map's y grows upwards and pixel rows grow downwards, hence the minus. floor(v + 0.5) rounds
// halves upwards.
int PixelRow(double y) { return static_cast<int>(std::floor(MapCentrePixel - y + 0.5)); }

// low..high at least MinimumFrameSide wide round centre, inside the reachable part.
void FitSide(int& low, int& high, int centre)
{
    // Example with MinimumFrameSide 7: low = high = centre = 100 gives 97..103.
    if (high - low + 1 < MinimumFrameSide) {
        low = std::min(low, centre - MinimumFrameSide / 2);
        high = std::max(high, centre + MinimumFrameSide / 2);
    }
    low = std::clamp(low, FirstReachablePixel, LastReachablePixel);
    high = std::clamp(high, FirstReachablePixel, LastReachablePixel);
    // Example: centre at FirstReachablePixel + 1 gives low = First (clamped) and high = First + 4,
    // only 5 wide, so high becomes First + 6.
    if (high - low + 1 < MinimumFrameSide) { // cut by the edge: shifted inwards
        if (low == FirstReachablePixel)
            high = low + MinimumFrameSide - 1;
        else
            low = high - MinimumFrameSide + 1;
    }
}

std::string Decimals(double value, int decimals)
{
    // std::nearbyint uses the current rounding mode, which rounds halves to even by default.
    const double scale = std::pow(10.0, decimals);
    return Rechn::FloatToText(std::nearbyint(value * scale) / scale);
}

bool Elongated(const std::string& germanType)
{
    // The literal is split after \xFC because a hex escape would otherwise take the following 'c',
    // itself a hex digit, into the escape. The types are compared as Windows-1252 bytes.
    for (const char* type : {"Rille", "Tal", "Gebirge", "R\xFC" "cken", "Steilstufe", "Kraterkette"})
        if (germanType == type)
            return true;
    return false;
}

} // namespace

std::string SearchKey(std::string_view text)
{
    std::string key;
    key.reserve(text.size());
    const auto add = [&](std::string_view part) {
        for (const char c : part) {
            // Blanks are never added at the start or after another blank, so a run of separators
            // becomes one blank.
            if (c == ' ' && (key.empty() || key.back() == ' '))
                continue;
            key += c;
        }
    };
    // FoldCase runs first, so the table and the byte checks below see its output. Bytes below 0xC0
    // that are not handled here are copied unchanged.
    for (const char c : DataFiles::FoldCase(text)) {
        const auto byte = static_cast<unsigned char>(c);
        // Three more Windows-1252 letters below 0xC0 are mapped to "s", "z" and "oe"; the
        // separators include one more byte besides the ASCII ones.
        if (byte >= 0xC0)
            add(Folded[byte - 0xC0]);
        else if (byte == 0x9A)
            key += 's';
        else if (byte == 0x9E)
            key += 'z';
        else if (byte == 0x9C)
            key += "oe";
        else if (byte == ' ' || byte == '\t' || byte == '-' || byte == '\'' || byte == '.' || byte == 0x92)
            add(" ");
        else
            key += c;
    }
    // Only one trailing blank can remain, because add never appends two in a row. Example:
    // "Mons-Pico " gives "mons pico".
    if (!key.empty() && key.back() == ' ')
        key.pop_back();
    return key;
}

std::vector<DataFiles::IauName> SearchTypedQuery(const std::filesystem::path& folder, const std::string& queryUtf8)
{
    return SearchIauNames(folder, DataFiles::Utf8ToCp1252(queryUtf8));
}

std::vector<DataFiles::IauName> SearchIauNames(const std::filesystem::path& folder, std::string_view queryCp1252)
{
    struct Form {
        std::string Query;
        std::vector<std::string> Words;
    };
    std::vector<Form> forms;
    for (std::string& query : QueryForms(SearchKey(queryCp1252)))
        forms.push_back({query, Words(query)});
    // Checking the first form is enough: the folded form only drops letters after a, o or u, so it
    // has words whenever the query does.
    if (forms.front().Words.empty())
        return {};
    struct Match {
        bool Exact;
        bool Satellite;
        int Rank;
        std::string Key;
        std::size_t Index;
        DataFiles::IauName Entry;
    };
    std::vector<Match> matches;
    std::size_t index = 0;
    DataFiles::ForEachIauName(folder, [&](const DataFiles::IauName& entry) {
        // Every key of the name (its own, its German ones) against every
        // form of the query; the best rank counts, so that a German name
        // ranks as its Latin one would.
        std::optional<Match> best;
        // A match is best when it is exact, otherwise when its rank is lower. Its sort key is
        // keys.front(), the name's own key, so a German key changes the rank but not the
        // alphabetical order.
        const std::vector<std::string> keys = SearchKeysOf(entry.Name);
        for (const std::string& key : keys)
            for (const Form& form : forms) {
                const bool all = std::all_of(form.Words.begin(), form.Words.end(), [&](const std::string& word) {
                    return key.find(word) != std::string::npos;
                });
                if (!all)
                    continue;
                const bool exact = key == form.Query;
                const int rank = Rank(key, form.Query, form.Words.front());
                if (!best || (exact && !best->Exact) || (exact == best->Exact && rank < best->Rank))
                    best = Match{exact, entry.GermanType == SatelliteType, rank, keys.front(), index, {}};
            }
        if (best) {
            // The entry is copied once, after every key and form has been tried, not each time
            // best improves.
            best->Entry = entry;
            matches.push_back(std::move(*best));
        }
        ++index;
        return true;
    });
    // Order of the tests: exact before inexact, then named formations before satellite craters,
    // then lower rank, then own key, then position in the file, so that ties keep the file order.
    std::sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        if (a.Exact != b.Exact)
            return a.Exact;
        if (a.Satellite != b.Satellite)
            return b.Satellite;
        if (a.Rank != b.Rank)
            return a.Rank < b.Rank;
        if (a.Key != b.Key)
            return a.Key < b.Key;
        return a.Index < b.Index;
    });
    std::vector<DataFiles::IauName> found;
    found.reserve(matches.size());
    for (Match& match : matches)
        found.push_back(std::move(match.Entry));
    return found;
}

std::string DiameterText(double diameterKm)
{
    // Zero or a negative diameter gives an empty text.
    if (diameterKm <= 0)
        return {};
    // Example: 9.64 gives one decimal, 9.6; 93.4 gives 93.
    return Decimals(diameterKm, diameterKm < 10 ? 1 : 0) + " km";
}

std::string LatitudeText(double degrees)
{
    // The degree sign is written as UTF-8 bytes because these texts are UTF-8. A latitude of 0 is
    // shown as N.
    return Decimals(std::fabs(degrees), 2) + "\xC2\xB0 " + (degrees < 0 ? "S" : "N");
}

std::string LongitudeText(double degrees)
{
    // East is written "O"; a longitude of 0 is shown as O.
    return Decimals(std::fabs(degrees), 2) + "\xC2\xB0 " + (degrees < 0 ? "W" : "O");
}

MapPixel MapPixelOf(double latitude, double longitude)
{
    const Rechn::MapOffset offset = ClampedMapOffset(latitude, longitude);
    return {PixelColumn(offset.X), PixelRow(offset.Y)};
}

double DefinitionModeCoordinate(double degrees)
{
    // The entries: whole degrees with the sign, minutes and seconds 0..59.
    const bool negative = degrees < 0;
    // Rounded to whole seconds of arc before splitting. Example: -12.5 gives 45000 s, d = 12, m =
    // 30, s = 0, so -12.5; -0.25 gives d = 0, m = 15, and stays -0.25 because the sign is taken
    // from the input.
    const long long seconds = std::llround(std::fabs(degrees) * 3600.0);
    const long long d = seconds / 3600;
    const long long m = seconds % 3600 / 60;
    const long long s = seconds % 60;
    // Composed as the definition mode composes them: minutes and seconds in
    // the direction of the sign of the degrees ("-0" counts as negative).
    const long double value = negative ? static_cast<long double>(-d) - m / 60.0L - s / 3600.0L
                                       : static_cast<long double>(d) + m / 60.0L + s / 3600.0L;
    return static_cast<double>(value);
}

DataFiles::FormationRecord AdoptionRecord(const DataFiles::IauName& f)
{
    const MapPixel centre = MapPixelOf(f.Latitude, f.Longitude);
    // The frame starts at the centre pixel, so it always contains the centre even when the box is
    // empty or lies beyond the limb.
    int left = centre.Column, right = centre.Column, top = centre.Row, bottom = centre.Row;
    for (int i = 0; i <= BorderSamples; ++i) {
        const double t = static_cast<double>(i) / BorderSamples;
        const double latitude = f.MinLatitude + t * (f.MaxLatitude - f.MinLatitude);
        const double longitude = f.MinLongitude + t * (f.MaxLongitude - f.MinLongitude);
        // For each t, one point on each of the four edges of the box: west and east at the sampled
        // latitude, south and north at the sampled longitude.
        for (const MapPixel p : {MapPixelOf(latitude, f.MinLongitude), MapPixelOf(latitude, f.MaxLongitude),
                                 MapPixelOf(f.MinLatitude, longitude), MapPixelOf(f.MaxLatitude, longitude)}) {
            left = std::min(left, p.Column);
            right = std::max(right, p.Column);
            top = std::min(top, p.Row);
            bottom = std::max(bottom, p.Row);
        }
    }
    FitSide(left, right, centre.Column);
    FitSide(top, bottom, centre.Row);

    DataFiles::FormationRecord record;
    record.Left = left;
    record.Right = right;
    record.Top = top;
    record.Bottom = bottom;
    record.Name = f.Name;
    record.SelenographicLatitude = Rechn::FloatToText(DefinitionModeCoordinate(f.Latitude));
    record.SelenographicLongitude = Rechn::FloatToText(DefinitionModeCoordinate(f.Longitude));
    // The size text is made in UTF-8 and converted, because the record's description is
    // Windows-1252. The name and the origin lines are copied as they are.
    std::string size = DataFiles::Utf8ToCp1252(DiameterText(f.DiameterKm));
    std::string first = f.GermanType;
    if (!size.empty())
        first += Elongated(f.GermanType) ? ", " + size + " lang" : ", \xD8 " + size;
    record.Description = {first, f.Origin[0], f.Origin[1]};
    record.Kind = '2';
    return record;
}

AdoptionResult Adopt(const std::filesystem::path& folder, const DataFiles::IauName& formation)
{
    // Checked before the range, so a name already present is reported as present even when it lies
    // beyond 90°.
    if (DataFiles::FindFormationByName(folder, formation.Name))
        return {Adoption::AlreadyPresent, formation.Name};
    // Longitude is limited to ±90° too, because Adopt refuses what the definition mode could not
    // enter.
    if (std::fabs(formation.Latitude) > 90 || std::fabs(formation.Longitude) > 90)
        return {Adoption::OutOfRange, formation.Name};
    DataFiles::AppendFormation(folder, AdoptionRecord(formation));
    return {Adoption::Added, formation.Name};
}

} // namespace App
