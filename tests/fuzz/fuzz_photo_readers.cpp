// libFuzzer target for the readers of the photo measurement: the FITS
// reader (cfitsio on a memory file), the EXIF time and the calibration file
// kept beside a picture. The first byte chooses the reader.
//  - FITS: any input ends with a status; a picture read is as large as its
//    header says, its samples finite and within its minimum and maximum;
//  - EXIF: nothing but a time or none;
//  - calibration file: never throws; what it reads, written again, reads
//    back the same and writes the same bytes.
#include "app/PhotoSidecar.h"
#include "data/ExifTime.h"
#include "data/FitsPicture.h"
#include "tests/common/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0: {
        DataFiles::PictureLimits limits;
        limits.MaxPixels = 4'000'000;
        limits.AvailableBytes = 1'000'000'000;
        const DataFiles::FitsReadResult r = DataFiles::ReadFitsPictureFromMemory(bytes, limits);
        if (r.Status == DataFiles::PictureStatus::Ok) {
            const auto& p = r.Picture;
            FuzzTest::Check(p.Width > 0 && p.Height > 0, "positive size");
            FuzzTest::Check(p.Samples.size() == static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height),
                            "samples as many as the header says");
            for (float v : p.Samples)
                FuzzTest::Check(std::isfinite(v) && v >= p.Minimum && v <= p.Maximum, "samples within their range");
        }
        break;
    }
    case 1: {
        const auto t = DataFiles::ReadExifTimeFromMemory(bytes);
        if (t)
            FuzzTest::Check(t->Month >= 1 && t->Month <= 12 && t->Hour <= 23, "a valid time");
        break;
    }
    default: {
        const App::SidecarParse r = App::ParseSidecar(bytes);
        if (r.Status == App::SidecarStatus::Ok) {
            const std::string text = App::SidecarText(r.Sidecar);
            const App::SidecarParse again = App::ParseSidecar(text);
            FuzzTest::Check(again.Status == App::SidecarStatus::Ok, "a written file reads back");
            FuzzTest::Check(App::SidecarText(again.Sidecar) == text, "a second write gives the same bytes");
            FuzzTest::Check(again.Sidecar.Marks.size() == r.Sidecar.Marks.size(), "every mark kept");
        }
        break;
    }
    }
    return 0;
}
