// Observation: the one owner of the observer's place, the observation time
// and the selected formation.
//
// Every change goes through here (set place, set time, set to the clock,
// select a formation, clear the selection), whoever makes it: the place and
// time dialogs, the planner's double-click, the clock, the list and the map.
// Each view that shows any of it subscribes once and is told of every
// change with what changed, so the status bar, the height panel, the
// planner, "Messreihe" and the reports never show an old state.
//
// A listener may read the observation but must not change it from within
// the notification (a change there would reach the other listeners in a
// half-told order); such a change is refused with std::logic_error.
#pragma once

#include "data/Formations.h"
#include "engine/ObservationContext.h"
#include "engine/ObservationTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What a change touched; a listener may ignore what it does not show.
enum class ObservationChange : unsigned {
    Place = 1U << 0U,
    Time = 1U << 1U,
    Selection = 1U << 2U,
};

constexpr bool Touches(unsigned changes, ObservationChange what)
{
    return (changes & static_cast<unsigned>(what)) != 0U;
}

class Observation {
public:
    using Listener = std::function<void(unsigned changes)>;

    const Rechn::ObservationContext& Context() const { return context_; }
    const std::optional<DataFiles::FormationRecord>& Selection() const { return selection_; }

    void SetPlace(const std::string& name, double latitude, double longitude);
    void SetTime(int day, int month, int year, int hour, int minute);
    // The computer's clock as MEZ (a summer-time reading one hour back).
    void SetTimeToClock(const Rechn::ClockReading& clock);
    // Place and time at once (a whole context: the tests, the screenshots,
    // the start-up); one notification.
    void SetContext(const Rechn::ObservationContext& context);
    void Select(const DataFiles::FormationRecord& formation);
    void ClearSelection();
    // A formation at a time (the planner's choice of a window): both at
    // once, one notification that names time and selection.
    void SelectAt(const DataFiles::FormationRecord& formation, int day, int month, int year, int hour, int minute);

    // Returns a token for Unsubscribe. Listeners are told in the order
    // they subscribed.
    int Subscribe(Listener listener);
    void Unsubscribe(int token);

private:
    void Tell(unsigned changes);
    void RefuseWhileTelling() const;

    Rechn::ObservationContext context_;
    std::optional<DataFiles::FormationRecord> selection_;
    struct Subscription {
        int Token = 0;
        Listener Call;
    };
    std::vector<Subscription> listeners_;
    int nextToken_ = 1;
    bool telling_ = false;
};

} // namespace App
