// A new formation from the definition panel's texts: the refusals in their
// order, the composition of degrees, minutes and seconds, and the record.
#include "app/FormationEntry.h"
#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

namespace {

// Every field here passes every check. Each case below spoils only what it needs. The Record
// test's values (10 + 30/60 and -(20 + 15/60 + 36/3600)) show which texts are the minutes and
// which the seconds.
App::FormationTexts Complete()
{
    return {"Mein Krater", "10", "-20", "30", "15", "0", "36", "1200", {"Krater", "Ø 10 km", ""}};
}

TEST(FormationEntry, RefusalsInTheirOrder)
{
    struct Case {
        void (*spoil)(App::FormationTexts&);
        const char* refusal;
    };
    // Most cases spoil two fields, where the second field alone would cause a later refusal. So
    // the expected message proves that the earlier check runs first. For example, an empty
    // latitude together with longitude 99 must still report the missing latitude.
    const Case cases[] = {
        {[](App::FormationTexts& t) { t.Name.clear(); t.LatitudeDegrees.clear(); },
         "Bitte geben Sie einen Namen für das Objekt ein!"},
        {[](App::FormationTexts& t) { t.LatitudeDegrees.clear(); t.LongitudeDegrees = "99"; },
         "Für Höhenberechnungen wird die selenographische Breite des Objekts benötigt."},
        {[](App::FormationTexts& t) { t.LongitudeDegrees.clear(); },
         "Für Höhenberechnungen wird die selenographische Länge des Objekts benötigt."},
        {[](App::FormationTexts& t) { t.LatitudeDegrees = "-90,5"; t.LongitudeDegrees = "91"; },
         "Beobachtbare Objekte auf dem Mond haben eine selenographische Breite zwischen -90° und +90°"},
        {[](App::FormationTexts& t) { t.LongitudeDegrees = "91"; t.LatitudeMinutes = "60"; },
         "Beobachtbare Objekte auf dem Mond haben eine selenographische Länge zwischen -90° und +90°"},
        {[](App::FormationTexts& t) { t.LatitudeMinutes = "60"; t.LongitudeMinutes = "-1"; },
         "Ungültige Eingabe für den Minutenwert der selenographischen Breite"},
        {[](App::FormationTexts& t) { t.LongitudeMinutes = "-1"; t.LatitudeSeconds = "60"; },
         "Ungültige Eingabe für den Minutenwert der selenographischen Länge"},
        {[](App::FormationTexts& t) { t.LatitudeSeconds = "60"; },
         "Ungültige Eingabe für den Sekundenwert der selenographischen Breite"},
        {[](App::FormationTexts& t) { t.LongitudeSeconds = "59,5"; t.LongitudeSeconds = "61"; },
         "Ungültige Eingabe für den Sekundenwert der selenographischen Länge"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's spoiled fields out of the next case.
        App::FormationTexts texts = Complete();
        c.spoil(texts);
        EXPECT_EQ(App::MakeUserFormation(texts, {}).Refusal, c.refusal);
    }
    // The bounds themselves are accepted.
    App::FormationTexts bounds = Complete();
    // The range checks are inclusive: ±90 degrees, minutes of 0 and seconds of 59 are all
    // accepted, while 60 is refused above.
    bounds.LatitudeDegrees = "90";
    bounds.LongitudeDegrees = "-90";
    bounds.LatitudeMinutes = "0";
    bounds.LongitudeSeconds = "59";
    EXPECT_EQ(App::MakeUserFormation(bounds, {}).Refusal, "");
}

TEST(FormationEntry, Record)
{
    // The four frame numbers come back below as Left 230, Right 250, Top 180, Bottom 200.
    const App::FormationEntryResult made = App::MakeUserFormation(Complete(), {250, 180, 230, 200});
    ASSERT_EQ(made.Refusal, "");
    const DataFiles::FormationRecord& r = made.Record;
    EXPECT_EQ(r.Left, 230);
    EXPECT_EQ(r.Right, 250);
    EXPECT_EQ(r.Top, 180);
    EXPECT_EQ(r.Bottom, 200);
    EXPECT_EQ(r.Name, "Mein Krater");
    EXPECT_EQ(r.SelenographicLatitude, "10,5");    // 10 + 30/60
    // The minus sign applies to the whole composite value: 20 + 0.25 + 0.01 = 20.26, written with
    // a decimal comma.
    EXPECT_EQ(r.SelenographicLongitude, "-20,26"); // -(20 + 15/60 + 36/3600)
    EXPECT_EQ(r.HeightText, "1200");
    // The UTF-8 "Ø" from the panel is stored as the single byte 0xD8.
    EXPECT_EQ(r.Description[1], "\xD8 10 km"); // Windows-1252
    EXPECT_EQ(r.Kind, '2');
}

TEST(FormationEntry, MinusZeroDegreesAndBadNumbers)
{
    App::FormationTexts texts = Complete();
    // A leading blank is tolerated, and the minus is kept although the degrees are zero: -(0 +
    // 30/60) gives "-0,5".
    texts.LatitudeDegrees = " -0";
    EXPECT_EQ(App::MakeUserFormation(texts, {}).Record.SelenographicLatitude, "-0,5");
    // A fractional degree count is not turned into a refusal message; the call throws instead.
    texts.LatitudeDegrees = "10,5"; // a number, but not a whole one
    EXPECT_THROW(App::MakeUserFormation(texts, {}), Rechn::RuntimeError);
}

} // namespace
