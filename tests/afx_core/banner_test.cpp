/*
 * Sets up one banner in a fixture and checks what it draws. The banner has a 108 x 16 window at
 * 18, 42 on a 144 x 494 panel, is drawn into a 144 x 510 target 16 rows lower, and has no frame
 * and an orange-like colour. Each test calls init with a character limit. This comes after the
 * fixture's setters and before any text is set or drawn, because the text buffer is sized there.
 * The tests cover the buffer size, the scroll range, which buffer rows and columns reach the
 * target, bold shadow and frame pixels, the invalid area and hit test, undrawing from the panel,
 * and per-banner colour over one shared font engine.
 */
#include "afx_banner.h"
#include "afx_font_engine.h"
#include "test_buffers.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

struct banner_fixture : testing::Test {
    AFX_font_engine font{nullptr};
    CBannerObject banner{nullptr, &font};
    owned_pixbuf panel{144, 494};
    owned_pixbuf target{144, 510};

    void SetUp() override
    {
        // Fixes LC_CTYPE so that the engine's choice between byte and UTF-8 decoding, which the
        // font tests tie to the locale, is the same on every machine.
        std::setlocale(LC_CTYPE, "C");
        banner.set_front_panel_pixbuf(panel);
        // The target is 16 rows taller than the panel, so every target read below adds 16 to the
        // banner's y of 42.
        banner.set_offset_y(16);
        banner.set_x_pos(18);
        banner.set_y_pos(42);
        banner.set_x_size(108);
        banner.set_y_size(16);
        banner.enable_frame(false);
        banner.set_colour(218, 120, 4);
    }
    // The limit must be set before init_banner, because re-initialising is what resizes the text
    // buffer (see ReinitialisedWiderGetsAWiderBuffer).
    void init(int max_chars)
    {
        banner.set_max_chars(max_chars);
        banner.init_banner(0);
    }
};

}  // namespace

TEST_F(banner_fixture, TextWidthFollowsMaxChars)
{
    init(64);
    // 704 = 64 x 11, with 11 being the font's widest glyph; the buffer is 26 rows high.
    EXPECT_EQ(banner.get_text_width(), 704);
    EXPECT_EQ(banner.get_text_pixbuf()->width, 704);
    EXPECT_EQ(banner.get_text_pixbuf()->height, 26);
    CBannerObject small(nullptr, &font);
    small.set_x_size(108);
    small.set_max_chars(5);
    small.init_banner(0);
    // A 5-character limit gives 119 columns, more than 5 x 11 = 55, so the character count alone
    // does not set the width here.
    EXPECT_EQ(small.get_text_width(), 119);
}

TEST_F(banner_fixture, ReinitialisedWiderGetsAWiderBuffer)
{
    init(5);
    EXPECT_EQ(banner.get_text_pixbuf()->width, 119);
    init(64);
    EXPECT_EQ(banner.get_text_pixbuf()->width, 704);
    // After re-initialising at 64, 80 characters overflow into the cut mark and are drawn at the
    // largest scroll; the test passes only if nothing strays outside the bigger buffer.
    banner.set_text(std::string(80, 'W').c_str());  // fills all 64 and the dots
    banner.update_banner_position(-1000);
    banner.draw_banner(target);
}

TEST_F(banner_fixture, ScrollLimits)
{
    init(64);
    banner.update_banner_position(-1000);
    // 596 = 704 - 108, the scroll that puts the window's right edge on the buffer's last column.
    // update_right is held there, update_left steps back by one, and a large positive position
    // clamps to 0.
    EXPECT_EQ(banner.get_value(), 596);
    banner.update_right();
    EXPECT_EQ(banner.get_value(), 596);
    banner.update_left();
    EXPECT_EQ(banner.get_value(), 595);
    banner.update_banner_position(1000);
    EXPECT_EQ(banner.get_value(), 0);
    banner.update_left();
    EXPECT_EQ(banner.get_value(), 0);
    banner.update_right();
    EXPECT_EQ(banner.get_value(), 1);
}

TEST_F(banner_fixture, LargestScrollShowsTheBufferEnd)
{
    init(64);
    banner.set_text(std::string(70, 'W').c_str());
    banner.update_banner_position(-1000);
    banner.draw_banner(target);
    // The window is held inside the buffer: its last column is the buffer's.
    const afx_pixbuf* text = banner.get_text_pixbuf();
    // Target column 18 + 107 is the window's last column and buffer column 703 is the buffer's
    // last; rows are read from buffer row 1 + y because of the glyphs' top.
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(target.at(18 + 107, 16 + 42 + y)[0],
                  afx_blend_channel(0, afx_pixel_at(text, 703, 1 + y)[0], 255));
}

// The window shows the text buffer from the glyphs' top (row 1 with this
// font), or from row 0 for a banner set to show from the top.
TEST_F(banner_fixture, ShowsTheBufferFromTheGlyphsTopOrFromRowZero)
{
    init(64);
    banner.set_text("|Tg");
    const afx_pixbuf* text = banner.get_text_pixbuf();
    for (bool from_top : {false, true}) {
        SCOPED_TRACE(from_top ? "from the top" : "from the glyphs' top");
        banner.set_show_from_top(from_top);
        banner.draw_banner(target);
        const int first_row = from_top ? 0 : 1;
        // Counts mismatches over the whole window; at scroll 0 the window starts at buffer column
        // 6.
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 108; ++x)
                differing += target.at(18 + x, 16 + 42 + y)[0] !=
                             afx_blend_channel(0, afx_pixel_at(text, 6 + x, first_row + y)[0], 255);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(banner_fixture, RendersBoldShadowThenTextAndUndraws)
{
    init(64);
    banner.set_bold(true);
    banner.set_text("|");
    // The shadow stands one column right of the text at 87, 48, 2.
    const afx_pixbuf* text = banner.get_text_pixbuf();
    // The shadow sits one column right of the ink on the same row, and both points fall on the
    // bar's solid part, so they hold full coverage.
    const uint8_t* shadow = afx_pixel_at(text, 9 + 1, 13 - 5);
    const uint8_t* ink = afx_pixel_at(text, 8 + 1, 13 - 5);
    const int* enc = font.get_encode_table();
    const int* dec = font.get_decode_table();
    // Full coverage of colour c over black: decode c, scale it by 255 >> 8, then encode it again.
    auto full = [&](int c) { return enc[(dec[c] * 255) >> 8]; };  // '|' is solid
    EXPECT_EQ(shadow[0], full(87));
    EXPECT_EQ(shadow[1], full(48));
    EXPECT_EQ(ink[0], full(218));
    EXPECT_EQ(ink[1], full(120));

    banner.draw_banner(target);
    int x, y, w, h;
    banner.get_invalid_area(&x, &y, &w, &h);
    // The invalid area is the window in target coordinates: y = 42 + 16 = 58.
    EXPECT_EQ(std::vector<int>({x, y, w, h}), (std::vector<int>{18, 58, 108, 16}));
    EXPECT_TRUE(banner.test_banner_clicked(18, 58));
    // The hit test includes the far edges, 18 + 108 = 126 and 58 + 16 = 74, and rejects one column
    // past them.
    EXPECT_TRUE(banner.test_banner_clicked(126, 74));
    EXPECT_FALSE(banner.test_banner_clicked(127, 74));
    // Refilling the panel and then undrawing copies the panel back under the window, so the target
    // reads the fill's blue of 7.
    AFX_drawing::afxline_block_fill_to_pixbuf(panel, 0, 0, 144, 494, 5, 6, 7);
    banner.undraw_banner(target);
    EXPECT_EQ(target.at(18 + 3, 16 + 42 + 3)[2], 7);
}

// Every editor of a library draws through one font engine: a colour given
// to one banner must not reach another's text.
TEST_F(banner_fixture, EachBannerKeepsItsOwnColour)
{
    init(64);
    // This second banner shares the fixture's font engine and gets its own colour after init; the
    // ink read from each buffer must keep its banner's colour.
    CBannerObject other(nullptr, &font);
    other.set_x_size(108);
    other.set_max_chars(64);
    other.init_banner(0);
    other.enable_frame(false);
    other.set_colour(0, 90, 255);
    banner.set_text("|");
    other.set_text("|");
    const int* enc = font.get_encode_table();
    const int* dec = font.get_decode_table();
    auto full = [&](int c) { return enc[(dec[c] * 255) >> 8]; };  // '|' is solid
    const uint8_t* mine = afx_pixel_at(banner.get_text_pixbuf(), 8 + 1, 13 - 5);
    const uint8_t* theirs = afx_pixel_at(other.get_text_pixbuf(), 8 + 1, 13 - 5);
    EXPECT_EQ(std::vector<int>(mine, mine + 3), (std::vector<int>{full(218), full(120), full(4)}));
    EXPECT_EQ(std::vector<int>(theirs, theirs + 3), (std::vector<int>{full(0), full(90), full(255)}));
}

TEST_F(banner_fixture, FrameLinesAndCorners)
{
    init(64);
    banner.enable_frame(true);
    banner.set_text("");
    const afx_pixbuf* text = banner.get_text_pixbuf();
    const int top = 13 - 12;
    // The frame's top line is on buffer row 1 at 95 intensity, and the far corner area at 47; the
    // middle stays black.
    EXPECT_EQ(afx_pixel_at(text, 5, top)[0], afx_blend_channel(0, 95, 255));
    EXPECT_EQ(afx_pixel_at(text, 0, top + 5)[0], afx_blend_channel(0, 95, 255));
    EXPECT_EQ(afx_pixel_at(text, 107, top + 15)[0], afx_blend_channel(0, 47, 255));
    EXPECT_EQ(afx_pixel_at(text, 54, top + 8)[0], 0);
}
