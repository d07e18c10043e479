/*
 * Times one interval per start and stop press from an injected clock, accepting a press only after
 * BounceSeconds since the last accepted one.
 */
#include "app/Stopwatch.h"

#include <utility>

namespace App {

Stopwatch::Stopwatch(Clock clock)
    : clock_(std::move(clock))
{
}

Stopwatch::Press Stopwatch::Toggle()
{
    const double now = clock_();
    // Reset leaves this bounce state alone, so a press just after a reset is still ignored.
    if (pressed_ && now - lastPress_ < BounceSeconds)
        return Press::Ignored;
    pressed_ = true;
    lastPress_ = now;
    if (!running_) {
        running_ = true;
        start_ = now;
        return Press::Started;
    }
    running_ = false;
    interval_ = now - start_;
    return Press::Stopped;
}

double Stopwatch::Elapsed() const { return running_ ? clock_() - start_ : interval_; }

void Stopwatch::Reset()
{
    running_ = false;
    interval_ = 0.0;
}

} // namespace App
