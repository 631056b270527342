// The Win32 backend's pixel work, which needs no window system.
#include "afx/win32/win32_pixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

using namespace afx_win32;

namespace {

// The bytes start as 0x55, so any pixel that no call wrote stays visible. px addresses the 3-byte
// pixel (x, y) through the image's padded rows.
struct Dib {
    std::vector<uint8_t> bytes;
    bgr_image image;
    Dib(int w, int h) : bytes(dib_image_size(w, h), 0x55), image{bytes.data(), w, h} {}
    const uint8_t* px(int x, int y) const { return image.row(y) + x * 3; }
};

// Builds a stream header for w by h, then overwrites the big-endian stride at byte 12 so a case
// can set a stride that doesn't match; the pixel bytes are zero.
std::vector<uint8_t> gdkp(uint32_t stride, uint32_t w, uint32_t h, size_t pixel_bytes)
{
    std::vector<uint8_t> s(afx_gdkpixdata::kHeaderSize + pixel_bytes);
    afx_gdkpixdata::write_header(s.data(), w, h);
    afx_gdkpixdata::write_be32(s.data() + 12, stride);
    return s;
}

}  // namespace

TEST(Win32Dib, RowsArePaddedToFourBytesAndTheImageSizeCountsThePadding)
{
    struct {
        int width, stride;
    } cases[] = {{145, 436}, {144, 432}, {1, 4}, {702, 2108}};
    for (auto c : cases) {
        EXPECT_EQ(dib_stride(c.width), c.stride) << c.width;
        EXPECT_EQ(dib_image_size(c.width, 765), uint32_t(c.stride) * 765u) << c.width;
    }
}

// A DIB is made only where all its bytes fit an int32, so that its stride,
// image size and row offsets cannot wrap; then both counts are exact.
TEST(Win32Dib, OnlySizesWhoseBytesFitAnInt32AreMade)
{
    struct {
        int width, height;
        bool fits;
    } cases[] = {{1, 1, true},         {1404, 1530, true},    {0, 5, false},        {5, 0, false},
                 {-1, 5, false},       {60000, 60000, false}, {40000, 17895, true}, {40000, 17896, false},
                 {715827881, 1, true}, {715827882, 1, false}, {INT_MAX, 1, false},  {1, INT_MAX / 4, true}};
    for (auto c : cases) {
        EXPECT_EQ(dib_fits(c.width, c.height), c.fits) << c.width << " x " << c.height;
        if (c.fits) {
            EXPECT_EQ(int64_t{dib_image_size(c.width, c.height)},
                      ((3 * int64_t{c.width} + 3) & ~3) * c.height);
        }
    }
}

TEST(Win32Dib, RgbaBecomesBgrWithAlphaDropped)
{
    // The first pixel has alpha 0 and still comes out white, so alpha is dropped, not multiplied
    // in; red 255,0,0 comes out as BGR 0,0,255.
    uint8_t rgba[] = {255, 255, 255, 0, 255, 0, 0, 17, 1, 2, 3, 255};
    afx_pixbuf src{3, 1, 12, rgba, 0};
    Dib d(5, 2);
    // The 3 by 1 source lands at (1, 1); pixels outside that stay 0x55.
    copy_rgba_to_bgr(src, d.image, 0, 0, 1, 1, 3, 1);
    const uint8_t want[][3] = {{255, 255, 255}, {0, 0, 255}, {3, 2, 1}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d.px(1 + i, 1)[c], want[i][c]) << i << "," << c;
    EXPECT_EQ(d.px(0, 1)[0], 0x55);  // outside the rectangle untouched
    EXPECT_EQ(d.px(1, 0)[0], 0x55);
}

TEST(Win32Dib, BackgroundHasDotsEveryPeriodAndAnOrangeGrip)
{
    // Scale 1: grip 20, margin 1, period 8, dot 1 on a 145-pixel-wide image.
    Dib d(145, 60);
    // 112 * 256 / 896 is 32, the expected dot value. Dots fall on multiples of the period, (0,0)
    // and (8,16); the pixels between them, (1,0) and (7,8), are black.
    paint_background(d.image, 112, 112, 112, 20, 1, 8, 1);
    const uint8_t dot = 112 * 256 / 896;
    EXPECT_EQ(d.px(0, 0)[0], dot);
    EXPECT_EQ(d.px(8, 16)[2], dot);
    EXPECT_EQ(d.px(1, 0)[0], 0);
    EXPECT_EQ(d.px(7, 8)[1], 0);
    // Grip: q = 4, h = 2; dx, dy measured from (143, 58).
    const uint8_t* on = d.px(143, 58);
    // A grip square is B 0, G 142, R 197.
    EXPECT_EQ(on[0], 0);
    EXPECT_EQ(on[1], 142);
    EXPECT_EQ(on[2], 197);
    EXPECT_EQ(d.px(141, 58)[2], 0);    // dx 2: between squares
    EXPECT_EQ(d.px(139, 58)[2], 197);  // dx 4: next square
    EXPECT_EQ(d.px(124, 58)[2], 0);    // dx 19, dy 0: inside, not on a square
    EXPECT_EQ(d.px(144, 59)[2], 0);    // the margin stays black
}

TEST(Win32Dib, MonoRowsGoDarkDarkPlainPlainAtLevelOne)
{
    Dib d(3, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x) {
            uint8_t* p = d.image.row(y) + x * 3;
            p[0] = 80, p[1] = 160, p[2] = 200;  // B, G, R
        }
    make_mono(d.image, 1.0f);
    // With level 1, rows go dark, dark, plain, plain, so the pattern repeats every four rows. dark
    // is 140 - 17 = 123.
    const int grey = 200 / 4 + 160 / 2 + 80 / 8;  // 140
    const int dark = grey - grey / 8;
    const int want[] = {dark, dark, grey, grey, dark, dark};
    for (int y = 0; y < 6; ++y)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d.px(2, y)[c], want[y]) << "row " << y;
    // At level 2 (a doubled window) the bands are twice as tall.
    Dib e(1, 8);
    make_mono(e.image, 2.0f);
    // 0x55 is 85, so g2 = 21 + 42 + 10 = 73 and the dark rows are 73 - 9 = 64, on rows 0 to 3.
    const int g2 = 0x55 / 4 + 0x55 / 2 + 0x55 / 8;
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(e.px(0, y)[0], y < 4 ? g2 - g2 / 8 : g2) << "row " << y;
}

TEST(Win32Resource, StreamIsCheckedAgainstTheResourceSize)
{
    // Width 2 with stride 8 and 3 rows needs 24 pixel bytes; a stream that passes is answered with
    // its own pointer.
    const auto good = gdkp(8, 2, 3, 24);
    EXPECT_EQ(checked_gdkp_stream(good.data(), good.size()), good.data());

    struct {
        const char* what;
        std::vector<uint8_t> s;
        size_t size;
    } bad[] = {
        {"one byte short", gdkp(8, 2, 3, 24), 24 + 23},
        {"stride beyond the data", gdkp(4096, 2, 3, 24), 0},
        {"stride below a row", gdkp(4, 2, 3, 24), 0},
        {"height beyond the data", gdkp(8, 2, 300, 24), 0},
        {"no pixels", gdkp(0, 0, 0, 0), 0},
        {"header cut", gdkp(8, 2, 3, 24), 20},
    };
    // A size of 0 in the table means the whole vector is passed, so only the short cases lower it.
    for (auto& b : bad)
        EXPECT_EQ(checked_gdkp_stream(b.s.data(), b.size ? b.size : b.s.size()), nullptr) << b.what;

    // A stream whose first byte is changed is refused after a message on stdout; a null stream is
    // refused too.
    auto not_gdkp = good;
    not_gdkp[0] = 'X';
    testing::internal::CaptureStdout();
    EXPECT_EQ(checked_gdkp_stream(not_gdkp.data(), not_gdkp.size()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "afx_pixbuf_new_from_inline - pixbuf is not a pixbuf test failed\n");
    EXPECT_EQ(checked_gdkp_stream(nullptr, 100), nullptr);
}
