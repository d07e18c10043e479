// The time dialog's check of day, month, year, hour and minute. (The angle
// entry's composition is tested with its window, tests/ui/test_unit9.cpp.)
#include "app/Entries.h"
#include "engine/RuntimeError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row: the five texts go to CheckDateEntry unchanged, and valid says whether a value is
// expected; what labels a failing row.
struct DateCase {
    const char* what;
    const char *day, *month, *year, *hour, *minute;
    bool valid;
};

// The rows cover the leap rule (2000 and 2024 leap, 1900 and 2023 not), the 30-day months, the
// ranges day from 1, month 1 to 12, year 0 rejected up to 9999, hour 0 to 23 and minute 0 to 59.
const DateCase DateCases[] = {
    {"29 February of 2000", "29", "2", "2000", "12", "0", true},
    {"29 February of 2024", "29", "2", "2024", "12", "0", true},
    {"29 February of 1900", "29", "2", "1900", "12", "0", false},
    {"29 February of 2023", "29", "2", "2023", "12", "0", false},
    {"30 February of 2000", "30", "2", "2000", "12", "0", false},
    {"31 April", "31", "4", "2026", "12", "0", false},
    {"31 June", "31", "6", "2026", "12", "0", false},
    {"31 September", "31", "9", "2026", "12", "0", false},
    {"31 November", "31", "11", "2026", "12", "0", false},
    {"31 July", "31", "7", "2026", "12", "0", true},
    {"31 August", "31", "8", "2026", "12", "0", true},
    {"31 October", "31", "10", "2026", "12", "0", true},
    {"31 December", "31", "12", "2026", "12", "0", true},
    {"day 0", "0", "5", "2026", "12", "0", false},
    {"month 0", "1", "0", "2026", "12", "0", false},
    {"month 13", "1", "13", "2026", "12", "0", false},
    {"year 0", "1", "1", "0", "12", "0", false},
    {"year 9999", "31", "12", "9999", "23", "59", true},
    {"hour 24", "1", "1", "2026", "24", "0", false},
    {"minute 60", "1", "1", "2026", "12", "60", false},
    {"hour 0 and minute 0", "1", "1", "2026", "0", "0", true},
};

TEST(DateEntry, ValidDatesAndTimes)
{
    // Only whether a value came back is compared, not the values themselves.
    for (const DateCase& c : DateCases)
        EXPECT_EQ(App::CheckDateEntry(c.day, c.month, c.year, c.hour, c.minute).has_value(), c.valid) << c.what;
}

TEST(DateEntry, ValuesAndTheMinuteRule)
{
    // A leading zero and none give the same minute 7.
    for (const char* minute : {"07", "7"}) {
        const auto entry = App::CheckDateEntry("16", "12", "2026", "21", minute);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Day, 16);
        EXPECT_EQ(entry->Month, 12);
        EXPECT_EQ(entry->Year, 2026);
        EXPECT_EQ(entry->Hour, 21);
        EXPECT_EQ(entry->Minute, 7);
    }
    EXPECT_EQ(App::CheckDateEntry("1", "1", "2026", "0", "00")->Minute, 0);
}

TEST(DateEntry, FieldsThatAreNoWholeNumbers)
{
    struct Case {
        const char *day, *month, *year, *hour, *minute;
        std::string message;
    };
    // Each message quotes the offending text in full, an empty field included. With month 13 the
    // year's error still comes first, and with month 2 the year is read before the day is checked.
    const Case cases[] = {
        {"1", "x", "2026", "1", "1", "'x' ist kein gültiger Integerwert"},
        {"", "3", "2026", "1", "1", "'' ist kein gültiger Integerwert"},
        {"1", "13", "20a6", "1", "1", "'20a6' ist kein gültiger Integerwert"}, // the day is skipped
        {"1", "3", "2026", "1,5", "1", "'1,5' ist kein gültiger Integerwert"},
        {"1", "3", "2026", "1", "", "'' ist kein gültiger Integerwert"},
        {"1", "2", "x", "1", "1", "'x' ist kein gültiger Integerwert"}, // February reads the year first
    };
    for (const Case& c : cases) {
        // An entry that returns instead of throwing is a failure. Only Rechn::RuntimeError is
        // caught, and its whole what() text is compared.
        try {
            App::CheckDateEntry(c.day, c.month, c.year, c.hour, c.minute);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Rechn::RuntimeError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
