/*
 * Holds the observation's place, time and selected formation, and tells subscribers through a bit
 * mask which of them changed. Every setter refuses to run while listeners are being told, throwing
 * logic_error, so a listener cannot change the state in the middle of a notification. Subscribe
 * hands out tokens that Unsubscribe later uses to remove a listener.
 */
#include "app/Observation.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace App {

namespace {

constexpr unsigned Bits(ObservationChange what) { return static_cast<unsigned>(what); }

} // namespace

void Observation::SetPlace(const std::string& name, double latitude, double longitude)
{
    Rechn::ObservationContext next = context_;
    next.PlaceName = name;
    next.Latitude = latitude;
    next.Longitude = longitude;
    SetContext(next);
}

namespace {

// Takes the context by value, so context_ stays unchanged until SetContext has compared it with
// the new values.
Rechn::ObservationContext AtTime(Rechn::ObservationContext context, int day, int month, int year, int hour, int minute)
{
    context.Day = static_cast<std::uint16_t>(day);
    context.Month = static_cast<std::uint16_t>(month);
    context.Year = static_cast<std::uint16_t>(year);
    context.Hour = static_cast<std::uint16_t>(hour);
    context.Minute = static_cast<std::uint16_t>(minute);
    return context;
}

} // namespace

void Observation::SetTime(int day, int month, int year, int hour, int minute)
{
    SetContext(AtTime(context_, day, month, year, hour, minute));
}

void Observation::SetTimeToClock(const Rechn::ClockReading& clock)
{
    Rechn::ObservationContext next = context_;
    Rechn::InitialiseObservationTime(next, clock);
    SetContext(next);
}

void Observation::SetContext(const Rechn::ObservationContext& context)
{
    unsigned changes = 0;
    if (context.PlaceName != context_.PlaceName || context.Latitude != context_.Latitude ||
        context.Longitude != context_.Longitude)
        changes |= Bits(ObservationChange::Place);
    if (context.Day != context_.Day || context.Month != context_.Month || context.Year != context_.Year ||
        context.Hour != context_.Hour || context.Minute != context_.Minute)
        changes |= Bits(ObservationChange::Time);
    // The refusal comes after the comparison but before the assignment, so a refused call leaves
    // context_ untouched.
    RefuseWhileTelling();
    context_ = context;
    // A change to the same value is still told: a dialog's "Ok" shows its
    // result even when nothing moved, and the views redraw cheaply.
    Tell(changes == 0 ? Bits(ObservationChange::Place) | Bits(ObservationChange::Time) : changes);
}

void Observation::Select(const DataFiles::FormationRecord& formation)
{
    RefuseWhileTelling();
    selection_ = formation;
    Tell(Bits(ObservationChange::Selection));
}

void Observation::ClearSelection()
{
    RefuseWhileTelling();
    selection_.reset();
    Tell(Bits(ObservationChange::Selection));
}

// Time and selection are set together and told once with both bits, so listeners never see the new
// time paired with the old selection. The place is left as it was, and the time bit is set even
// when the time did not change.
void Observation::SelectAt(const DataFiles::FormationRecord& formation, int day, int month, int year, int hour,
                           int minute)
{
    RefuseWhileTelling();
    context_ = AtTime(context_, day, month, year, hour, minute);
    selection_ = formation;
    Tell(Bits(ObservationChange::Time) | Bits(ObservationChange::Selection));
}

void Observation::RefuseWhileTelling() const
{
    if (telling_)
        throw std::logic_error("Observation changed from within its own notification");
}

int Observation::Subscribe(Listener listener)
{
    const int token = nextToken_++;
    listeners_.push_back({token, std::move(listener)});
    return token;
}

void Observation::Unsubscribe(int token)
{
    std::erase_if(listeners_, [token](const Subscription& s) { return s.Token == token; });
}

void Observation::Tell(unsigned changes)
{
    telling_ = true;
    // The guard clears telling_ even when a listener throws, so later changes are not refused
    // forever.
    struct Reset {
        bool& Flag;
        ~Reset() { Flag = false; }
    } reset{telling_};
    // A listener may unsubscribe (a window closing) while told: walk the
    // tokens as they were and skip the ones gone since.
    std::vector<int> tokens;
    tokens.reserve(listeners_.size());
    for (const Subscription& s : listeners_)
        tokens.push_back(s.Token);
    // A listener that subscribes during this loop is not told this time, because its token is not
    // in the snapshot.
    for (int token : tokens) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [token](const Subscription& s) { return s.Token == token; });
        if (it != listeners_.end()) {
            const Listener call = it->Call; // the vector may change under the call
            call(changes);
        }
    }
}

} // namespace App
