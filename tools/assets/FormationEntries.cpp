/*
 * Turns rows of the formation table into records of the catalogue. First the rows are sorted by
 * group and then by a folded name. Each row then gets a pixel frame from its outline on the
 * sphere, projected onto the 401-pixel map. After that, frames are shrunk so they leave out the
 * centres of formations listed later. Last, three German description lines are picked from the
 * type, the height and the notes. CatalogueRecords runs InCatalogueOrder, CatalogueFrames and
 * RecordFor in that order, and the frames depend on the order because only later centres are cut
 * out.
 */
#include "tools/assets/FormationEntries.h"

#include "data/Cp1252.h"
#include "engine/MapGeometry.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace AssetTools {

namespace {

constexpr double Rad = 0.0174532925199433; // degrees to radians, as the engine
using Rechn::MapCentreLatitude;
using Rechn::MapCentreLongitude;
constexpr int MapCentrePixel = Rechn::MapDiscCentre;
// The last map index: 401 pixels numbered 0 to 400, the range every frame side is clamped to.
constexpr int MapLastPixel = 400;
// One outline sample per degree of bearing.
constexpr int OutlinePoints = 360;

struct GroupedType {
    const char* GermanType;
    FormationGroup Group;
};
// Exact German type texts and their groups, searched by GroupOf; a type not listed here throws.
constexpr GroupedType GroupedTypes[] = {
    {"Berg", FormationGroup::Mountain},  {"Kuppe", FormationGroup::Mountain},
    {"Gebirge", FormationGroup::Range},  {"Steilstufe", FormationGroup::Range},
    {"Kap", FormationGroup::Range},      {"Tal", FormationGroup::Range},
    {"Rille", FormationGroup::Range},    {"Krater", FormationGroup::Crater},
    {"Mare", FormationGroup::Plain},     {"Bucht", FormationGroup::Plain},
    {"See", FormationGroup::Plain},      {"Sumpf", FormationGroup::Plain},
};

// Letters folded for ordering: UTF-8 sequence and its replacement.
struct Folding {
    const char* Utf8;
    const char* Ascii;
};
constexpr Folding Foldings[] = {
    {"\xC3\xA4", "a"}, {"\xC3\x84", "a"}, {"\xC3\xB6", "o"}, {"\xC3\x96", "o"},
    {"\xC3\xBC", "u"}, {"\xC3\x9C", "u"}, {"\xC3\x9F", "ss"}, {"\xC3\xA8", "e"},
    {"\xC3\xA9", "e"}, {"\xC3\xAA", "e"}, {"\xC3\xA0", "a"}, {"\xC3\xA1", "a"},
};

// Facts from the notes of single rows, in German (the third description
// line). Each is taken from the row's note or height source; nothing else.
struct RowFact {
    const char* Name;
    const char* Fact;
};
// Matched by exact formation name; a fact here wins over any caution or source line.
constexpr RowFact RowFacts[] = {
    {"Plato", "Wallgipfel ~2 km über Boden"},
    {"Theophilus", "Zentralberg 1,4 bis 2 km hoch"},
    {"Alphonsus", "Zentralberg 1,5 km hoch"},
    {"Aristillus", "Zentralberge ~900 m hoch"},
    {"Grimaldi", "verwittertes Becken mit Ringen"},
    {"Gassendi", "Wall 200 m bis 2,5 km hoch"},
    {"Langrenus", "Zentralberge ~1 km hoch"},
    {"Petavius", "Zentralberge 1,7 km hoch"},
    {"Furnerius", "Nordwall bis 3,5 km hoch"},
    {"Albategnius", "Zentralberg ~1,5 km hoch"},
    {"Wargentin", "bis zum Rand mit Lava gefüllt"},
    {"Hipparchus", "stark verwittert"},
    {"Messier", "länglich, 9 x 11 km"},
    {"Piccolomini", "Zentralberg 2 km hoch"},
    {"Fracastorius", "Nordwall fehlt (überflutet)"},
    {"Rima Hadley", "Rille etwa 1 km breit"},
    {"Vallis Schröteri", "Tiefe knapp 1 km (ungenau)"},
    {"Montes Apenninus", "höchster Gipfel Mons Huygens"},
    {"Montes Alpes", "höchster Gipfel Mont Blanc"},
    {"Montes Haemus", "Berge 2 bis 3 km hoch"},
    {"Montes Spitzbergen", "kein Gipfel über 1500 m"},
    {"Mons Rümker", "Domkomplex auf einem Plateau"},
    {"Mons Gruithuisen Gamma", "Dom (GLR-Vermessung)"},
    {"Mons Gruithuisen Delta", "Dom (GLR-Vermessung)"},
    {"Rupes Recta", "Angabe 240\xE2\x80\x93" "300 m"},
    {"Promontorium Laplace", "ragt über den Sinus Iridum"},
    {"Mons Piton", "~2300 m über dem Mare (LROC)"},
};

// Cautions that a row's note gives about its height.
struct Caution {
    const char* NoteText;
    const char* Line;
};
// Matched as a substring of the row's note; checked only when no row fact matched.
constexpr Caution Cautions[] = {
    {"weakly sourced", "Höhe nur schwach belegt"},
    {"unusually high", "Tiefe unsicher (Tiefe/Ø hoch)"},
};

// The sources of the heights, by a text that their citation contains; the
// citation that comes first in the row is its primary source.
struct SourceName {
    const char* CitationText;
    const char* Line;
};
// Of all entries found in HeightSource, the one whose text starts earliest wins, not the first
// entry of this table.
constexpr SourceName SourceNames[] = {
    {"Wu, Wang", "Tiefe aus LOLA (Wu 2022)"},
    {"Margot", "Radarmessung (Margot 1999)"},
    {"LTO", "Quelle: NASA-Karte LTO"},
    {"Pike 1976", "Quelle: Pike 1976"},
    {"Westfall 2000", "Quelle: Westfall 2000"},
    {"Rükl", "Quelle: Rükl, Mondatlas"},
    {"Viscardy", "Quelle: Viscardy 1985"},
    {"Cambridge Photographic Moon Atlas", "Quelle: Cambridge Moon Atlas"},
    {"Wöhler", "Quelle: Wöhler et al. 2007"},
    {"Geologic Lunar Research", "Quelle: GLR-Dommessung"},
    {"NASA Goddard", "Quelle: NASA/LRO 2014"},
    {"Spain", "Quelle: Spain 2009"},
    {"Sternwarte Eberfing", "Quelle: Sternwarte Eberfing"},
    {"wikipedia", "Quelle: Wikipedia"},
};

std::string WholeNumber(double value)
{
    // lround rounds halves away from zero, so 2.5 gives "3".
    return std::to_string(std::lround(value));
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // rfind from position 0 can only match at the start, so this is a prefix test.
    return text.rfind(prefix, 0) == 0;
}

// Example: a "Gebirge" of 600.4 km gives "Gebirge, 600 km lang", a "Mare" named "Oceanus ..."
// gives "Ozean, Ø ...", and a crater of 101 km gives "Krater, Ø 101 km".
std::string TypeAndSize(const FormationSource& f)
{
    const std::string km = WholeNumber(f.DiameterKm) + " km";
    const std::string& type = f.GermanType;
    if (type == "Gebirge" || type == "Steilstufe" || type == "Tal" || type == "Rille")
        return type + ", " + km + " lang";
    if (type == "Kap")
        return "Kap, Ausdehnung " + km;
    if (type == "Mare" && StartsWith(f.Name, "Oceanus"))
        return "Ozean, Ø " + km;
    return type + ", Ø " + km;
}

std::string HeightMeaning(const FormationSource& f)
{
    // Without a height, plains get their own wording; GroupOf throws here for an unknown type.
    if (!f.HeightM)
        return GroupOf(f.GermanType) == FormationGroup::Plain ? "Ebene ohne Höhenangabe"
                                                               : "ohne Höhenangabe";
    const std::string metres = std::to_string(*f.HeightM) + " m";
    // Only these two height kinds are known. Any other text reaches the throw below, even when the
    // height itself is present.
    if (f.HeightKind == "Kratertiefe")
        return f.GermanType == "Rille" ? "Tiefe " + metres + " (Rillentiefe)"
                                       : "Tiefe " + metres + " (Kratertiefe)";
    if (f.HeightKind == "Gipfelhöhe über Umgebung")
        return f.GermanType == "Steilstufe" ? "Stufe " + metres + " über Umgebung"
                                            : "Gipfel " + metres + " über Umgebung";
    throw std::runtime_error(f.Name + ": unknown height kind '" + f.HeightKind + "'");
}

// Priority: row fact, then caution, then an empty line for rows without height, then the primary
// source of the height.
std::string WorthKnowing(const FormationSource& f)
{
    for (const RowFact& fact : RowFacts)
        if (f.Name == fact.Name)
            return fact.Fact;
    for (const Caution& caution : Cautions)
        if (f.Note.find(caution.NoteText) != std::string::npos)
            return caution.Line;
    if (!f.HeightM)
        return {};
    const SourceName* primary = nullptr;
    std::string::size_type first = std::string::npos;
    for (const SourceName& source : SourceNames) {
        const std::string::size_type at = f.HeightSource.find(source.CitationText);
        // The strict < keeps the earlier table entry when two citations start at the same
        // position; npos never beats npos, so primary stays null when nothing matches.
        if (at < first) {
            first = at;
            primary = &source;
        }
    }
    // A row with a height must cite one of the known sources.
    if (!primary)
        throw std::runtime_error(f.Name + ": no known source in '" + f.HeightSource + "'");
    return primary->Line;
}

// A point at angular distance rho (radians) from (lat, lon) in direction
// bearing (radians, from north through east); degrees out.
Rechn::SelenographicPoint Destination(double latDeg, double lonDeg, double rho, double bearing)
{
    const double lat1 = latDeg * Rad;
    // Great-circle destination on a unit sphere: rho is the angle between centre and outline
    // point, and latitude and longitude come back in degrees.
    const double lat2 = std::asin(std::sin(lat1) * std::cos(rho)
                                  + std::cos(lat1) * std::sin(rho) * std::cos(bearing));
    const double dLon = std::atan2(std::sin(bearing) * std::sin(rho) * std::cos(lat1),
                                   std::cos(rho) - std::sin(lat1) * std::sin(lat2));
    return {lat2 / Rad, lonDeg + dLon / Rad};
}

// The map position of a selenographic point; beyond the map's limb (more
// than 90° from its centre in either coordinate) laid onto the limb.
Rechn::MapOffset ClampedMapOffset(double latDeg, double lonDeg)
{
    double dLat = latDeg - MapCentreLatitude;
    // remainder folds the difference into -180 to 180, so a difference of 350° becomes -10°; the
    // clamps then lay anything past 90° onto the limb.
    double dLon = std::remainder(lonDeg - MapCentreLongitude, 360.0);
    dLat = std::clamp(dLat, -90.0, 90.0);
    dLon = std::clamp(dLon, -90.0, 90.0);
    return Rechn::SelenographicToMap(MapCentreLatitude + dLat, MapCentreLongitude + dLon);
}

// The map pixel whose square holds a map position.
int PixelColumn(double x) { return int(std::floor(MapCentrePixel + x + 0.5)); }
// floor(v + 0.5) rounds to the nearest pixel, with halves going up. Map y grows upward, so it is
// subtracted to get a row that grows downward.
int PixelRow(double y) { return int(std::floor(MapCentrePixel - y + 0.5)); }

// Keeps the existing extent and, if it spans fewer than MinimumFrameSide pixels, reaches at least
// 3 pixels each side of the centre: low = high = 100 becomes 97 to 103.
void Widen(int& low, int& high, int centre)
{
    if (high - low + 1 >= MinimumFrameSide)
        return;
    const int half = MinimumFrameSide / 2;
    low = std::min(low, centre - half);
    high = std::max(high, centre + half);
}

std::string CoordinateText(double degrees)
{
    // Rounds to hundredths before the German float text: 12.344 gives 12.34.
    return Rechn::FloatToText(std::round(degrees * 100.0) / 100.0);
}

} // namespace

FormationGroup GroupOf(const std::string& germanType)
{
    for (const GroupedType& t : GroupedTypes)
        if (germanType == t.GermanType)
            return t.Group;
    throw std::runtime_error("unknown formation type '" + germanType + "'");
}

// At each position every folding sequence is tried first; otherwise one byte is copied, and only
// ASCII A to Z is lowered, so other bytes pass through unchanged.
std::string AlphabeticalKey(std::string_view name)
{
    std::string key;
    for (std::size_t i = 0; i < name.size();) {
        bool folded = false;
        for (const Folding& f : Foldings) {
            const std::string_view utf8(f.Utf8);
            if (name.substr(i, utf8.size()) == utf8) {
                key += f.Ascii;
                i += utf8.size();
                folded = true;
                break;
            }
        }
        if (!folded) {
            const char c = name[i++];
            key += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        }
    }
    return key;
}

std::vector<FormationSource> InCatalogueOrder(std::vector<FormationSource> formations)
{
    // stable_sort with a comparator that calls GroupOf, so an unknown type throws during sorting.
    std::stable_sort(formations.begin(), formations.end(),
                     [](const FormationSource& a, const FormationSource& b) {
                         const FormationGroup ga = GroupOf(a.GermanType);
                         const FormationGroup gb = GroupOf(b.GermanType);
                         // The enum's order, Mountain, Range, Crater, Plain, is the file order.
                         if (ga != gb)
                             return ga < gb;
                         const std::string ka = AlphabeticalKey(a.Name);
                         const std::string kb = AlphabeticalKey(b.Name);
                         // Names with equal keys are ordered by their raw bytes, so the result
                         // doesn't depend on input order.
                         return ka != kb ? ka < kb : a.Name < b.Name;
                     });
    return formations;
}

MapPixel PixelOf(double latitudeDeg, double longitudeDeg)
{
    const Rechn::MapOffset centre = ClampedMapOffset(latitudeDeg, longitudeDeg);
    return {PixelColumn(centre.X), PixelRow(centre.Y)};
}

MapFrame FrameFor(double latitudeDeg, double longitudeDeg, double diameterKm)
{
    const MapPixel centre = PixelOf(latitudeDeg, longitudeDeg);
    // The box starts as the centre pixel and grows to hold every outline sample.
    MapFrame frame{centre.Column, centre.Column, centre.Row, centre.Row};
    // The radius as an angle: 100 km across gives 50 / 1737.4, about 0.0288 rad or 1.65°.
    const double rho = diameterKm / 2.0 / LunarRadiusKm;
    for (int i = 0; i < OutlinePoints; ++i) {
        const double bearing = 2.0 * M_PI * i / OutlinePoints;
        const Rechn::SelenographicPoint p = Destination(latitudeDeg, longitudeDeg, rho, bearing);
        const Rechn::MapOffset offset = ClampedMapOffset(p.Latitude, p.Longitude);
        frame.Left = std::min(frame.Left, PixelColumn(offset.X));
        frame.Right = std::max(frame.Right, PixelColumn(offset.X));
        frame.Top = std::min(frame.Top, PixelRow(offset.Y));
        frame.Bottom = std::max(frame.Bottom, PixelRow(offset.Y));
    }
    // Widening comes before clamping, so the clamp alone decides the final bounds inside 0 to 400.
    Widen(frame.Left, frame.Right, centre.Column);
    Widen(frame.Top, frame.Bottom, centre.Row);
    frame.Left = std::clamp(frame.Left, 0, MapLastPixel);
    frame.Right = std::clamp(frame.Right, 0, MapLastPixel);
    frame.Top = std::clamp(frame.Top, 0, MapLastPixel);
    frame.Bottom = std::clamp(frame.Bottom, 0, MapLastPixel);
    return frame;
}

std::array<std::string, 3> DescriptionFor(const FormationSource& formation)
{
    std::array<std::string, 3> lines{TypeAndSize(formation), HeightMeaning(formation),
                                     WorthKnowing(formation)};
    // Lengths are measured after converting to Windows-1252, where an umlaut is one byte instead
    // of the two it takes in UTF-8.
    for (const std::string& line : lines)
        if (DataFiles::Utf8ToCp1252(line).size() > MaxDescriptionLength)
            throw std::runtime_error(formation.Name + ": description line '" + line
                                     + "' is longer than 30 characters");
    return lines;
}

std::vector<MapFrame> CatalogueFrames(const std::vector<FormationSource>& formations)
{
    std::vector<MapPixel> centres;
    std::vector<MapFrame> frames;
    // All centres and unshrunk frames are computed first, so every comparison uses the true centre
    // of the later formation.
    for (const FormationSource& f : formations) {
        centres.push_back(PixelOf(f.Latitude, f.Longitude));
        frames.push_back(FrameFor(f.Latitude, f.Longitude, f.DiameterKm));
    }
    const int smallestHalf = MinimumFrameSide / 2;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        MapFrame& frame = frames[i];
        const MapPixel own = centres[i];
        // Only formations listed later are checked. An earlier formation wins a click at a shared
        // pixel anyway, so its centre needs no room in this frame.
        for (std::size_t later = i + 1; later < frames.size(); ++later) {
            const MapPixel other = centres[later];
            // Tested against the frame as already narrowed for earlier neighbours.
            if (other.Column < frame.Left || other.Column > frame.Right || other.Row < frame.Top
                || other.Row > frame.Bottom)
                continue;
            // Half sides round the own centre that leave the other centre out.
            const int halfWidth = std::abs(other.Column - own.Column) - 1;
            const int halfHeight = std::abs(other.Row - own.Row) - 1;
            MapFrame narrower = frame;
            // Example: own column 100, other 105: halfWidth 4, so columns 96 to 104 at most, which
            // leaves column 105 out.
            narrower.Left = std::max(frame.Left, own.Column - halfWidth);
            narrower.Right = std::min(frame.Right, own.Column + halfWidth);
            MapFrame lower = frame;
            lower.Top = std::max(frame.Top, own.Row - halfHeight);
            lower.Bottom = std::min(frame.Bottom, own.Row + halfHeight);
            // A half side of at least 3 keeps the narrowed side at MinimumFrameSide or more.
            bool canNarrow = halfWidth >= smallestHalf;
            bool canLower = halfHeight >= smallestHalf;
            if (!canNarrow && !canLower) {
                // The other centre lies close to the own one: cut only the
                // side towards it, where the rest keeps the smallest size.
                narrower = frame;
                if (other.Column < own.Column)
                    narrower.Left = other.Column + 1;
                else if (other.Column > own.Column)
                    narrower.Right = other.Column - 1;
                lower = frame;
                if (other.Row < own.Row)
                    lower.Top = other.Row + 1;
                else if (other.Row > own.Row)
                    lower.Bottom = other.Row - 1;
                // A neighbour in the same column or row can't be cut out on that axis, and a cut
                // that leaves fewer than MinimumFrameSide pixels is refused.
                canNarrow = other.Column != own.Column && narrower.Right - narrower.Left + 1 >= MinimumFrameSide;
                canLower = other.Row != own.Row && lower.Bottom - lower.Top + 1 >= MinimumFrameSide;
            }
            auto area = [](const MapFrame& f) { return (f.Right - f.Left + 1) * (f.Bottom - f.Top + 1); };
            // The cut that keeps more area is taken, with the narrower one on a tie; if neither is
            // allowed the frame stays and still holds the other centre.
            if (canNarrow && (!canLower || area(narrower) >= area(lower)))
                frame = narrower;
            else if (canLower)
                frame = lower;
        }
    }
    return frames;
}

DataFiles::FormationRecord RecordFor(const FormationSource& formation, const MapFrame& frame)
{
    // Built first so a description that can't be made throws before any field is filled.
    const std::array<std::string, 3> description = DescriptionFor(formation);
    DataFiles::FormationRecord record;
    record.Left = frame.Left;
    record.Right = frame.Right;
    record.Top = frame.Top;
    record.Bottom = frame.Bottom;
    record.Name = DataFiles::Utf8ToCp1252(formation.Name);
    record.SelenographicLatitude = CoordinateText(formation.Latitude);
    record.SelenographicLongitude = CoordinateText(formation.Longitude);
    // Whole metres as an integer text, empty when the row has no height.
    record.HeightText = formation.HeightM ? std::to_string(*formation.HeightM) : std::string();
    for (std::size_t i = 0; i < description.size(); ++i)
        record.Description[i] = DataFiles::Utf8ToCp1252(description[i]);
    record.Kind = formation.HeightM ? '1' : '0';
    return record;
}

std::vector<DataFiles::FormationRecord> CatalogueRecords(std::vector<FormationSource> formations)
{
    // The order must be fixed before the frames are computed, because CatalogueFrames only cuts
    // out centres listed later.
    formations = InCatalogueOrder(std::move(formations));
    const std::vector<MapFrame> frames = CatalogueFrames(formations);
    std::vector<DataFiles::FormationRecord> records;
    for (std::size_t i = 0; i < formations.size(); ++i)
        records.push_back(RecordFor(formations[i], frames[i]));
    return records;
}

} // namespace AssetTools
