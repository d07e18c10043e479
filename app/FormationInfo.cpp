/*
 * Formats catalogue coordinates and heights for the info box and decides, from the record's kind
 * character, whether a record offers the height panel and whether it counts as a user formation.
 */
#include "app/FormationInfo.h"

#include "engine/NumberText.h"
#include "engine/SexagesimalText.h"

namespace App {

std::string InfoBoxAngleText(const std::string& coordinate)
{
    if (coordinate.empty())
        return {};
    return Rechn::SexagesimalText(Rechn::TextToFloat(coordinate), Rechn::DegreeUnit,
                                  Rechn::SexagesimalForm::Rounding);
}

std::string InfoBoxHeightText(const std::string& height)
{
    return height.empty() ? std::string() : height + "m";
}

// A user formation needs both coordinate texts because the height computation starts from them;
// kind '1' is offered without this check.
bool OffersHeightPanel(const DataFiles::FormationRecord& record)
{
    return record.Kind == '1' ||
           (IsUserFormation(record) && !record.SelenographicLatitude.empty() && !record.SelenographicLongitude.empty());
}

bool IsUserFormation(const DataFiles::FormationRecord& record)
{
    return record.Kind == '2';
}

} // namespace App
