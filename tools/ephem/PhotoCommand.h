// vorla-ephem --photo FILE: heights from shadows measured on a picture.
//
//   --mark NAME=X,Y            a formation the picture shows at pixel X,Y
//                              (repeated, at least two: the calibration;
//                              a catalogue or IAU name; fractions with a
//                              point, x to the right, y downward)
//   --shadow-points X1,Y1:X2,Y2  a shadow: its peak, then its tip (repeated)
//   --formation NAME           the measured formation (its catalogued height)
//   --date/--time (MEZ) and --lat/--lon as for the reports; without
//   --date/--time the picture's own time: FITS DATE-OBS (UTC), else the
//   EXIF time of the camera's clock in the zone of --camera-zone (UTC, MEZ
//   or MESZ; UTC when not given)
//   --json                     the transform (scale, rotation, mirrored,
//                              centre), the residuals, each measurement and
//                              the series' mean and standard error
// The heights are those of the window "Fotomessung" for the same clicks:
// both go through App::CalibratePhoto and App::MeasurePhotoShadow.
#pragma once

#include "tools/ephem/EphemCatalogue.h"
#include "tools/ephem/EphemOptions.h"

#include <ostream>
#include <span>

namespace EphemTool {

std::span<const OptionRow> PhotoOptions();
int RunPhoto(const Options& o, const Catalogue& catalogue, std::ostream& out, std::ostream& err);

} // namespace EphemTool
