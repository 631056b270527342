// Window images in the server's pixel layout, read back from the server.
#include "x11_test_env.h"

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Expected packed pixels per layout, written out by hand.
struct layout_values {
    int depth;
    unsigned long red, green, blue, grey112, dot32, orange_or_grey, triangle, white254;
    // Both are read from the red image after afx_draw_afx_drawable_mono at level 1: mono_dark on
    // the rows of a darkened pair, mono_plain on the rows of the pair left plain.
    unsigned long mono_plain, mono_dark;  // pure red through the monochrome put
};

// There is one row per depth that these tests draw. At a depth with no row, Images skips and
// UnsupportedLayout runs instead.
const layout_values kLayouts[] = {
    {24, 0xFF0000, 0x00FF00, 0x0000FF, 0x707070, 0x202020, 0xC58E00, 0x000000, 0xFEFEFE, 0x3F3F3F, 0x383838},
    {16, 0xF800, 0x07E0, 0x001F, 0x738E, 0x2104, 0x738E, 0x3186, 0xFFFF, 0x39E7, 0x39C7},
    {15, 0x7C00, 0x03E0, 0x001F, 0x39CE, 0x1084, 0x39CE, 0x18C6, 0x7FFF, 0x1CE7, 0x1CE7},
};

// This is a linear search by depth. It returns a pointer into the static table, which stays valid
// for the whole run, or nullptr when no row matches.
const layout_values* values_for_depth(int depth)
{
    for (const auto& v : kLayouts)
        if (v.depth == depth)
            return &v;
    return nullptr;
}

// Lets unique_ptr free a pixbuf made by afx_pixbuf_new_with_allocation with the matching destroy
// call, so a test stopped early by an ASSERT does not leak it.
struct pixbuf_deleter {
    void operator()(afx_pixbuf* p) const { AFX_drawing::afx_pixbuf_destroy_with_allocation(p); }
};
using pixbuf_ptr = std::unique_ptr<afx_pixbuf, pixbuf_deleter>;

// Builds a w x h pixbuf with every pixel set to the same four bytes, in the order r, g, b, a;
// alpha defaults to 255.
pixbuf_ptr solid(int w, int h, int r, int g, int b, int a = 255)
{
    pixbuf_ptr p(AFX_drawing::afx_pixbuf_new_with_allocation(w, h, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = afx_pixel_at(p.get(), x, y);
            // Each value is narrowed to uint8_t, so callers keep to 0..255; anything larger wraps.
            px[0] = uint8_t(r), px[1] = uint8_t(g), px[2] = uint8_t(b), px[3] = uint8_t(a);
        }
    return p;
}

// The fixture skips every test at a depth without a kLayouts row. It also destroys each image made
// through image() once the test ends, even one whose assertions failed.
class Images : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        v = values_for_depth(test_depth());
        if (v == nullptr)
            GTEST_SKIP() << "layout of depth " << test_depth() << " is not drawn";
    }
    void TearDown() override
    {
        for (auto* im : images)
            engine.afx_pixmap_destroy(im);
        EngineTest::TearDown();
    }
    // Each result, null included, is recorded before it is returned, so TearDown sees every image
    // this fixture created.
    afx_image* image(int w, int h)
    {
        images.push_back(engine.afx_pixmap_create_fixed(w, h));
        return images.back();
    }
    // Copies the whole image to the window's origin, taking its size from the underlying XImage.
    // It then syncs, so a screen_pixel call right after reads what was drawn.
    void put(int index, afx_image* im)
    {
        const XImage* x = x11_image(im);
        window_ext(engine).afx_draw_afx_drawable(index, im, 0, 0, 0, 0, x->width, x->height);
        sync_engine();
    }

    // Set in SetUp; no test body runs with it null, because a missing layout skips first.
    const layout_values* v = nullptr;
    std::vector<afx_image*> images;
};

TEST_F(Images, CopiedPixelsReachTheServerPackedByTheMasks)
{
    const int i = open_window(4, 1);
    afx_image* im = image(4, 1);
    pixbuf_ptr src(AFX_drawing::afx_pixbuf_new_with_allocation(4, 1, i));
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {112, 112, 112}};
    for (int x = 0; x < 4; ++x)
        for (int c = 0; c < 3; ++c)
            afx_pixel_at(src.get(), x, 0)[c] = uint8_t(colours[x][c]);
    engine.afx_blit_pixbuf_fixed(im, src.get(), 0, 0, 0, 0, 4, 1);
    put(i, im);
    // screen_pixel reads back from the server, so these checks cover the packing that reached the
    // window, not just the client-side image.
    EXPECT_EQ(screen_pixel(i, 0, 0), v->red);
    EXPECT_EQ(screen_pixel(i, 1, 0), v->green);
    EXPECT_EQ(screen_pixel(i, 2, 0), v->blue);
    EXPECT_EQ(screen_pixel(i, 3, 0), v->grey112);
}

TEST_F(Images, PanelBackgroundHasDotsAndTheResizeGrip)
{
    afx_image* im = engine.afx_pixmap_create_fixed(144, 510, 112, 112, 112, 20, 1, 8, 1);
    images.push_back(im);
    ASSERT_NE(im, nullptr);
    struct probe {
        int x, y;
        unsigned long want;
    };
    // Grip corner at (142, 508); squares of 2 x 2 every 4 pixels.
    const probe probes[] = {
        {0, 0, v->dot32},
        {8, 16, v->dot32},
        {1, 0, 0},
        {143, 509, 0},
        {142, 508, v->orange_or_grey},
        {141, 507, v->orange_or_grey},
        {140, 508, v->triangle},
        {138, 504, v->orange_or_grey},
        {136, 504, v->triangle},  // a dot position inside the triangle
        {128, 496, v->dot32},     // inside the grip box, outside the triangle
        {123, 508, v->triangle},  // the triangle's left tip
        {122, 508, 0},            // left of the box
    };
    // The probes read the client-side XImage directly, before anything is sent to the server.
    for (const auto& p : probes)
        EXPECT_EQ(XGetPixel(x11_image(im), p.x, p.y), p.want) << "at " << p.x << ", " << p.y;

    const int i = open_window(144, 510);
    // The two pixels read again from the window show that the dots and the grip survive the put
    // unchanged.
    put(i, im);
    EXPECT_EQ(screen_pixel(i, 142, 508), v->orange_or_grey);
    EXPECT_EQ(screen_pixel(i, 8, 8), v->dot32);
}

TEST_F(Images, BlendSkipsNearlyTransparentPixelsAndBecomesTheIcon)
{
    afx_image* im = image(3, 1);
    pixbuf_ptr src(AFX_drawing::afx_pixbuf_new_with_allocation(3, 1, 0));
    // 15 and 16 sit on either side of the skip threshold: 15 is skipped and 16 is the first alpha
    // blended.
    const int alphas[3] = {255, 15, 16};
    for (int x = 0; x < 3; ++x) {
        uint8_t* p = afx_pixel_at(src.get(), x, 0);
        p[0] = p[1] = p[2] = 255;
        p[3] = uint8_t(alphas[x]);
    }
    engine.afx_draw_pixbuf_fixed(im, src.get(), 0, 0, 0, 0, 3, 1);
    // Full alpha still goes through the blend, so white comes out as 254 in each channel: 255 x
    // 255 = 65025, and 65025 >> 8 = 254.
    EXPECT_EQ(XGetPixel(x11_image(im), 0, 0), v->white254);
    // The pixel with alpha 15 is skipped, so it keeps the new image's 0.
    EXPECT_EQ(XGetPixel(x11_image(im), 1, 0), 0u);
    // Only at 24 bits does the blended value 15 survive packing exactly enough to compare.
    if (test_depth() == 24) {
        EXPECT_EQ(XGetPixel(x11_image(im), 2, 0), 0x0F0F0Fu);  // 255 x 16 >> 8
    }

    const int i = open_window(10, 10);
    pixbuf_ptr icon = solid(32, 32, 255, 0, 0);
    x11_ext(engine).set_afx_window_icon(icon.get(), i);
    sync_engine();
    XWMHints* hints = XGetWMHints(peer, xid(i));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->flags & (IconPixmapHint | IconPositionHint), IconPixmapHint | IconPositionHint);
    // Reads the icon's last pixel (31, 31) from the server through the peer connection.
    XImage* got = XGetImage(peer, hints->icon_pixmap, 31, 31, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(got, nullptr);
    // At depth 24 this clears the low bit of the red byte: 0xFF0000 becomes 0xFE0000. At 16 and 15
    // the cleared bits fall outside the red mask, so red stays whole because packing already drops
    // the 254's low bit.
    EXPECT_EQ(XGetPixel(got, 0, 0), v->red & ~0x010101UL & v->red);  // 255 blends to 254
    XDestroyImage(got);
    XFree(hints);
}

TEST_F(Images, MonochromePutConvertsOnlyTheRectangleAndRestoresTheImage)
{
    const int i = open_window(40, 40);
    afx_image* im = image(40, 40);
    pixbuf_ptr red = solid(40, 40, 255, 0, 0);
    engine.afx_blit_pixbuf_fixed(im, red.get(), 0, 0, 0, 0, 40, 40);
    put(i, im);
    // The rectangle spans 10..29 on both axes. The probes at x 9 and y 30 lie just outside it.
    window_ext(engine).afx_draw_afx_drawable_mono(i, im, 10, 10, 10, 10, 20, 20, 1.0f);
    sync_engine();
    // Level 1: rows pair up, rows 12, 13 dark, 14, 15 plain.
    EXPECT_EQ(screen_pixel(i, 15, 12), v->mono_dark);
    EXPECT_EQ(screen_pixel(i, 15, 14), v->mono_plain);
    EXPECT_EQ(screen_pixel(i, 29, 27), v->mono_plain);
    EXPECT_EQ(screen_pixel(i, 29, 29), v->mono_dark);
    EXPECT_EQ(screen_pixel(i, 9, 15), v->red);   // left of the rectangle
    EXPECT_EQ(screen_pixel(i, 15, 30), v->red);  // below it
    // Sampling every third pixel of the client image shows the conversion was undone after the
    // put, so later plain draws still get pure red.
    for (int y = 0; y < 40; y += 3)
        for (int x = 0; x < 40; x += 3)
            ASSERT_EQ(XGetPixel(x11_image(im), x, y), v->red) << x << ", " << y;
}

TEST_F(Images, ScrollMovesTheWindowContent)
{
    const int i = open_window(40, 40);
    afx_image* im = image(40, 40);
    pixbuf_ptr red = solid(40, 20, 255, 0, 0), blue = solid(40, 20, 0, 0, 255);
    engine.afx_blit_pixbuf_fixed(im, red.get(), 0, 0, 0, 0, 40, 20);
    // Rows 0..19 are red and rows 20..39 blue.
    engine.afx_blit_pixbuf_fixed(im, blue.get(), 0, 0, 0, 20, 40, 20);
    put(i, im);
    x11_ext(engine).afx_vertical_scroll(i, 0, 0, 40, 40, 10);  // down
    sync_engine();
    // After scrolling down by 10, row 25 shows old row 15 (red) and row 35 shows old row 25
    // (blue).
    EXPECT_EQ(screen_pixel(i, 5, 25), v->red);
    EXPECT_EQ(screen_pixel(i, 5, 35), v->blue);
    EXPECT_EQ(screen_pixel(i, 5, 5), v->red);  // uncovered band keeps its pixels
    // The original split is put back first, so the upward scroll starts from the same content.
    put(i, im);
    x11_ext(engine).afx_vertical_scroll(i, 0, 0, 40, 40, -10);  // up
    sync_engine();
    // After scrolling up by 10, row 15 shows old row 25 (blue) and row 5 shows old row 15 (red).
    EXPECT_EQ(screen_pixel(i, 5, 15), v->blue);
    EXPECT_EQ(screen_pixel(i, 5, 5), v->red);
}

TEST_F(Images, ScaledBlitFillsTheRectangle)
{
    afx_image* im = image(40, 40);
    pixbuf_ptr grey = solid(20, 20, 112, 112, 112);
    // A 20 x 20 source with factor 2.0 covers the 40 x 40 target. The far corner (39, 39) shows
    // that the last row and column are filled, and a uniform source keeps its exact grey.
    window_ext(engine).afx_stretch_blit_pixbuf_CATROM2(grey.get(), im, 0, 0, 40, 40, 0, 0, 2.0f);
    EXPECT_EQ(XGetPixel(x11_image(im), 20, 20), v->grey112);
    EXPECT_EQ(XGetPixel(x11_image(im), 39, 39), v->grey112);
}

// An image whose bytes an int32 cannot count is refused before Xlib makes
// it: its pixel offsets (XPutPixel's among them) are int.
TEST_F(Images, SizesWhoseBytesDoNotFitAnInt32GiveNoImage)
{
    // At 32 bits per pixel, 16384 x 32769 x 4 = 2,147,549,184 bytes, just above INT_MAX
    // (2,147,483,647). A single row INT_MAX wide overflows at any size above one byte per pixel.
    EXPECT_EQ(image(16384, 32769), nullptr);
    EXPECT_EQ(image(INT_MAX, 1), nullptr);
    EXPECT_NE(image(16, 16), nullptr);
}

// Masks that OR to a known layout but are not it (BGR) must not be drawn as
// if they were: that would swap red and blue.
TEST_F(Images, SwappedMasksAreRefused)
{
    afx_image* im = image(4, 4);
    // After the swap the masks OR to the same bits as before, but red now sits where blue was.
    std::swap(x11_image(im)->red_mask, x11_image(im)->blue_mask);
    pixbuf_ptr red = solid(4, 4, 255, 0, 0);
    ::testing::internal::CaptureStdout();
    // Both the plain and the scaled copy are tried, and each must print its own refusal.
    engine.afx_blit_pixbuf_fixed(im, red.get(), 0, 0, 0, 0, 4, 4);
    window_ext(engine).afx_stretch_blit_pixbuf_CATROM2(red.get(), im, 0, 0, 4, 4, 0, 0, 1.0f);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("AFX_engine afx_blit_pixbuf - Image / display colour depth is not "
                       "supported\n"),
              std::string::npos);
    EXPECT_NE(out.find("AFX_engine afx_blit_pixbuf_scaled - Image"), std::string::npos);
    // The pixel is still 0, so neither copy wrote anything.
    EXPECT_EQ(XGetPixel(x11_image(im), 1, 1), 0u);
}

// At depths 30 and 8 nothing is drawn and the copy says why.
class UnsupportedLayout : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (values_for_depth(test_depth()) != nullptr)
            GTEST_SKIP() << "depth " << test_depth() << " is supported";
    }
};

TEST_F(UnsupportedLayout, CopiesPrintTheMasksAndDrawNothing)
{
    afx_image* im = engine.afx_pixmap_create_fixed(8, 8, 112, 112, 112, 20, 1, 8, 1);
    ASSERT_NE(im, nullptr);
    // The background arguments match the panel test, yet at this depth nothing is filled.
    EXPECT_EQ(XGetPixel(x11_image(im), 0, 0), 0u);  // the background stays black
    pixbuf_ptr red = solid(8, 8, 255, 0, 0);
    ::testing::internal::CaptureStdout();
    engine.afx_blit_pixbuf_fixed(im, red.get(), 0, 0, 0, 0, 8, 8);
    engine.afx_draw_pixbuf_fixed(im, red.get(), 0, 0, 0, 0, 8, 8);
    const std::string out = ::testing::internal::GetCapturedStdout();
    char want[1024];
    const char* pre = "*** Error *** QELM-UI - AFX_engine afx_blit_pixbuf - ";
    XImage* x = x11_image(im);
    // The masks are formatted from the image itself, so the expected text fits whatever
    // unsupported layout the display has. Only the start of the output is compared, since the
    // second copy prints more after it.
    std::snprintf(want, sizeof want,
                  "%sImage / display colour depth is not supported\n%sbits per pixel is %d\n"
                  "%sred_mask is %04lX\n%sgreen_mask is %04lX\n%sblue_mask is %04lX\n\n",
                  pre, pre, x->bits_per_pixel, pre, x->red_mask, pre, x->green_mask, pre, x->blue_mask);
    EXPECT_EQ(out.substr(0, std::strlen(want)), want);
    EXPECT_NE(out.find("afx_draw_pixbuf_fixed - blue_mask"), std::string::npos);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(XGetPixel(x11_image(im), x, y), 0u);

    // The monochrome put falls back to a plain put.
    XPutPixel(x, 2, 2, 1);
    const int i = open_window(8, 8);
    window_ext(engine).afx_draw_afx_drawable_mono(i, im, 0, 0, 0, 0, 8, 8, 1.0f);
    sync_engine();
    EXPECT_EQ(screen_pixel(i, 2, 2), 1u);
    // Freed here by hand because this fixture keeps no images list.
    engine.afx_pixmap_destroy(im);
}

}  // namespace
