// Stopwatch: the shadow's transit timed with one key.
//
// The first press starts the watch at the moment the shadow's edge touches
// the reticle line, the second stops it when the edge has crossed; the
// interval is the timing. A key or button that bounces gives a second
// press a few hundredths of a second after the first: a press within
// BounceSeconds of the previous accepted one is ignored, so a bounce never
// stops the watch at once or starts it again.
//
// The clock is given (seconds on a steady scale, e.g. since the program
// started), so that tests drive the watch with a clock of their own.
#pragma once

#include <functional>

namespace App {

inline constexpr double BounceSeconds = 0.15;

class Stopwatch {
public:
    using Clock = std::function<double()>;

    enum class Press {
        Ignored, // within BounceSeconds of the previous press
        Started,
        Stopped, // Interval() holds the timing
    };

    explicit Stopwatch(Clock clock);

    Press Toggle();
    bool Running() const { return running_; }
    // The running time while running, else the last interval (0 before any).
    double Elapsed() const;
    double Interval() const { return interval_; }
    // The clock's reading when the last timing started.
    double StartedAt() const { return start_; }
    // Stops without a timing (the series was discarded).
    void Reset();

private:
    Clock clock_;
    bool running_ = false;
    bool pressed_ = false; // a press was accepted before
    double lastPress_ = 0.0;
    double start_ = 0.0;
    double interval_ = 0.0;
};

} // namespace App
