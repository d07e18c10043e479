/*
 * Computes SHA-256 digests as lower-case hexadecimal text. Digest collects bytes into 64-byte
 * blocks and compresses each full block into State. Hex pads the message and appends its bit
 * length before the final compression. Sha256Hex digests a string in one call. Sha256HexOfFile
 * feeds a regular file in 64 KiB reads; it reports open, file-type and read failures through the
 * error code and then returns an empty string.
 */
#include "installer/Sha256.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Installer {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first
// 64 primes (FIPS 180-4, 4.2.2).
constexpr std::uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Rotates right by n; every caller passes n between 2 and 25, so neither shift reaches 32.
constexpr std::uint32_t Rotate(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Add may be called any number of times before Hex; Hex appends its padding to the same buffer and
// Length.
class Digest {
public:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes) {
            // Filled is always below 64 here, because it is reset to 0 as soon as a block fills.
            Block[Filled++] = static_cast<std::uint8_t>(c);
            if (Filled == Block.size()) {
                Compress();
                Filled = 0;
            }
        }
        // Length counts bytes; Hex turns it into the bit count that the padding needs.
        Length += bytes.size();
    }

    std::string Hex()
    {
        // The bit count is taken before padding, because the padding Adds raise Length. For "abc",
        // bits is 24: 0x80 makes Filled 4, zeros fill it to 56, and the eight length bytes make
        // 64, so one block is compressed. A 56-byte message leaves Filled at 56; 0x80 makes it 57,
        // so the zeros fill out that block and run to 56 in a second one.
        const std::uint64_t bits = Length * 8;
        Add(std::string_view("\x80", 1));
        while (Filled != 56)
            Add(std::string_view("\0", 1));
        for (int shift = 56; shift >= 0; shift -= 8)
            Block[Filled++] = static_cast<std::uint8_t>(bits >> shift);
        Compress();
        std::string hex;
        for (const std::uint32_t word : State) {
            char digits[9];
            // Each state word prints as eight hex digits with leading zeros; the ninth char holds
            // the terminator.
            std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(word));
            hex += digits;
        }
        return hex;
    }

private:
    void Compress()
    {
        std::uint32_t w[64];
        // The block's 64 bytes are read as 16 big-endian words.
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t{Block[4 * i]} << 24 | std::uint32_t{Block[4 * i + 1]} << 16 |
                   std::uint32_t{Block[4 * i + 2]} << 8 | std::uint32_t{Block[4 * i + 3]};
        // The remaining 48 schedule words each mix four earlier words through the two small sigma
        // functions.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = State[0], b = State[1], c = State[2], d = State[3];
        std::uint32_t e = State[4], f = State[5], g = State[6], h = State[7];
        // There are 64 rounds, one per round constant; each round shifts the working variables
        // down by one place.
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 =
                h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + RoundConstants[i] + w[i];
            const std::uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        const std::uint32_t result[8] = {a, b, c, d, e, f, g, h};
        // Adding the round results into State chains this block to the next one.
        for (int i = 0; i < 8; ++i)
            State[i] += result[i];
    }

    // The first 32 bits of the fractional parts of the square roots of the
    // first 8 primes (FIPS 180-4, 5.3.3).
    std::array<std::uint32_t, 8> State = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> Block{};
    // Filled is the number of bytes buffered in Block, 0 to 63 between calls; Length is the total
    // number of message bytes added.
    std::size_t Filled = 0;
    std::uint64_t Length = 0;
};

} // namespace

std::string Sha256Hex(std::string_view bytes)
{
    Digest digest;
    digest.Add(bytes);
    return digest.Hex();
}

std::string Sha256HexOfFile(const std::filesystem::path& file, std::error_code& error)
{
    // The error is cleared first, so a success leaves it empty.
    error.clear();
    // A FIFO or a device is no payload file: opened without waiting, refused.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = {errno, std::generic_category()};
        return {};
    }
    struct stat status {};
    // Only regular files are digested. A directory gives is_a_directory; anything else, and a
    // failing fstat (whose status stays zeroed), gives invalid_argument.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                        : std::make_error_code(std::errc::invalid_argument);
        ::close(descriptor);
        return {};
    }
    Digest digest;
    // The 64 KiB buffer sits on the stack and is refilled until read returns 0 at the end of the
    // file.
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            // A read interrupted by a signal is retried instead of being reported.
            if (errno == EINTR)
                continue;
            error = {errno, std::generic_category()};
            ::close(descriptor);
            return {};
        }
        if (count == 0)
            break;
        digest.Add(std::string_view(buffer, static_cast<std::size_t>(count)));
    }
    ::close(descriptor);
    // An empty regular file still yields the digest of zero bytes.
    return digest.Hex();
}

} // namespace Installer
