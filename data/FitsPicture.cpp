/*
 * Loads a monochrome image from a FITS file or buffer into float samples through cfitsio. Both
 * entry points open a fitsfile held by FitsFile, whose destructor closes it, and call Read. Read
 * walks the HDUs to the first image with data and checks its shape, size and memory need before
 * allocating. It then reads the pixels as floats, flips the rows so the top comes first, replaces
 * non-finite samples and records the DATE-OBS instant; each failure returns a status with no
 * samples.
 */
#include "data/FitsPicture.h"

#include <fitsio.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <new>
#include <sstream>

namespace DataFiles {

namespace {

// Closes the file on every way out.
struct FitsFile {
    fitsfile* f = nullptr;
    ~FitsFile()
    {
        int status = 0;
        if (f)
            fits_close_file(f, &status);
    }
};

// Returns empty when the keyword is missing or unreadable, and clears the message cfitsio queued
// for that miss so it does not stay on its stack.
std::string Keyword(fitsfile* f, const char* name)
{
    char value[FLEN_VALUE] = {};
    int status = 0;
    if (fits_read_key(f, TSTRING, name, value, nullptr, &status) != 0) {
        fits_clear_errmsg();
        return {};
    }
    return value;
}

FitsReadResult Read(FitsFile& file, std::uint64_t fileBytes, const PictureLimits& limits)
{
    FitsReadResult r;
    int status = 0, hdus = 0;
    if (fits_get_num_hdus(file.f, &hdus, &status) != 0 || hdus < 1) {
        r.Status = PictureStatus::Unreadable;
        return r;
    }
    // The instant may stand in the primary header while the picture lies in
    // an extension.
    std::string date = Keyword(file.f, "DATE-OBS"), time = Keyword(file.f, "TIME-OBS");
    // status is reset for each HDU because cfitsio routines do nothing when handed a nonzero
    // status; the scan stops after 1000 HDUs.
    for (int hdu = 1; hdu <= hdus && hdu <= 1000; ++hdu) {
        int type = 0;
        status = 0;
        if (fits_movabs_hdu(file.f, hdu, &type, &status) != 0) {
            r.Status = status == END_OF_FILE ? PictureStatus::Truncated : PictureStatus::Unreadable;
            return r;
        }
        if (type != IMAGE_HDU)
            continue;
        int bitpix = 0, naxis = 0;
        LONGLONG naxes[3] = {0, 0, 0};
        if (fits_get_img_paramll(file.f, 3, &bitpix, &naxis, naxes, &status) != 0) {
            r.Status = PictureStatus::Unreadable;
            return r;
        }
        // An HDU with no axes, such as an empty primary header in front of image extensions, is
        // skipped.
        if (naxis == 0)
            continue;
        // A third axis is accepted only with length 1, so a cube of one plane reads as a 2-D
        // picture.
        if (naxis < 2 || naxis > 3 || (naxis == 3 && naxes[2] != 1) ||
            (bitpix != BYTE_IMG && bitpix != SHORT_IMG && bitpix != LONG_IMG && bitpix != FLOAT_IMG)) {
            r.Status = PictureStatus::UnsupportedType;
            return r;
        }
        if (naxes[0] <= 0 || naxes[1] <= 0 || naxes[0] > 1'000'000 || naxes[1] > 1'000'000 ||
            static_cast<std::uint64_t>(naxes[0]) * static_cast<std::uint64_t>(naxes[1]) > limits.MaxPixels) {
            r.Status = PictureStatus::TooLarge;
            return r;
        }
        const std::uint64_t pixels = static_cast<std::uint64_t>(naxes[0]) * static_cast<std::uint64_t>(naxes[1]);
        LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
        if (fits_get_hduaddrll(file.f, &headStart, &dataStart, &dataEnd, &status) != 0) {
            r.Status = PictureStatus::Unreadable;
            return r;
        }
        // A header may promise more data than the file holds.
        const std::uint64_t declared = pixels * static_cast<std::uint64_t>(std::abs(bitpix) / 8);
        if (dataStart < 0 || static_cast<std::uint64_t>(dataStart) + declared > fileBytes) {
            r.Status = PictureStatus::Truncated;
            return r;
        }
        // When both sources give 0 the check is skipped. Otherwise samples may take at most 80% of
        // the available bytes: 100,000,000 pixels need 400,000,000 bytes, so 450,000,000 available
        // (limit 360,000,000) gives OutOfMemory.
        const std::uint64_t available = limits.AvailableBytes ? limits.AvailableBytes : AvailableMemoryBytes();
        if (available != 0 && pixels * sizeof(float) > available / 10 * 8) {
            r.Status = PictureStatus::OutOfMemory;
            return r;
        }
        MonoPicture& p = r.Picture;
        try {
            p.Samples.resize(static_cast<std::size_t>(pixels));
        } catch (const std::bad_alloc&) {
            r.Status = PictureStatus::OutOfMemory;
            return r;
        }
        p.Width = static_cast<int>(naxes[0]);
        p.Height = static_cast<int>(naxes[1]);
        p.BitsPerSample = bitpix;
        LONGLONG first[3] = {1, 1, 1};
        int anyNull = 0;
        if (fits_read_pixll(file.f, TFLOAT, first, static_cast<LONGLONG>(pixels), nullptr, p.Samples.data(),
                            &anyNull, &status) != 0) {
            // The whole result is reset so a failed read returns no partly filled picture.
            r = {};
            r.Status = status == END_OF_FILE ? PictureStatus::Truncated : PictureStatus::Unreadable;
            return r;
        }
        // FITS rows run upward: the last row is the picture's top.
        const std::size_t w = static_cast<std::size_t>(p.Width);
        // Row pairs are swapped from the outside in: a height of 5 swaps 0 with 4 and 1 with 3 and
        // leaves row 2; a height of 1 swaps nothing.
        for (std::size_t top = 0, bottom = static_cast<std::size_t>(p.Height) - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(p.Samples.begin() + static_cast<std::ptrdiff_t>(top * w),
                             p.Samples.begin() + static_cast<std::ptrdiff_t>((top + 1) * w),
                             p.Samples.begin() + static_cast<std::ptrdiff_t>(bottom * w));
        float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
        for (float v : p.Samples)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        // When no sample is finite, lo stays above hi and both become 0.
        if (lo > hi)
            lo = hi = 0;
        for (float& v : p.Samples)
            if (!std::isfinite(v))
                v = lo; // blank pixels shown as the darkest
        p.Minimum = lo;
        p.Maximum = hi;
        // A DATE-OBS in the image HDU overrides the primary one, and TIME-OBS is then taken from
        // the same HDU even when it is empty.
        if (const std::string d = Keyword(file.f, "DATE-OBS"); !d.empty()) {
            date = d;
            time = Keyword(file.f, "TIME-OBS");
        }
        // A 10-character date with a separate TIME-OBS is joined with 'T' before ParseIsoTime
        // reads it.
        if (date.size() == 10 && !time.empty())
            date += "T" + time;
        r.DateObs = date;
        r.Instant = ParseIsoTime(date);
        return r;
    }
    r.Status = PictureStatus::NoImage;
    return r;
}

} // namespace

FitsReadResult ReadFitsPicture(const std::filesystem::path& file, const PictureLimits& limits)
{
    std::error_code error;
    const std::uint64_t bytes = std::filesystem::file_size(file, error);
    FitsFile f;
    int status = 0;
    // The disk-file open: no extended file name syntax ("x.fits[1]", "mem://").
    if (error || fits_open_diskfile(&f.f, file.c_str(), READONLY, &status) != 0) {
        fits_clear_errmsg();
        // The handle is cleared so the FitsFile destructor does not close one that failed to open.
        f.f = nullptr;
        FitsReadResult r;
        r.Status = PictureStatus::Unreadable;
        return r;
    }
    FitsReadResult r = Read(f, bytes, limits);
    fits_clear_errmsg();
    return r;
}

FitsReadResult ReadFitsPictureFromMemory(std::string_view bytes, const PictureLimits& limits)
{
    // The bytes are copied because cfitsio wants a writable buffer; copy is declared before f, so
    // the file is closed before the buffer is freed.
    std::string copy(bytes);
    void* buffer = copy.data();
    std::size_t size = copy.size();
    FitsFile f;
    int status = 0;
    if (copy.empty() || fits_open_memfile(&f.f, "picture", READONLY, &buffer, &size, 0, nullptr, &status) != 0) {
        fits_clear_errmsg();
        f.f = nullptr;
        FitsReadResult r;
        r.Status = PictureStatus::Unreadable;
        return r;
    }
    FitsReadResult r = Read(f, copy.size(), limits);
    fits_clear_errmsg();
    return r;
}

std::uint64_t AvailableMemoryBytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line))
        if (line.rfind("MemAvailable:", 0) == 0) {
            std::istringstream in(line.substr(13));
            std::uint64_t kib = 0;
            if (in >> kib)
                return kib * 1024;
        }
    return 0;
}

std::string PictureMessage(PictureStatus status, const std::string& fileName)
{
    switch (status) {
    case PictureStatus::Ok:
        return {};
    case PictureStatus::Unreadable:
        return "Das Bild „" + fileName + "“ kann nicht gelesen werden.";
    case PictureStatus::NoImage:
        return "Die Datei „" + fileName + "“ enthält kein Bild.";
    case PictureStatus::UnsupportedType:
        return "Das Bild „" + fileName +
               "“ hat ein nicht unterstütztes Format (nur einfarbige Bilder mit 8, 16 oder 32 Bit).";
    case PictureStatus::Truncated:
        return "Das Bild „" + fileName + "“ ist unvollständig: die Datei ist kürzer als angegeben.";
    case PictureStatus::TooLarge:
        return "Das Bild „" + fileName + "“ ist zu groß.";
    case PictureStatus::OutOfMemory:
        return "Für das Bild „" + fileName + "“ reicht der Arbeitsspeicher nicht.";
    }
    // Reached only for a status value outside the listed enumerators.
    return "Das Bild „" + fileName + "“ kann nicht gelesen werden.";
}

} // namespace DataFiles
