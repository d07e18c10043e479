// A test picture of the Moon made apart from the measuring code: a sphere of
// 1738 km with cones of known height, lit by a distant point Sun, seen in
// perspective from the observer through a camera of a given scale,
// rotation and mirror. Rotation matrices and ray casting of its own; it
// shares only the conventions (selenographic axes, the axis angle from
// celestial north through east) with the engine.
//
// Pixel coordinates: x to the right, y downward, a pixel's centre at its
// integer coordinate. With rotation 0 and no mirror north is up and east to
// the left.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TestRender {

using Vec = std::array<double, 3>;

struct Cone {
    double Latitude = 0, Longitude = 0; // degrees
    double HeightKm = 0;
    double BaseRadiusKm = 0;
};

struct Scene {
    double SubEarthLatitude = 0, SubEarthLongitude = 0; // degrees
    double AxisAngle = 0;                                // degrees
    double DistanceKm = 384400;
    double SubsolarLatitude = 0, SubsolarLongitude = 0; // degrees
    std::vector<Cone> Cones;
};

struct Camera {
    double Scale = 1;    // seconds of arc per pixel
    double Rotation = 0; // degrees, the turn of the north-up view on the picture
    bool Mirrored = false;
    double CentreX = 0, CentreY = 0; // pixel of the Moon's centre direction
    int Width = 0, Height = 0;
};

struct Pixel {
    double X = 0, Y = 0;
};

class Renderer {
public:
    Renderer(const Scene& scene, const Camera& camera);

    Pixel Project(const Vec& pointKm) const;
    Pixel Ground(double latitude, double longitude) const;
    Pixel Apex(std::size_t cone) const;
    // Where the ray from the cone's apex away from the Sun meets the sphere;
    // none when it misses.
    std::optional<Vec> ShadowTip(std::size_t cone) const;
    // The lit fraction at a pixel's centre: 0 for the sky and shadows,
    // the cosine of the Sun's incidence on lit ground.
    double Brightness(double x, double y) const;
    // Rows of 16-bit samples of the whole picture (0-65535).
    std::vector<std::uint16_t> Render() const;

    Vec SunDirection() const { return Sun; }
    Vec ConeApex(std::size_t cone) const;

private:
    Scene S;
    Camera C;
    Vec Sun, Observer, Forward, North, East;
};

// Files of a rendered picture: an 8-bit grey PNG and a 16-bit FITS with a
// DATE-OBS card (UTC, ISO form).
void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint16_t>& samples);
void WriteFits(const std::filesystem::path& file, int width, int height, const std::vector<std::uint16_t>& samples,
               const std::string& dateObs);

} // namespace TestRender
