// HeightTrust: whether a shadow measurement can be trusted at all.
//
// A height from a shadow's transit time needs the Moon above the horizon
// and the formation in sunlight near the terminator: in darkness there is
// no shadow to time, and far from the terminator the Sun stands so high
// that the shadow is short and its transit time tells little. The note is
// one German line for the status bar; empty when the measurement is sound.
#pragma once

#include <string>

namespace App {

struct MeasurementSky {
    double MoonAltitude = 0.0;             // degrees above the observer's horizon
    double TerminatorLongitude = 0.0;      // degrees, the terminator on the Earth-facing side
    double SunSelenographicLatitude = 0.0; // degrees
    double MoonAge = 0.0;                  // days, waxing below half a synodic month
};

// The Sun's altitude over a formation at selenographic latitude beta and
// longitude lambda (degrees, east positive), in degrees; negative in darkness.
double SunAltitudeOverFormation(const MeasurementSky& sky, double beta, double lambda);

// "" or the note on why the measurement cannot be trusted.
std::string HeightTrustNote(const MeasurementSky& sky, double beta, double lambda);

} // namespace App
