// Measuring on a Moon picture, for the window "Fotomessung" and
// vorla-ephem --photo: the calibration from named formations, a shadow's
// height from two clicks, and the German messages for what goes wrong.
//
// CalibratePhoto(marks, geometry, mirrored)
//   Given    the clicked formations: name, pixel and selenographic latitude
//            and longitude (degrees); the picture's MoonSkyGeometry; a
//            mirror state when the user fixed it
//   Returned the calibration (PhotoCalibration.h); Message the German text
//            when there is none ("Mindestens zwei Formationen anklicken.",
//            a formation behind the limb, marks on one spot); Warning the
//            German text when a mark stands out ("Copernicus weicht um
//            12,3 Pixel ab: ist der Name richtig?").
//
// MeasurePhotoShadow(transform, geometry, peak, tip, formation, catalogueHeight)
//   Given    the calibration, the geometry, the clicked peak and shadow tip
//            (pixels), the formation's name and its catalogued height (m)
//   Returned a row: the Sun's altitude over the peak (degrees), the
//            shadow's length on the ground (km), the height (m), the
//            catalogue's height and the deviation (m); or the German
//            message of SkyShadowMessage.
#pragma once

#include "app/PhotoCalibration.h"
#include "data/MeasurementLog.h"
#include "data/PictureTime.h"
#include "engine/ObservationContext.h"
#include "engine/SkyShadowHeight.h"

#include <filesystem>

#include <optional>
#include <string>
#include <vector>

namespace App {

struct NamedMark {
    std::string Name;
    PixelPoint Pixel;
    double Latitude = 0.0;  // degrees
    double Longitude = 0.0; // degrees
};

struct PhotoCalibrationOutcome {
    CalibrationResult Result;
    std::string Message; // empty when calibrated
    std::string Warning; // a mark that stands out
};

PhotoCalibrationOutcome CalibratePhoto(const std::vector<NamedMark>& marks, const Rechn::MoonSkyGeometry& geometry,
                                       std::optional<bool> mirrored = std::nullopt);

struct PhotoShadowRow {
    std::string Formation;
    PixelPoint Peak, Tip;
    double Latitude = 0.0, Longitude = 0.0; // the peak's foot, degrees
    double SunAltitude = 0.0;               // degrees
    double ShadowLengthKm = 0.0;
    double Height = 0.0;                    // metres
    std::optional<double> CatalogueHeight;  // metres
    std::optional<double> Deviation;        // Height - CatalogueHeight, metres
};

struct PhotoShadowOutcome {
    std::optional<PhotoShadowRow> Row;
    std::string Message;
};

PhotoShadowOutcome MeasurePhotoShadow(const PhotoTransform& transform, const Rechn::MoonSkyGeometry& geometry,
                                      const PixelPoint& peak, const PixelPoint& tip, const std::string& formation,
                                      std::optional<double> catalogueHeight);

std::string SkyShadowMessage(Rechn::SkyShadowStatus status);

// The instant of a picture (UTC) as the logs write it: the observation
// context of the place with date and minute in MEZ.
Rechn::ObservationContext PhotoContext(const Rechn::ObservationContext& place, const DataFiles::PictureTime& utc);

// Appends the rows to fotomessungen.csv in the folder (the picture's file
// name, its scale, the place and its instant in MEZ).
DataFiles::MeasurementLogResult LogPhotoRows(const std::filesystem::path& folder,
                                             const Rechn::ObservationContext& place,
                                             const DataFiles::PictureTime& utc, const std::string& pictureName,
                                             double scale, const std::vector<PhotoShadowRow>& rows);

} // namespace App
