// From a row of the formation table to a record of the delivered catalogue
// objects.dat: its group and place in the file, its frame on the map, its
// German description.
#pragma once

#include "data/Formations.h"
#include "tools/assets/SourceTables.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace AssetTools {

// The groups, in the order in which the catalogue lists them, so that
// "Objektliste nach Art sortieren" (file order) shows them together.
enum class FormationGroup {
    Mountain, // Mons, Mont: "Berg", "Kuppe"
    Range,    // Montes, Rupes, Promontorium, Vallis, Rima: "Gebirge", "Steilstufe", "Kap", "Tal", "Rille"
    Crater,   // "Krater"
    Plain,    // Mare, Oceanus, Sinus, Lacus, Palus: "Mare", "Bucht", "See", "Sumpf"
};

// Throws std::runtime_error for a type the catalogue does not know.
FormationGroup GroupOf(const std::string& germanType);

// The key by which names are ordered within a group: lower case, German
// umlauts and accented letters as their base letter ("Mösting" with
// "Moretus"), ß as "ss". UTF-8 in, ASCII out where the name allows it.
std::string AlphabeticalKey(std::string_view utf8Name);

// The rows sorted by group, then by AlphabeticalKey.
std::vector<FormationSource> InCatalogueOrder(std::vector<FormationSource> formations);

// Mean lunar radius used for the outlines, kilometres.
inline constexpr double LunarRadiusKm = 1737.4;
// The smallest frame side, in pixels (Right - Left + 1), so that a click can hit it.
inline constexpr int MinimumFrameSide = 7;

struct MapFrame {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The frame of a formation on the map: its outline, a circle of the given
// diameter on the sphere round (latitude, longitude), mapped with
// Rechn::SelenographicToMap (parts beyond the map's limb are laid onto the
// limb), and the box of map pixels that holds it; a side shorter than
// MinimumFrameSide pixels is widened round the formation's centre pixel.
// All four values lie in 0 to 400.
MapFrame FrameFor(double latitudeDeg, double longitudeDeg, double diameterKm);

// The map pixel (column, row) of a selenographic position on the near side.
struct MapPixel {
    int Column = 0;
    int Row = 0;
};
MapPixel PixelOf(double latitudeDeg, double longitudeDeg);

// The frames of the catalogue, for formations already in catalogue order.
//
// A click on the map selects the first record whose frame holds the point,
// and the extended formations (ranges, maria) come before the craters in
// the file. Each formation starts with FrameFor; where that frame holds the
// centre pixel of a formation listed after it, the frame is narrowed round
// its own centre pixel, on the axis that keeps more of it, until that pixel
// lies outside, so that clicking a formation's centre selects it. A frame is
// never narrowed below MinimumFrameSide: close neighbours of that size may
// still overlap.
std::vector<MapFrame> CatalogueFrames(const std::vector<FormationSource>& inCatalogueOrder);

// Three description lines (UTF-8, at most 30 Windows-1252 characters each):
// type and size; the meaning of the height (or that there is none); a fact
// from the row worth knowing (a feature from its note, a caution about the
// value, or the source of the height). Throws when the row gives nothing
// that the lines can be made of.
std::array<std::string, 3> DescriptionFor(const FormationSource& formation);

// The whole record, its texts in Windows-1252: the given frame, name,
// coordinates rounded to 0.01° in the German float text, height in whole
// metres, the description, Kind '1' with a height and '0' without.
DataFiles::FormationRecord RecordFor(const FormationSource& formation, const MapFrame& frame);

// Every record of the delivered catalogue, in file order.
std::vector<DataFiles::FormationRecord> CatalogueRecords(std::vector<FormationSource> formations);

// The longest description line the info box shows, in characters.
inline constexpr std::size_t MaxDescriptionLength = 30;

} // namespace AssetTools
