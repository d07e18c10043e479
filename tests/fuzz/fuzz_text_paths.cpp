// libFuzzer target for the texts made from numbers and from records.
//
// The first 8 bytes are a double (any bit pattern: huge, tiny, subnormal,
// negative zero, infinite, NaN); the rest is a formation record as the
// catalogue would hold it (Windows-1252, up to twelve lines). Checked:
//  - SexagesimalText of a finite value, both forms: minutes and seconds
//    within 0..59, the whole part exactly the value's whole part (or one
//    more after a carry in the rounding form), the text within half a
//    second (rounding) or one second (truncating) of the value;
//  - FloatToText gives a text TextToFloat reads back to within 15 digits;
//  - the info box's coordinate texts and the height panel's texts of the
//    fuzzed record end in a text or in the program's RuntimeError, never in
//    anything undefined (the sanitizers watch every conversion).
#include "data/Cp1252.h"
#include "data/Formations.h"
#include "tests/common/FuzzCheck.h"
#include "app/HeightCoordinates.h"
#include "engine/NumberText.h"
#include "app/ReportTexts.h"
#include "engine/RuntimeError.h"
#include "engine/SexagesimalText.h"
#include "engine/ShadowHeight.h"
#include "tests/common/TestContexts.h"
#include "data/TextFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using FuzzTest::Check;

// The whole part of |v| in decimal, all digits (glibc writes them exactly).
std::string WholeDigits(long double magnitude)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0Lf", magnitude);
    return buffer;
}

void FuzzSexagesimal(double v)
{
    for (const auto form : {Rechn::SexagesimalForm::Truncating, Rechn::SexagesimalForm::Rounding}) {
        const std::string text = Rechn::SexagesimalText(v, Rechn::DegreeUnit, form);
        Check(!text.empty() && text.back() == '"', "a sexagesimal text ends in a double quote");
        if (!std::isfinite(v))
            continue;
        const Rechn::SexagesimalParts parts = Rechn::SplitSexagesimal(v, form);
        Check(parts.Minutes >= 0 && parts.Minutes <= 59, "minutes within 0..59");
        Check(parts.Seconds >= 0 && parts.Seconds <= 59, "seconds within 0..59");
        Check(parts.Negative == (v < 0), "the sign is the value's");
        const long double magnitude = std::fabs(static_cast<long double>(v));
        const long double whole = std::trunc(magnitude);
        const std::string digits = parts.WholeText().substr(parts.Negative ? 1 : 0);
        Check(digits == WholeDigits(whole) || digits == WholeDigits(whole + 1), "the whole part is exact");
        // Compared through the fraction alone: the split is exact, and a sum
        // with the whole part would round at the size of the value (a
        // long double near 1e14 keeps only hundredths of a second).
        const long double carry = static_cast<long double>(parts.Whole) - whole;
        Check(carry == 0 || carry == 1, "the whole part carries at most one");
        const long double shown = carry + parts.Minutes / 60.0L + parts.Seconds / 3600.0L;
        const long double error = std::fabs(shown - (magnitude - whole)) * 3600.0L;
        Check(form == Rechn::SexagesimalForm::Rounding ? error <= 0.5L + 1e-9L : error < 1.0L + 1e-9L,
              "the text lies within its last second of the value");
    }
}

void FuzzNumberText(double v)
{
    if (!std::isfinite(v))
        return;
    const std::string text = Rechn::FloatToText(v);
    // Fifteen digits round the values within 5e292 of the largest double up
    // to a text beyond it ("1,79769313486232E308"), which no reader takes
    // back: that one known limit is let through, every other text must read.
    if (std::fabs(v) >= 1.797693134862315e308) {
        try {
            Rechn::TextToFloat(text);
        } catch (const Rechn::RuntimeError&) {
        }
        return;
    }
    const double back = Rechn::TextToFloat(text);
    Check(back == v || std::fabs(back - v) <= std::fabs(v) * 1e-14, "FloatToText reads back");
}

// The info box's coordinate line and the height panel, as the main window
// and vorla-ephem make them from a record.
void FuzzRecordTexts(std::string_view bytes)
{
    DataFiles::LineReader reader(bytes);
    DataFiles::FormationRecord record;
    record.Name = reader.ReadLine();
    record.SelenographicLatitude = reader.ReadLine();
    record.SelenographicLongitude = reader.ReadLine();
    record.HeightText = reader.ReadLine();
    const std::string shadowText = DataFiles::Cp1252ToUtf8(reader.ReadLine());
    try {
        for (const std::string* coordinate : {&record.SelenographicLatitude, &record.SelenographicLongitude})
            if (!coordinate->empty())
                Rechn::SexagesimalText(Rechn::TextToFloat(DataFiles::Cp1252ToUtf8(*coordinate)), Rechn::DegreeUnit,
                                       Rechn::SexagesimalForm::Rounding);
    } catch (const Rechn::RuntimeError&) {
        // a coordinate that is no number
    }

    static const Rechn::ShadowGeometry geometry =
        Rechn::ComputeShadowGeometry(TestContexts::Aachen(28, 3, 2004, 21, 30));
    try {
        const double t = Rechn::TextToFloat(shadowText);
        if (t <= 0 || t > 5)
            return;
        const Rechn::SelenographicPoint point =
            App::HeightCoordinates(DataFiles::Cp1252ToUtf8(record.SelenographicLatitude),
                                     DataFiles::Cp1252ToUtf8(record.SelenographicLongitude));
        Check(std::fabs(point.Latitude) <= 90 && std::fabs(point.Longitude) <= 180, "a point on the Moon");
        const App::HeightPanelResult shown = App::MakeHeightPanelResult(
            Rechn::ShadowHeight(t, point.Latitude, point.Longitude, geometry),
            DataFiles::Cp1252ToUtf8(record.HeightText));
        Check(!shown.HeightText.empty() && !shown.DeviationText.empty() && !shown.TerminatorShiftText.empty(), "the panel's texts");
    } catch (const Rechn::RuntimeError&) {
        // no number, off the Moon, or no height for this geometry
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    double v = 0;
    if (size >= sizeof v) {
        std::memcpy(&v, data, sizeof v);
        FuzzSexagesimal(v);
        FuzzNumberText(v);
    }
    const std::size_t skip = size >= sizeof v ? sizeof v : size;
    FuzzRecordTexts(std::string_view(reinterpret_cast<const char*>(data) + skip, size - skip));
    return 0;
}
