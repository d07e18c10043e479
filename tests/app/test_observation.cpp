// App::Observation: every writer changes the state and tells each listener
// once, with what it changed, in the order they subscribed; a listener sees
// the new state; unsubscribing stops the calls, also in the middle of a
// notification; a change from within a notification is refused.
#include "app/Observation.h"

#include "tests/common/TestContexts.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using App::Observation;
using App::ObservationChange;

constexpr unsigned Place = static_cast<unsigned>(ObservationChange::Place);
constexpr unsigned Time = static_cast<unsigned>(ObservationChange::Time);
constexpr unsigned Selection = static_cast<unsigned>(ObservationChange::Selection);

DataFiles::FormationRecord Formation(const std::string& name)
{
    DataFiles::FormationRecord r;
    r.Name = name;
    r.Left = 100;
    r.Right = 120;
    r.Top = 200;
    r.Bottom = 220;
    return r;
}

// "Ort D.M.YYYY H:MM" and the selected name, as a listener reads them.
std::string Seen(const Observation& o)
{
    const Rechn::ObservationContext& c = o.Context();
    return c.PlaceName + " " + std::to_string(c.Latitude).substr(0, 5) + " " + std::to_string(c.Day) + "." +
           std::to_string(c.Month) + "." + std::to_string(c.Year) + " " + std::to_string(c.Hour) + ":" +
           std::to_string(c.Minute) + " " + (o.Selection() ? o.Selection()->Name : std::string("-"));
}

struct Writer {
    const char* name;
    std::function<void(Observation&)> write;
    unsigned changes; // what the one notification names
    std::string seen; // the state the listener reads during it
};

TEST(Observation, EachWriterTellsOnceWithWhatItChangedAndTheNewState)
{
    const std::vector<Writer> writers = {
        {"place", [](Observation& o) { o.SetPlace("Sonneberg", 50.3774, 11.1898); }, Place,
         "Sonneberg 50.37 5.3.2004 21:7 Albategnius"},
        {"time", [](Observation& o) { o.SetTime(28, 3, 2004, 20, 15); }, Time,
         "Aachen 50.77 28.3.2004 20:15 Albategnius"},
        // A summer-time clock reading is one hour later than MEZ.
        {"clock in summer time", [](Observation& o) { o.SetTimeToClock({2026, 7, 16, 22, 30}); }, Time,
         "Aachen 50.77 16.7.2026 21:30 Albategnius"},
        {"clock in winter time", [](Observation& o) { o.SetTimeToClock({2026, 12, 16, 22, 30}); }, Time,
         "Aachen 50.77 16.12.2026 22:30 Albategnius"},
        {"whole context, both changed",
         [](Observation& o) { o.SetContext(TestContexts::Sonneberg(1, 1, 2000, 0, 0)); }, Place | Time,
         "Sternwarte Sonneberg 50.37 1.1.2000 0:0 Albategnius"},
        {"whole context, only the time changed",
         [](Observation& o) { o.SetContext(TestContexts::Aachen(5, 3, 2004, 22, 0)); }, Time,
         "Aachen 50.77 5.3.2004 22:0 Albategnius"},
        // A dialog's "Ok" without a change still redraws what shows it.
        {"same context again", [](Observation& o) { o.SetContext(TestContexts::Aachen(5, 3, 2004, 21, 7)); },
         Place | Time, "Aachen 50.77 5.3.2004 21:7 Albategnius"},
        {"select", [](Observation& o) { o.Select(Formation("Kopernikus")); }, Selection,
         "Aachen 50.77 5.3.2004 21:7 Kopernikus"},
        {"clear selection", [](Observation& o) { o.ClearSelection(); }, Selection, "Aachen 50.77 5.3.2004 21:7 -"},
        {"formation at a time", [](Observation& o) { o.SelectAt(Formation("Godin"), 30, 12, 2026, 3, 45); },
         Time | Selection, "Aachen 50.77 30.12.2026 3:45 Godin"},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        Observation o;
        o.SetContext(TestContexts::Aachen(5, 3, 2004, 21, 7));
        o.Select(Formation("Albategnius"));
        std::vector<std::pair<unsigned, std::string>> told;
        o.Subscribe([&](unsigned changes) { told.emplace_back(changes, Seen(o)); });
        w.write(o);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told[0].first, w.changes);
        EXPECT_EQ(told[0].second, w.seen);
        EXPECT_EQ(Seen(o), w.seen);
    }
}

TEST(Observation, ListenersAreToldInOrderUntilTheyUnsubscribe)
{
    Observation o;
    std::vector<std::string> calls;
    const int first = o.Subscribe([&](unsigned) { calls.push_back("first"); });
    int third = 0;
    // The second removes the third while told (a window closing): the third
    // is not called any more, not even in this notification.
    o.Subscribe([&](unsigned) {
        calls.push_back("second");
        o.Unsubscribe(third);
    });
    third = o.Subscribe([&](unsigned) { calls.push_back("third"); });
    o.SetTime(1, 2, 2003, 4, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    o.Unsubscribe(first);
    o.Unsubscribe(first); // twice does no harm
    o.ClearSelection();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST(Observation, AListenerSubscribedWhileToldHearsOnlyLaterChanges)
{
    Observation o;
    int late = 0;
    bool subscribed = false;
    o.Subscribe([&](unsigned) {
        if (!subscribed) {
            subscribed = true;
            o.Subscribe([&](unsigned) { ++late; });
        }
    });
    o.SetPlace("Aachen", 50.7741, 6.0833);
    EXPECT_EQ(late, 0);
    o.SetPlace("Köln", 50.9375, 6.96);
    EXPECT_EQ(late, 1);
}

TEST(Observation, AChangeFromWithinANotificationIsRefusedAndChangesNothing)
{
    const std::vector<std::pair<const char*, std::function<void(Observation&)>>> changes = {
        {"place", [](Observation& o) { o.SetPlace("Leipzig", 51.33, 12.38); }},
        {"time", [](Observation& o) { o.SetTime(1, 1, 2001, 1, 1); }},
        {"clock", [](Observation& o) { o.SetTimeToClock({2001, 1, 1, 1, 1}); }},
        {"context", [](Observation& o) { o.SetContext(TestContexts::Sonneberg(1, 1, 2001, 1, 1)); }},
        {"select", [](Observation& o) { o.Select(Formation("Godin")); }},
        {"clear", [](Observation& o) { o.ClearSelection(); }},
        {"select at", [](Observation& o) { o.SelectAt(Formation("Godin"), 1, 1, 2001, 1, 1); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Observation o;
        o.SetContext(TestContexts::Aachen(5, 3, 2004, 21, 7));
        o.Select(Formation("Albategnius"));
        const std::string before = Seen(o);
        bool refused = false;
        const int token = o.Subscribe([&](unsigned) {
            try {
                change(o);
            } catch (const std::logic_error&) {
                refused = true;
            }
        });
        o.SetTime(5, 3, 2004, 21, 7);
        EXPECT_TRUE(refused);
        EXPECT_EQ(Seen(o), before);
        // Once the notification is over, changes are taken again.
        o.Unsubscribe(token);
        EXPECT_NO_THROW(change(o));
    }
}

} // namespace
