// Pictures as files: FITS of every supported sample type read through
// cfitsio (files written byte by byte here, after the FITS standard 4.0),
// the rendered test picture with its DATE-OBS, hostile and broken files
// refused with a status, and the picture's time from DATE-OBS and EXIF.
#include "data/ExifTime.h"
#include "data/FitsPicture.h"
#include "tests/photo/MoonRenderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Builds one 80-character header card: the key padded to 8 columns, then "= " and the value
// right-aligned in 20 columns, so a value such as "T" ends in column 30. An empty value leaves
// only the key, as END needs. A value of 20 or more characters starts at column 11 without
// padding, and anything past column 80 is cut off.
std::string Card(const std::string& key, const std::string& value)
{
    std::string k = key;
    k.resize(8, ' ');
    std::string c = value.empty() ? k : k + "= " + std::string(value.size() < 20 ? 20 - value.size() : 0, ' ') + value;
    c.resize(80, ' ');
    return c;
}

// A FITS file: the header's cards (END added, padded) and the data bytes
// (padded to 2880).
std::string Fits(const std::vector<std::string>& cards, std::string data, bool pad = true)
{
    std::string h;
    for (const auto& c : cards)
        h += c;
    h += Card("END", "");
    // Rounds the header up to whole 2880-byte blocks with spaces: five cards and END take 480
    // bytes and become one block of 2880.
    h.resize((h.size() + 2879) / 2880 * 2880, ' ');
    // With pad=false the data stays exactly as given, so a test can build a file whose data ends
    // early.
    if (pad)
        data.resize((data.size() + 2879) / 2880 * 2880, '\0');
    return h + data;
}

// Writes the low `bytes` bytes of v most significant first, the byte order FITS stores; v = 0x0102
// with bytes = 2 gives "\x01\x02". Negative values passed in through the int64 cast come out in
// two's complement.
std::string BigEndian(std::uint64_t v, int bytes)
{
    std::string s;
    for (int i = bytes - 1; i >= 0; --i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    return s;
}

// Cards of a two-axis primary header, with NAXIS1 as the width and NAXIS2 as the height; tests
// append further cards or overwrite entries by index, NAXIS being at index 2.
std::vector<std::string> Header(int bitpix, int w, int h)
{
    return {Card("SIMPLE", "T"), Card("BITPIX", std::to_string(bitpix)), Card("NAXIS", "2"),
            Card("NAXIS1", std::to_string(w)), Card("NAXIS2", std::to_string(h))};
}

TEST(PhotoFiles, FitsSampleTypes)
{
    // 3 x 2 pictures; the file's first row is the picture's bottom.
    const float bottom[3] = {1, 2, 3}, top[3] = {40, 50, 60};
    struct Case {
        const char* name;
        int bitpix;
        std::vector<std::string> extra;
        float scale, zero; // stored = (value - zero) / scale
    };
    const Case cases[] = {
        {"8 bit", 8, {}, 1, 0},
        {"16 bit unsigned", 16, {Card("BZERO", "32768"), Card("BSCALE", "1")}, 1, 32768},
        {"32 bit", 32, {}, 1, 0},
        {"32 bit float", -32, {}, 1, 0},
    };
    for (const Case& c : cases) {
        std::string data;
        for (const float* row : {bottom, top})
            for (int i = 0; i < 3; ++i) {
                // In the unsigned 16-bit case the value 1 is stored as 1 - 32768 = -32767, which
                // BigEndian writes as 0x80 0x01; the reader's BZERO turns it back into 1.
                const double stored = (row[i] - c.zero) / c.scale;
                if (c.bitpix == -32) {
                    // The float's bit pattern is copied into an integer so it can be written byte
                    // by byte in big-endian order.
                    float f = static_cast<float>(stored);
                    std::uint32_t u;
                    std::memcpy(&u, &f, 4);
                    data += BigEndian(u, 4);
                } else {
                    data += BigEndian(static_cast<std::uint64_t>(static_cast<std::int64_t>(stored)), c.bitpix / 8);
                }
            }
        auto cards = Header(c.bitpix, 3, 2);
        cards.insert(cards.end(), c.extra.begin(), c.extra.end());
        const DataFiles::FitsReadResult r = DataFiles::ReadFitsPictureFromMemory(Fits(cards, data));
        ASSERT_EQ(r.Status, DataFiles::PictureStatus::Ok) << c.name;
        EXPECT_EQ(r.Picture.Width, 3) << c.name;
        EXPECT_EQ(r.Picture.Height, 2) << c.name;
        // BitsPerSample keeps BITPIX with its sign, -32 for floats.
        EXPECT_EQ(r.Picture.BitsPerSample, c.bitpix) << c.name;
        // The reader returns rows top first, so the file's second row (40, 50, 60) leads.
        const std::vector<float> want = {40, 50, 60, 1, 2, 3};
        EXPECT_EQ(r.Picture.Samples, want) << c.name;
        EXPECT_EQ(r.Picture.Minimum, 1) << c.name;
        EXPECT_EQ(r.Picture.Maximum, 60) << c.name;
        // No DATE-OBS card was written, so the text stays empty.
        EXPECT_TRUE(r.DateObs.empty()) << c.name;
    }
}

TEST(PhotoFiles, RenderedPictureWithDateObs)
{
    TestRender::Scene scene;
    scene.SubsolarLongitude = 80;
    scene.Cones.push_back({0, 0, 5, 10});
    TestRender::Camera camera;
    camera.Scale = 1;
    camera.CentreX = 40;
    camera.CentreY = 30;
    camera.Width = 80;
    camera.Height = 60;
    const TestRender::Renderer renderer(scene, camera);
    const auto samples = renderer.Render();
    // The process id in the name keeps parallel runs from sharing one file.
    const auto file = std::filesystem::temp_directory_path() / ("vorla_fits_" + std::to_string(getpid()) + ".fits");
    TestRender::WriteFits(file, 80, 60, samples, "2024-03-17T20:15:07.5");
    const DataFiles::FitsReadResult r = DataFiles::ReadFitsPicture(file);
    // The file is removed before the first ASSERT, so a failed check does not leave it behind.
    std::filesystem::remove(file);
    ASSERT_EQ(r.Status, DataFiles::PictureStatus::Ok);
    ASSERT_EQ(r.Picture.Samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ(r.Picture.Samples[i], samples[i]) << i;
    EXPECT_EQ(r.DateObs, "2024-03-17T20:15:07.5");
    ASSERT_TRUE(r.Instant);
    EXPECT_EQ(r.Instant->Hour, 20);
    // The fraction of the second survives the parsing of DATE-OBS.
    EXPECT_DOUBLE_EQ(r.Instant->Second, 7.5);
}

TEST(PhotoFiles, HostileAndBrokenFits)
{
    const std::string oneBlock(2880, '\0');
    // A copy of the 16-bit header turned into a three-plane cube: the NAXIS card at index 2 is
    // replaced and NAXIS3 is added.
    auto threePlanes = Header(16, 4, 4);
    threePlanes[2] = Card("NAXIS", "3");
    threePlanes.push_back(Card("NAXIS3", "3"));
    // An empty primary HDU and the picture in an image extension.
    std::string extension = Fits({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0"),
                                  Card("EXTEND", "T"), Card("DATE-OBS", "'2024-01-02T03:04:05'")},
                                 "") +
                            Fits({Card("XTENSION", "'IMAGE   '"), Card("BITPIX", "8"), Card("NAXIS", "2"),
                                  Card("NAXIS1", "2"), Card("NAXIS2", "2"), Card("PCOUNT", "0"), Card("GCOUNT", "1")},
                                 std::string("\x01\x02\x03\x04", 4));
    struct Case {
        const char* name;
        std::string bytes;
        DataFiles::PictureStatus want;
    };
    // Size cases. 5000 x 5000 16-bit samples need 50,000,000 data bytes but only one 2880-byte
    // block follows, so that file is Truncated. 100 x 100 needs 20,000 bytes and gets 5000. 100000
    // x 100000 is 10^10 pixels and comes back TooLarge although its data is short too, so that
    // size is refused before the length is checked, while 25 million pixels are not.
    const Case cases[] = {
        {"no FITS at all", "GIF89a nothing to see", DataFiles::PictureStatus::Unreadable},
        {"a header that lies about its size", Fits(Header(16, 5000, 5000), oneBlock), DataFiles::PictureStatus::Truncated},
        {"data cut short", Fits(Header(16, 100, 100), std::string(5000, '\0'), false).substr(0, 2880 + 5000),
         DataFiles::PictureStatus::Truncated},
        {"a billion pixels", Fits(Header(8, 100000, 100000), oneBlock), DataFiles::PictureStatus::TooLarge},
        {"negative size", Fits(Header(8, -5, 10), oneBlock), DataFiles::PictureStatus::Unreadable},
        {"64-bit floats", Fits(Header(-64, 2, 2), oneBlock), DataFiles::PictureStatus::UnsupportedType},
        {"a colour cube", Fits(threePlanes, oneBlock), DataFiles::PictureStatus::UnsupportedType},
        {"no picture", Fits({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0")}, ""),
         DataFiles::PictureStatus::NoImage},
        {"picture in an extension", extension, DataFiles::PictureStatus::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFiles::ReadFitsPictureFromMemory(c.bytes).Status, c.want) << c.name;
    // The picture comes from the extension while DATE-OBS comes from the primary header, with its
    // quotes removed. Rows come back top first: the file bytes 1, 2 / 3, 4 give 3, 4, 1, 2.
    const auto ext = DataFiles::ReadFitsPictureFromMemory(extension);
    EXPECT_EQ(ext.DateObs, "2024-01-02T03:04:05");
    EXPECT_EQ(ext.Picture.Samples, (std::vector<float>{3, 4, 1, 2}));

    // 100 megapixels with 300 MB free: refused before anything is allocated.
    DataFiles::PictureLimits tight;
    // The data here is complete, so only the memory limit can refuse it; the float samples alone
    // would take 400,000,000 bytes.
    tight.AvailableBytes = 300'000'000;
    EXPECT_EQ(DataFiles::ReadFitsPictureFromMemory(Fits(Header(8, 10000, 10000), std::string(100'000'000, '\0')),
                                                   tight)
                  .Status,
              DataFiles::PictureStatus::OutOfMemory);

    // A path that cannot be opened yields the Unreadable status rather than an exception.
    EXPECT_EQ(DataFiles::ReadFitsPicture("/nonexistent/mond.fits").Status, DataFiles::PictureStatus::Unreadable);
    // The message puts the file name between German quotation marks.
    EXPECT_EQ(DataFiles::PictureMessage(DataFiles::PictureStatus::Truncated, "mond.fits"),
              "Das Bild „mond.fits“ ist unvollständig: die Datei ist kürzer als angegeben.");
}

TEST(PhotoFiles, PictureTimes)
{
    struct Case {
        const char* text;
        bool exif;
        bool valid;
        int hour;
        double second;
    };
    const Case cases[] = {
        {"2024-03-17T20:15:07", false, true, 20, 7},
        {"2024-03-17T20:15:07.250Z", false, true, 20, 7.25},
        {"2024-03-17", false, true, 0, 0},
        {"2024-02-30T20:15:07", false, false, 0, 0},
        {"2024-03-17T24:00:00", false, false, 0, 0},
        {"2024-03-17T20:15", false, false, 0, 0},
        {"2024-03-17T20:15:07.", false, false, 0, 0},
        {"2024:03:17 21:15:07", true, true, 21, 7},
        {"2024:03:17", true, false, 0, 0},
        {"    :  :     :  :  ", true, false, 0, 0},
    };
    // ISO texts take an optional fraction and a trailing Z, and a date alone means midnight;
    // impossible dates, hour 24, missing seconds and a bare trailing point are refused. EXIF texts
    // need a colon-separated date and a time; a date alone and the blank placeholder are refused.
    for (const Case& c : cases) {
        const auto t = c.exif ? DataFiles::ParseExifTime(c.text) : DataFiles::ParseIsoTime(c.text);
        // The ASSERT stops a case before its fields are read whenever presence differs from what
        // is expected.
        ASSERT_EQ(t.has_value(), c.valid) << c.text;
        if (t) {
            EXPECT_EQ(t->Hour, c.hour) << c.text;
            EXPECT_DOUBLE_EQ(t->Second, c.second) << c.text;
        }
    }
}

// A minimal EXIF block (TIFF little-endian: IFD0 with the pointer to the
// EXIF IFD, which holds DateTimeOriginal), as a camera writes it into a
// JPEG's APP1 segment.
std::string ExifBlock(const std::string& dateTime)
{
    // u16 writes little-endian, as the "II" byte-order mark requires; u32 is two u16 halves, low
    // half first.
    auto u16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
    auto u32 = [&](unsigned v) { return u16(v & 0xffff) + u16(v >> 16); };
    // The TIFF header: byte-order mark, 42, and offset 8 of IFD0. All offsets count from the start
    // of the TIFF data, not from the "Exif" prefix.
    std::string tiff = "II" + u16(42) + u32(8);
    // One entry of type 4 (a single LONG) whose value 26 is the EXIF IFD's offset: 8 + 2 (count) +
    // 12 (entry) + 4 (next-IFD offset 0) = 26.
    tiff += u16(1) + u16(0x8769) + u16(4) + u32(1) + u32(26) + u32(0); // IFD0 at 8, 18 bytes
    // One entry of type 2 (ASCII) with count 20 at offset 26 + 18 = 44. The count fits 19
    // characters and the terminating zero, and both texts the tests pass are 19 characters long.
    tiff += u16(1) + u16(0x9003) + u16(2) + u32(20) + u32(44) + u32(0); // EXIF IFD at 26
    tiff += dateTime + std::string(1, '\0');                               // at 44
    // The six-byte prefix makes the whole block 6 + 64 = 70 bytes.
    return std::string("Exif\0\0", 6) + tiff;
}

TEST(PhotoFiles, ExifDateTimeOriginal)
{
    const std::string block = ExifBlock("2024:03:17 21:15:07");
    const auto t = DataFiles::ReadExifTimeFromMemory(block);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Year, 2024);
    EXPECT_EQ(t->Hour, 21);
    EXPECT_EQ(t->Minute, 15);
    // A JPEG file with the block in its APP1 segment.
    const std::string jpeg = std::string("\xff\xd8\xff\xe1", 4) + static_cast<char>((block.size() + 2) >> 8) +
                             static_cast<char>((block.size() + 2) & 0xff) + block + std::string("\xff\xd9", 2);
    const auto file = std::filesystem::temp_directory_path() / ("vorla_exif_" + std::to_string(getpid()) + ".jpg");
    // The JPEG is the start marker, the APP1 marker, a big-endian length that counts its own two
    // bytes (70 + 2 = 72), the block and the end marker. It is written in binary, so no byte is
    // translated.
    std::ofstream(file, std::ios::binary) << jpeg;
    const auto fromFile = DataFiles::ReadExifTime(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->Second, 7);

    // The structure parses, but the text is no date, so no time is returned.
    EXPECT_FALSE(DataFiles::ReadExifTimeFromMemory(ExifBlock("not a date at all!!")));
    // The first 30 bytes end 24 bytes into the TIFF data, inside IFD0, so the EXIF IFD at offset
    // 26 is missing.
    EXPECT_FALSE(DataFiles::ReadExifTimeFromMemory(block.substr(0, 30)));
    EXPECT_FALSE(DataFiles::ReadExifTimeFromMemory(""));
}

} // namespace
