// HeightCoordinates: the point on the Moon a shadow height is computed for.
//
// Given the formation's latitude and longitude texts (UTF-8, German float
// texts as the catalogue holds them), returns them in degrees. A text that
// is no number fails with the conversion error ("'…' ist kein gültiger
// Gleitkommawert"), the latitude's first. A latitude beyond ±90° or a
// longitude beyond ±180° names no point on the Moon; a damaged record (a
// latitude of 1e300, say) would still give some number, so such a point is
// refused with a German message, as the definition panel refuses the entry.
#pragma once

#include "engine/MapGeometry.h"

#include <string_view>

namespace App {

Rechn::SelenographicPoint HeightCoordinates(std::string_view latitudeText, std::string_view longitudeText);

} // namespace App
