/*
 * Turns the texts of the definition panel into a user formation record, or into the German refusal
 * for the first check that fails. Refusal reads the texts as floats to check that they are present
 * and in range. MakeUserFormation then converts the six coordinate texts again, as whole numbers,
 * so a text such as "45,5" passes the range check but makes the integer conversion throw. Compose
 * joins the integers into degrees. The frame, texts and coordinates of the record are filled only
 * after every check has passed.
 */
#include "app/FormationEntry.h"

#include "data/Cp1252.h"
#include "engine/NumberText.h"

#include <algorithm>
#include <utility>

namespace App {

namespace {

bool StartsWithMinus(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    return first != std::string::npos && text[first] == '-';
}

// Degrees with minutes and seconds in the direction of the degrees' sign.
double Compose(const std::string& degreesText, int degrees, int minutes, int seconds)
{
    // The text is checked as well because TextToInteger("-0") is 0: degrees "-0" with 30 minutes
    // give -0.5, not +0.5.
    const bool negative = degrees < 0 || StartsWithMinus(degreesText);
    const long double value = negative ? static_cast<long double>(degrees) - minutes / 60.0L - seconds / 3600.0L
                                       : static_cast<long double>(degrees) + minutes / 60.0L + seconds / 3600.0L;
    return static_cast<double>(value);
}

std::string Refusal(const FormationTexts& t)
{
    if (t.Name.empty())
        return "Bitte geben Sie einen Namen für das Objekt ein!";
    if (t.LatitudeDegrees.empty())
        return "Für Höhenberechnungen wird die selenographische Breite des Objekts benötigt.";
    if (t.LongitudeDegrees.empty())
        return "Für Höhenberechnungen wird die selenographische Länge des Objekts benötigt.";
    // The range is checked on the float value, so 90 is accepted and 90.5 refused, and degrees
    // with a fraction get this far.
    if (const double v = Rechn::TextToFloat(t.LatitudeDegrees); v > 90 || v < -90)
        return "Beobachtbare Objekte auf dem Mond haben eine selenographische Breite zwischen -90° und +90°";
    if (const double v = Rechn::TextToFloat(t.LongitudeDegrees); v > 90 || v < -90)
        return "Beobachtbare Objekte auf dem Mond haben eine selenographische Länge zwischen -90° und +90°";
    // Both minutes are checked before either seconds value, and this order decides which message
    // is shown when several entries are wrong. 59 is accepted; 59.5 and any negative value are
    // refused.
    const std::pair<const std::string*, const char*> parts[] = {
        {&t.LatitudeMinutes, "Ungültige Eingabe für den Minutenwert der selenographischen Breite"},
        {&t.LongitudeMinutes, "Ungültige Eingabe für den Minutenwert der selenographischen Länge"},
        {&t.LatitudeSeconds, "Ungültige Eingabe für den Sekundenwert der selenographischen Breite"},
        {&t.LongitudeSeconds, "Ungültige Eingabe für den Sekundenwert der selenographischen Länge"},
    };
    for (const auto& [text, message] : parts)
        if (const double v = Rechn::TextToFloat(*text); v > 59 || v < 0)
            return message;
    return {};
}

} // namespace

FormationEntryResult MakeUserFormation(const FormationTexts& t, const MapRectangle& frame)
{
    FormationEntryResult result;
    result.Refusal = Refusal(t);
    if (!result.Refusal.empty())
        return result;

    // Whole numbers only, converted in this order.
    const int latitudeDegrees = Rechn::TextToInteger(t.LatitudeDegrees);
    const int longitudeDegrees = Rechn::TextToInteger(t.LongitudeDegrees);
    const int latitudeMinutes = Rechn::TextToInteger(t.LatitudeMinutes);
    const int longitudeMinutes = Rechn::TextToInteger(t.LongitudeMinutes);
    const int latitudeSeconds = Rechn::TextToInteger(t.LatitudeSeconds);
    const int longitudeSeconds = Rechn::TextToInteger(t.LongitudeSeconds);

    DataFiles::FormationRecord& r = result.Record;
    // Sorting the corners gives Left <= Right and Top <= Bottom, whichever way the rectangle was
    // dragged.
    r.Left = std::min(frame.StartX, frame.EndX);
    r.Right = std::max(frame.StartX, frame.EndX);
    r.Top = std::min(frame.StartY, frame.EndY);
    r.Bottom = std::max(frame.StartY, frame.EndY);
    r.Name = DataFiles::Utf8ToCp1252(t.Name);
    r.SelenographicLatitude =
        Rechn::FloatToText(Compose(t.LatitudeDegrees, latitudeDegrees, latitudeMinutes, latitudeSeconds));
    r.SelenographicLongitude =
        Rechn::FloatToText(Compose(t.LongitudeDegrees, longitudeDegrees, longitudeMinutes, longitudeSeconds));
    r.HeightText = DataFiles::Utf8ToCp1252(t.Height);
    // Each description line is converted to Windows-1252 on its own, like the name and the height.
    for (std::size_t i = 0; i < r.Description.size(); ++i)
        r.Description[i] = DataFiles::Utf8ToCp1252(t.Description[i]);
    r.Kind = '2';
    return result;
}

} // namespace App
