// NASA SVS "Moon Phase and Libration, 2020", hourly (data/nasa-svs-mooninfo-
// 2020.txt, source and licence in its PROVENANCE file): the table's rows and
// the two frame conversions its comparisons need.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace SvsMoonTable {

constexpr double Pi = 3.14159265358979323846;
constexpr double Radian = Pi / 180;
constexpr double DeltaT2020Seconds = 69.2;

struct Row {
    int day = 0, month = 0, year = 0;
    double hour = 0;
    double ra = 0, dec = 0; // J2000: hours, degrees
    double dist = 0;        // km, centre to centre
    double slon = 0, slat = 0, elon = 0, elat = 0, axis = 0;
};

inline int MonthNumber(const std::string& name)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 0; m < 12; ++m)
        if (name == names[m])
            return m + 1;
    return 0;
}

inline std::vector<Row> ReadTable()
{
    std::ifstream in(MOONINFO_FILE);
    std::vector<Row> rows;
    std::string line;
    std::getline(in, line); // column heads
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row r;
        std::string month, time, ut;
        double phase, age, diam;
        fields >> r.day >> month >> r.year >> time >> ut >> phase >> age >> diam >> r.dist >> r.ra >> r.dec
            >> r.slon >> r.slat >> r.elon >> r.elat >> r.axis;
        if (!fields)
            continue;
        r.month = MonthNumber(month);
        r.hour = std::stoi(time.substr(0, 2)) + std::stoi(time.substr(3, 2)) / 60.0;
        rows.push_back(r);
    }
    return rows;
}

// Position angle (degrees) of the celestial pole of date, seen at the J2000
// direction (ra, dec) in the J2000 frame, for the TT Julian date jd.
inline double PoleOfDateAngle(double jd, double raHours, double decDegrees)
{
    double rbp[3][3];
    eraPmat06(ERFA_DJ00, jd - ERFA_DJ00, rbp);
    // The row of the matrix that gives the z of date is the pole of date in J2000.
    const double poleRa = std::atan2(rbp[2][1], rbp[2][0]);
    const double poleDec = std::asin(rbp[2][2]);
    const double a = raHours * 15 * Radian, d = decDegrees * Radian;
    return std::atan2(std::cos(poleDec) * std::sin(poleRa - a),
                      std::sin(poleDec) * std::cos(d) - std::cos(poleDec) * std::sin(d) * std::cos(poleRa - a))
           / Radian;
}

// The table's selenographic frame is the principal-axis frame of the JPL
// ephemeris; ours is the mean lunar equator of the IAU theory. The two differ
// mainly by a tilt of 78.56" about the y axis (the y component of DE421's
// principal-axis to mean-Earth rotation), which shows as a constant 0.023
// degree in the libration in latitude and as 0.022 cos(Slon) in the Sun's
// latitude. Turning the table's points by that tilt removes both; the z
// component (67.92") does not show in the longitudes, so it is not applied.
inline void PrincipalAxisToMeanEarth(double& longitude, double& latitude)
{
    constexpr double tilt = 78.56 / 3600 * Radian;
    const double x = std::cos(latitude * Radian) * std::cos(longitude * Radian);
    const double y = std::cos(latitude * Radian) * std::sin(longitude * Radian);
    const double z = std::sin(latitude * Radian);
    const double xm = std::cos(tilt) * x - std::sin(tilt) * z;
    const double zm = std::sin(tilt) * x + std::cos(tilt) * z;
    longitude = std::atan2(y, xm) / Radian;
    latitude = std::asin(zm) / Radian;
}

} // namespace SvsMoonTable
