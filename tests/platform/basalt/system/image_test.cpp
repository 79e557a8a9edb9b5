/*
 * Feeds encoded bytes to CImage and checks what it decodes and what it refuses. For decoding, the
 * sdltest helpers draw a known pattern and encode it, and the decoded pixels are compared with the
 * pattern's colours, with some margin for JPEG. For refusal, missing, damaged, cut short or
 * unsupported input goes through expectNull, so each failure has to look alike: a null image, no
 * surface and a size of zero.
 */
#include "platform/basalt/image.h"

#include "tests/platform/basalt/system/sdltestimages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

ZT_USE_NAMESPACE
using sdltest::Format;
using sdltest::Rgb;

namespace {

struct DecodeRow
{
    Format format;
    int blockSize;  // JPEG is lossy: solid blocks keep its colours close
    // The largest difference allowed in each colour channel; 0 asks for an exact match.
    int tolerance;
};

class CImageDecodeTest : public testing::TestWithParam<DecodeRow>
{
};

TEST_P(CImageDecodeTest, DecodesBytesMadeBySdl)
{
    const DecodeRow row = GetParam();
    // The pattern is 6 by 4 blocks: 6 x 4 pixels for the lossless formats, 48 x 32 for JPEG.
    // Blocks of 8 line up with the 8 x 8 squares that JPEG codes, so each square holds one colour.
    const int width = 6 * row.blockSize;
    const int height = 4 * row.blockSize;
    SDL_Surface *pattern = sdltest::makePattern(width, height, row.blockSize);
    ASSERT_NE(nullptr, pattern);
    std::vector<std::uint8_t> bytes = sdltest::encode(pattern, row.format);
    SDL_FreeSurface(pattern);
    ASSERT_FALSE(bytes.empty()) << SDL_GetError();

    CImage image(bytes.data(), static_cast<zt_uint32>(bytes.size()));
    // The bytes belong to the caller: scribbling over them must not matter.
    std::fill(bytes.begin(), bytes.end(), 0);

    ASSERT_FALSE(image.isNull());
    ASSERT_NE(nullptr, image.getSurface());
    EXPECT_EQ(width, image.width());
    EXPECT_EQ(height, image.height());
    for (int y = 0; y < height; ++y) {
        // With blocks of 8 only the pixel at offset 4 both ways is compared, 24 pixels out of
        // 1536. The pixel at x = 12, y = 4 stands for block 1, 0 by whole-number division.
        for (int x = 0; x < width; ++x) {
            // The centre of each block is what a lossy coder keeps best.
            if (row.blockSize > 1 && (x % row.blockSize != row.blockSize / 2 || y % row.blockSize != row.blockSize / 2))
                continue;
            const Rgb want = sdltest::patternColour(x / row.blockSize, y / row.blockSize);
            const Rgb got = sdltest::pixelAt(image.getSurface(), x, y);
            EXPECT_LE(std::abs(want.r - got.r), row.tolerance) << x << "," << y << " " << sdltest::toString(got);
            EXPECT_LE(std::abs(want.g - got.g), row.tolerance) << x << "," << y << " " << sdltest::toString(got);
            EXPECT_LE(std::abs(want.b - got.b), row.tolerance) << x << "," << y << " " << sdltest::toString(got);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, CImageDecodeTest,
                         testing::Values(DecodeRow{Format::Png, 1, 0},
                                         DecodeRow{Format::Bmp, 1, 0},
                                         DecodeRow{Format::Jpeg, 8, 12}),
                         [](const testing::TestParamInfo<DecodeRow> &row) {
                             // Names each case after its format, so a failure shows the format
                             // instead of an index.
                             return std::string(sdltest::formatName(row.param.format));
                         });

void expectNull(const CImage &image)
{
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(nullptr, image.getSurface());
    EXPECT_EQ(0, image.width());
    EXPECT_EQ(0, image.height());
}

TEST(CImageTest, NoBytesGiveANullImage)
{
    const unsigned char one = 0x89;
    // A null pointer with a length and a real pointer without one are tried apart, since a check
    // of only one of them would let the other through.
    expectNull(CImage(nullptr, 100));
    expectNull(CImage(&one, 0));
}

std::vector<std::uint8_t> truncated(Format format, std::size_t keep)
{
    SDL_Surface *pattern = sdltest::makePattern(16, 16);
    std::vector<std::uint8_t> bytes = sdltest::encode(pattern, format);
    SDL_FreeSurface(pattern);
    // The smaller of the two sizes is taken because resize would otherwise lengthen short data
    // with zero bytes instead of cutting it.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// A BMP file head and information head (24 bits, uncompressed) declaring
// width x height, followed by only 16 bytes of pixels.
std::vector<std::uint8_t> bmpHeadOnly(std::int32_t width, std::int32_t height)
{
    std::vector<std::uint8_t> bytes(54 + 16, 0);
    auto put32 = [&bytes](std::size_t at, std::uint32_t value) {
        // Lowest byte first, as BMP stores its numbers: 54 becomes 0x36, 0, 0, 0.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    // The pixels start right after both heads, 14 + 40 = 54 bytes; the 40 written next is the
    // information head's own size.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A negative height marks a BMP stored top down. The cast keeps its bit pattern, so the
    // decoder reads the same negative number back.
    put32(22, static_cast<std::uint32_t>(height));
    // Planes and bits per pixel are two-byte fields; their high bytes are already zero, as is the
    // compression field, which means uncompressed.
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

TEST(CImageTest, BadBytesGiveANullImage)
{
    const std::vector<std::uint8_t> garbage = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0,
                                               0x00, 0xFF, 0x00, 0xFF, 0x42, 0x42, 0x42, 0x42};
    const std::vector<std::uint8_t> pngSignatureOnly = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // At 3 bytes a pixel, 100 x 100 declares 30,000 bytes where 16 follow. 30000 x 30000 declares
    // 2,700,000,000, more than a signed 32-bit size can hold.
    const struct
    {
        const char *what;
        std::vector<std::uint8_t> bytes;
    } rows[] = {
        {"garbage", garbage},
        {"PNG signature alone", pngSignatureOnly},
        {"PNG cut after its header", truncated(Format::Png, 40)},
        {"JPEG cut after its start", truncated(Format::Jpeg, 30)},
        {"BMP cut inside its header", truncated(Format::Bmp, 20)},
        {"BMP cut inside its pixels", truncated(Format::Bmp, 200)},
        {"BMP declaring more pixels than it holds", bmpHeadOnly(100, 100)},
        {"BMP declaring over 2 GB of pixels", bmpHeadOnly(30000, 30000)},
        {"BMP declaring over 2 GB of pixels, top down", bmpHeadOnly(30000, -30000)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // An empty row would give a null image for the wrong reason and hide that the encoder had
        // failed.
        ASSERT_FALSE(row.bytes.empty());
        expectNull(CImage(row.bytes.data(), static_cast<zt_uint32>(row.bytes.size())));
    }
}

TEST(CImageTest, FormatsOtherThanPngJpegBmpAreRefused)
{
    // A valid 1 x 1 GIF, which SDL_image itself would decode.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // Decoded by SDL_image first, so that the refusal below is CImage's own choice and not the
    // result of a bad sample. The final 1 has SDL_image close the memory stream.
    SDL_Surface *bySdl = IMG_Load_RW(SDL_RWFromConstMem(gif, sizeof gif), 1);
    ASSERT_NE(nullptr, bySdl) << "the sample must be a real GIF";
    SDL_FreeSurface(bySdl);

    expectNull(CImage(gif, sizeof gif));
}

} // namespace
