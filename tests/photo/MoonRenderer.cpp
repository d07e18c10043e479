/*
 * Renders a synthetic Moon for tests: a sphere with solid cones standing on it, lit by the Sun and
 * seen from a given distance, then writes the samples as an 8-bit grayscale PNG or a 16-bit FITS
 * file. The Renderer constructor turns the scene's sub-Earth point, axis angle and distance into
 * view vectors (Observer, Forward, East, North) and a Sun direction, all in selenographic axes.
 * Project maps a 3D point to a pixel through the camera's scale, mirroring and rotation.
 * Brightness runs that mapping backwards to cast a ray per pixel, and Render scales its Lambert
 * value to 0..65535 for every pixel.
 */
#include "tests/photo/MoonRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace TestRender {

namespace {

constexpr double Pi = 3.14159265358979323846;
// Sphere radius in km; cone heights, base radii and the observer distance are in the same unit.
constexpr double Radius = 1738.0;
// Project divides standard coordinates by this and then by Camera::Scale, so Scale is arcseconds
// per pixel.
constexpr double RadPerArcsec = Pi / (180.0 * 3600.0);

double Rad(double d) { return d * Pi / 180.0; }
Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Mul(double k, const Vec& a) { return {k * a[0], k * a[1], k * a[2]}; }
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Unit(const Vec& a) { return Mul(1.0 / std::sqrt(Dot(a, a)), a); }

using Matrix = std::array<Vec, 3>; // rows

// Computes m transposed times v as a sum of rows weighted by v; for the rotation matrices built
// here that is the inverse, taking view-frame vectors back to selenographic axes.
Vec ApplyTransposed(const Matrix& m, const Vec& v)
{
    return Add(Add(Mul(v[0], m[0]), Mul(v[1], m[1])), Mul(v[2], m[2]));
}
Matrix Times(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            r[i][k] = a[i][0] * b[0][k] + a[i][1] * b[1][k] + a[i][2] * b[2][k];
    return r;
}
Matrix RotZ(double a) { return {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}}; }
Matrix RotY(double a) { return {{{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}}}; }
Matrix RotX(double a) { return {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}}; }

// Unit vector with x towards latitude 0 and longitude 0, and z towards latitude +90.
Vec Spherical(double latDeg, double lonDeg)
{
    const double b = Rad(latDeg), l = Rad(lonDeg);
    return {std::cos(b) * std::cos(l), std::cos(b) * std::sin(l), std::sin(b)};
}

// The first entry of the ray o + t d (t > tMin) into a sphere of radius r.
std::optional<double> HitSphere(const Vec& o, const Vec& d, double tMin)
{
    // Sphere centred at the origin; b is half the usual linear coefficient, so disc and the roots
    // skip the factors 2 and 4. The smaller root above tMin comes first, which is the entry from
    // outside or the exit from a point on or inside the surface.
    const double b = Dot(o, d), c = Dot(o, o) - Radius * Radius, a = Dot(d, d);
    const double disc = b * b - a * c;
    if (disc < 0)
        return std::nullopt;
    const double q = std::sqrt(disc);
    for (double t : {(-b - q) / a, (-b + q) / a})
        if (t > tMin)
            return t;
    return std::nullopt;
}

// A solid cone: apex, axis into the Moon, reaching 3 heights deep so that
// its base lies inside the sphere.
struct Solid {
    // axis is a unit vector pointing from the apex into the Moon; cos2 is the squared cosine of
    // the half angle at the apex.
    Vec apex, axis;
    double cos2, depth;
};

std::optional<double> HitCone(const Solid& s, const Vec& o, const Vec& d, double tMin)
{
    const Vec co = Sub(o, s.apex);
    const double da = Dot(d, s.axis), ca = Dot(co, s.axis);
    // Quadratic for points whose angle to the axis has this cosine squared; it also contains the
    // mirrored cone above the apex, which the along test below rejects.
    const double A = da * da - s.cos2 * Dot(d, d);
    const double B = 2 * (da * ca - s.cos2 * Dot(d, co));
    const double C = ca * ca - s.cos2 * Dot(co, co);
    double roots[2];
    int n = 0;
    // A near zero means the ray runs parallel to the cone's side, leaving a single linear root.
    if (std::fabs(A) < 1e-15) {
        if (std::fabs(B) > 0)
            roots[n++] = -C / B;
    } else {
        const double disc = B * B - 4 * A * C;
        if (disc < 0)
            return std::nullopt;
        const double q = std::sqrt(disc);
        roots[n++] = (-B - q) / (2 * A);
        roots[n++] = (-B + q) / (2 * A);
        // Sorted so that the loop returns the nearest root that also lies within the cone's
        // length.
        if (roots[0] > roots[1])
            std::swap(roots[0], roots[1]);
    }
    for (int i = 0; i < n; ++i) {
        const double t = roots[i];
        if (t <= tMin)
            continue;
        const double along = Dot(Sub(Add(o, Mul(t, d)), s.apex), s.axis);
        if (along >= 0 && along <= s.depth)
            return t;
    }
    return std::nullopt;
}

struct Hit {
    // Starts at infinity so that any sphere or cone hit replaces it, and each later cone only wins
    // if it is nearer.
    double t = std::numeric_limits<double>::infinity();
    Vec normal{};
    bool any = false;
    bool onCone = false;
};

} // namespace

Renderer::Renderer(const Scene& scene, const Camera& camera) : S(scene), C(camera)
{
    // Unit vector from the Moon's centre towards the subsolar point; a surface is lit where its
    // normal has a positive dot product with it.
    Sun = Spherical(S.SubsolarLatitude, S.SubsolarLongitude);
    // Selenographic axes to the view: the sub-Earth point to +x (turn
    // about z by -longitude, then about y by the latitude), then about x so
    // that +z is celestial north: the lunar north lies at the axis angle
    // from it through east, and east is -y in this frame.
    const Matrix toView = Times(RotX(Rad(S.AxisAngle)),
                                Times(RotY(Rad(S.SubEarthLatitude)), RotZ(-Rad(S.SubEarthLongitude))));
    // The view's +x carried back into selenographic axes is the direction from the Moon's centre
    // to the observer.
    const Vec towardsObserver = ApplyTransposed(toView, {1, 0, 0});
    North = ApplyTransposed(toView, {0, 0, 1});
    East = ApplyTransposed(toView, {0, -1, 0});
    Observer = Mul(S.DistanceKm, towardsObserver);
    Forward = Mul(-1, towardsObserver);
}

Pixel Renderer::Project(const Vec& p) const
{
    const Vec d = Sub(p, Observer);
    const double f = Dot(d, Forward);
    // Gnomonic standard coordinates in arcseconds: offsets along East and North divided by the
    // depth f. Example: a point 1 arcsec east with Scale 1, no mirroring and Rotation 0 gives u =
    // -1, one pixel left of CentreX.
    const double xi = Dot(d, East) / f / RadPerArcsec, eta = Dot(d, North) / f / RadPerArcsec;
    double u = -xi / C.Scale, v = -eta / C.Scale;
    if (C.Mirrored)
        u = -u;
    const double r = Rad(C.Rotation);
    return {C.CentreX + u * std::cos(r) - v * std::sin(r), C.CentreY + u * std::sin(r) + v * std::cos(r)};
}

Pixel Renderer::Ground(double latitude, double longitude) const
{
    return Project(Mul(Radius, Spherical(latitude, longitude)));
}

Vec Renderer::ConeApex(std::size_t i) const
{
    const Cone& c = S.Cones.at(i);
    return Mul(Radius + c.HeightKm, Spherical(c.Latitude, c.Longitude));
}

Pixel Renderer::Apex(std::size_t i) const { return Project(ConeApex(i)); }

std::optional<Vec> Renderer::ShadowTip(std::size_t i) const
{
    // Casts from the apex away from the Sun; nullopt when that ray passes beside the sphere,
    // leaving no shadow tip on the ground.
    const Vec a = ConeApex(i);
    const Vec d = Mul(-1, Sun);
    const std::optional<double> t = HitSphere(a, d, 0.0);
    if (!t)
        return std::nullopt;
    return Add(a, Mul(*t, d));
}

double Renderer::Brightness(double x, double y) const
{
    // Undo the camera: pixel to standard coordinates to a ray.
    const double r = Rad(C.Rotation);
    const double dx = x - C.CentreX, dy = y - C.CentreY;
    double u = dx * std::cos(r) + dy * std::sin(r);
    const double v = -dx * std::sin(r) + dy * std::cos(r);
    if (C.Mirrored)
        u = -u;
    // Because East, North and Forward are orthonormal, this ray gives back exactly xi and eta when
    // passed through Project, with no small-angle approximation.
    const double xi = -u * C.Scale * RadPerArcsec, eta = -v * C.Scale * RadPerArcsec;
    const Vec dir = Add(Forward, Add(Mul(xi, East), Mul(eta, North)));

    // Rebuilt on every Brightness call from the scene's cones; the half angle is
    // atan2(BaseRadiusKm, HeightKm).
    std::vector<Solid> solids;
    for (std::size_t i = 0; i < S.Cones.size(); ++i) {
        const Cone& c = S.Cones[i];
        const double half = std::atan2(c.BaseRadiusKm, c.HeightKm);
        solids.push_back({ConeApex(i), Mul(-1, Spherical(c.Latitude, c.Longitude)), std::pow(std::cos(half), 2),
                          3 * c.HeightKm});
    }
    auto first = [&](const Vec& o, const Vec& d, double tMin, bool sphere) {
        Hit h;
        // With sphere false only the cones are tested.
        if (const auto t = sphere ? HitSphere(o, d, tMin) : std::nullopt) {
            h.t = *t;
            h.normal = Unit(Add(o, Mul(*t, d)));
            h.any = true;
        }
        for (const Solid& s : solids) {
            const auto t = HitCone(s, o, d, tMin);
            if (t && *t < h.t) {
                h.t = *t;
                const Vec q = Sub(Add(o, Mul(*t, d)), s.apex);
                // The cone's outward normal: q's part across the axis, tilted
                // by the half angle towards the axis' reverse.
                const Vec across = Sub(q, Mul(Dot(q, s.axis), s.axis));
                const double cosH = std::sqrt(s.cos2), sinH = std::sqrt(1 - s.cos2);
                h.normal = Unit(Sub(Mul(cosH, Unit(across)), Mul(sinH, s.axis)));
                h.any = true;
                h.onCone = true;
            }
        }
        return h;
    };
    const Hit h = first(Observer, dir, 0.0, true);
    if (!h.any)
        return 0.0;
    const double lambert = Dot(h.normal, Sun);
    // Surfaces facing away from the Sun stay black without casting a shadow ray.
    if (lambert <= 0)
        return 0.0;
    const Vec at = Add(Observer, Mul(h.t, dir));
    // A lit point of the sphere cannot be shaded by the sphere itself (it is
    // convex): testing it would only find the rounding of a grazing ray.
    if (first(at, Sun, 1e-6, h.onCone).any)
        return 0.0;
    return lambert;
}

std::vector<std::uint16_t> Renderer::Render() const
{
    // Row-major, index y * Width + x; brightness is clamped to 0..1, so 1.0 becomes 65535.
    std::vector<std::uint16_t> out(static_cast<std::size_t>(C.Width) * static_cast<std::size_t>(C.Height));
    for (int y = 0; y < C.Height; ++y)
        for (int x = 0; x < C.Width; ++x)
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(C.Width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint16_t>(std::lround(std::clamp(Brightness(x, y), 0.0, 1.0) * 65535.0));
    return out;
}

namespace {

// Bitwise CRC-32 over data; the caller supplies the final complement, as Chunk does.
std::uint32_t Crc(const unsigned char* data, std::size_t n, std::uint32_t crc = 0xffffffffu)
{
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc;
}

// Big-endian, most significant byte first, as PNG lengths, CRCs, IHDR fields and the Adler-32 sum
// require.
void Put32(std::string& s, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Chunk(std::string& png, const char* type, const std::string& data)
{
    // The length counts only the data, while the CRC covers the four type bytes and the data.
    Put32(png, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    png += body;
    Put32(png, Crc(reinterpret_cast<const unsigned char*>(body.data()), body.size()) ^ 0xffffffffu);
}

} // namespace

void WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint16_t>& samples)
{
    // Filter byte 0 per row, stored (uncompressed) deflate blocks, Adler-32.
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x)
            raw.push_back(static_cast<char>(samples[static_cast<std::size_t>(y * width + x)] >> 8));
    }
    std::string z = "\x78\x01";
    std::size_t pos = 0;
    // Stored blocks carry at most 65535 bytes each. Example: 800 x 600 gives 600 * 801 = 480600
    // raw bytes, so seven full blocks and a last one of 21855. With empty input the do loop still
    // writes one final block of length 0.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        // The first header byte marks the final block; LEN and its complement NLEN follow in
        // little-endian order.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xff));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xff));
        z.push_back(static_cast<char>((~n >> 8) & 0xff));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the uncompressed bytes, sums taken modulo 65521, stored big-endian after the
    // last block.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    std::string ihdr;
    Put32(ihdr, static_cast<std::uint32_t>(width));
    Put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", "");
    std::ofstream(file, std::ios::binary) << png;
}

void WriteFits(const std::filesystem::path& file, int width, int height, const std::vector<std::uint16_t>& samples,
               const std::string& dateObs)
{
    std::string header;
    // Each header card is padded with spaces to exactly 80 characters.
    auto card = [&](const std::string& text) {
        std::string c = text;
        c.resize(80, ' ');
        header += c;
    };
    auto value = [&](const std::string& key, const std::string& v) {
        std::string k = key;
        k.resize(8, ' ');
        std::string val = v;
        // Key padded to 8 characters, then "= ", then the value right-aligned in 20 characters.
        if (val.size() < 20)
            val = std::string(20 - val.size(), ' ') + val;
        card(k + "= " + val);
    };
    value("SIMPLE", "T");
    value("BITPIX", "16");
    value("NAXIS", "2");
    value("NAXIS1", std::to_string(width));
    value("NAXIS2", std::to_string(height));
    // Stored values are sample minus 32768 as signed 16-bit integers; a reader adding BZERO gets
    // the sample back. Example: 0 is stored as -32768 and 65535 as 32767.
    value("BZERO", "32768");
    value("BSCALE", "1");
    card("DATE-OBS= '" + dateObs + "'");
    card("END");
    // Header and data are each padded to whole 2880-byte records: nine cards (720 bytes) become
    // 2880, the header with spaces and the data with zero bytes.
    header.resize((header.size() + 2879) / 2880 * 2880, ' ');
    std::string data;
    // FITS rows run upward; the picture's first row is its top.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const std::int16_t v = static_cast<std::int16_t>(
                static_cast<int>(samples[static_cast<std::size_t>(y * width + x)]) - 32768);
            const auto u = static_cast<std::uint16_t>(v);
            // Big-endian byte order, high byte first.
            data.push_back(static_cast<char>(u >> 8));
            data.push_back(static_cast<char>(u & 0xff));
        }
    data.resize((data.size() + 2879) / 2880 * 2880, '\0');
    std::ofstream(file, std::ios::binary) << header << data;
}

} // namespace TestRender
