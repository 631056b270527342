/*
 * Allocates the Cocoa backend's RGBA pixmaps and runs the core's drawing primitives on them.
 * afx_pixmap_init makes zeroed, padded memory, and afx_pixmap_paint_background then writes every
 * pixel: black, grey dots and the grip triangle. afx_pixmap_new and afx_pixmap_free wrap init and
 * release around a heap record. The drawing calls see the pixmap as a pixbuf over the same pixels
 * and hand it to AFX_drawing or the Catmull-Rom blit. afx_pixmap_mono_pass greys a rectangle only
 * for its own lifetime; on destruction it writes the saved bytes back over anything drawn there
 * meanwhile.
 */
#include "afx_pixmap.h"

#include "afx/core/afx_scaled_blit.h"

#include <algorithm>
#include <cstring>
#include <new>

bool afx_pixmap_init(afx_pixmap* pm, int width, int height)
{
    *pm = afx_pixmap{};
    // 64-bit sizes, so 4 x width + 4 cannot overflow int before the fit test. Example: 100 x 50
    // gives 404 x 51 = 20604 bytes.
    const int64_t row_bytes = 4 * int64_t{width} + 4, rows = int64_t{height} + 1;
    if (width < 0 || height < 0 || !afx_image_bytes_fit(row_bytes, rows))
        return false;
    // nothrow turns a failed allocation into a false return rather than an exception; the ()
    // zero-fills, so alpha is 0 until the background is painted.
    pm->pixels = new (std::nothrow) uint8_t[static_cast<size_t>(row_bytes * rows)]();
    if (!pm->pixels)
        return false;
    pm->width = width;
    pm->height = height;
    // Rows are packed at 4 x width, so the extra bytes all lie after the last row: a read one
    // pixel past a row's end lands in the next row or, for the last row, in that tail.
    pm->rowstride = 4 * width;
    return true;
}

void afx_pixmap_release(afx_pixmap* pm)
{
    // Nulling the pointer makes a second release, or a later free, delete nothing twice; width and
    // height are left as they were.
    delete[] pm->pixels;
    pm->pixels = nullptr;
}

namespace {

// Inside the grip triangle of the bottom-right corner: orange squares on black.
bool grip_pixel(const afx_pixmap& pm, const afx_pixmap_look& l, int x, int y, bool* orange)
{
    // Distances left and up from the grip's corner pixel, margin pixels inside the bottom-right
    // corner; the dx + dy test keeps the triangle whose right angle sits at that corner.
    const int dx = pm.width - 1 - l.margin - x;
    const int dy = pm.height - 1 - l.margin - y;
    if (dx < 0 || dy < 0 || dx >= l.grip || dy >= l.grip || dx + dy >= l.grip)
        return false;
    // Squares repeat every grip / 5 pixels and fill half of that: grip 20 gives 2 x 2 squares
    // every 4 pixels. Below 5, p is 0 and the whole grip stays black, with no modulo by zero.
    const int p = l.grip / 5, half = p / 2;
    *orange = p > 0 && dx % p < half && dy % p < half;
    return true;
}

void put(uint8_t* px, int r, int g, int b)
{
    px[0] = static_cast<uint8_t>(r), px[1] = static_cast<uint8_t>(g), px[2] = static_cast<uint8_t>(b);
    px[3] = 255;
}

}  // namespace

void afx_pixmap_paint_background(afx_pixmap* pm, const afx_pixmap_look& look)
{
    const int width = pm->width, height = pm->height;
    // The dots are the grey of the panel's frame, darkened to 2/7.
    const int dr = 256 * look.r / 896, dg = 256 * look.g / 896, db = 256 * look.b / 896;
    // At least 1, so the modulo below cannot divide by zero.
    const int period = std::max(look.period, 1);
    for (int y = 0; y < height; ++y) {
        uint8_t* px = pm->pixels + static_cast<ptrdiff_t>(y) * pm->rowstride;
        for (int x = 0; x < width; ++x, px += 4) {
            bool orange = false;
            // The grip is tested first, so it covers any dots; a dot fills the top-left dot x dot
            // corner of each period cell, and dot >= period greys the whole area.
            if (grip_pixel(*pm, look, x, y, &orange))
                orange ? put(px, 197, 142, 0) : put(px, 0, 0, 0);
            else if (y % period < look.dot && x % period < look.dot)
                put(px, dr, dg, db);
            else
                put(px, 0, 0, 0);
        }
    }
}

afx_pixmap* afx_pixmap_new(int width, int height, const afx_pixmap_look& look)
{
    auto* pm = new afx_pixmap;
    if (!afx_pixmap_init(pm, width, height)) {
        delete pm;
        return nullptr;
    }
    afx_pixmap_paint_background(pm, look);
    return pm;
}

void afx_pixmap_free(afx_pixmap* pixmap)
{
    if (!pixmap)
        return;
    afx_pixmap_release(pixmap);
    delete pixmap;
}

afx_pixbuf afx_pixmap_as_pixbuf(const afx_pixmap& pixmap)
{
    afx_pixbuf view;
    view.width = pixmap.width;
    view.height = pixmap.height;
    view.rowstride = pixmap.rowstride;
    view.pixels = pixmap.pixels;
    return view;
}

afx_pixmap_rect afx_pixmap_limit(const afx_pixmap& pixmap, afx_pixmap_rect r)
{
    // Order matters: the origin is clamped first and the size then limited to what is left from
    // it. Example, width 100: x -10, width 50 gives 0, 50; x 90, width 50 gives 90, 10.
    r.x = std::clamp(r.x, 0, pixmap.width);
    r.y = std::clamp(r.y, 0, pixmap.height);
    r.width = std::clamp(r.width, 0, pixmap.width - r.x);
    r.height = std::clamp(r.height, 0, pixmap.height - r.y);
    return r;
}

void afx_pixmap_draw_pixbuf(afx_pixmap* pixmap, const afx_pixbuf* pixbuf, int src_x, int src_y, int dst_x,
                            int dst_y, int width, int height)
{
    // The view shares the pixmap's pixels, so the primitive writes straight into it.
    afx_pixbuf target = afx_pixmap_as_pixbuf(*pixmap);
    AFX_drawing::afx_combine_pixbuf_fixed(pixbuf, &target, src_x, src_y, dst_x, dst_y, width, height);
}

void afx_pixmap_blit_pixbuf(afx_pixmap* pixmap, const afx_pixbuf* pixbuf, int src_x, int src_y, int dst_x,
                            int dst_y, int width, int height)
{
    afx_pixbuf target = afx_pixmap_as_pixbuf(*pixmap);
    AFX_drawing::afx_pixbuf_copy(pixbuf, &target, src_x, src_y, dst_x, dst_y, width, height);
}

void afx_pixmap_stretch_copy(const afx_pixmap* source, afx_pixmap* destination, int x, int y, int width,
                             int height, int x_offset, int y_offset, float scale)
{
    // A null pixmap on either side draws nothing.
    if (!source || !destination)
        return;
    AFXRgbaSink sink;
    sink.image_width = destination->width;
    sink.image_height = destination->height;
    sink.rowstride = destination->rowstride;
    sink.pixels = destination->pixels;
    afx_catrom_blit(afx_pixmap_as_pixbuf(*source), sink,
                    AFXBlitArea{x, y, width, height, x_offset, y_offset, scale});
}

afx_pixmap_mono_pass::afx_pixmap_mono_pass(afx_pixmap* pixmap, afx_pixmap_rect r, float level)
    : pixmap_(pixmap), r_(afx_pixmap_limit(*pixmap, r))
{
    const size_t row_bytes = static_cast<size_t>(r_.width) * 4;
    saved_.resize(row_bytes * static_cast<size_t>(r_.height));
    // Bands of about 2 x level rows, darker first, follow the display scale.
    const int band = level > 0.0f ? static_cast<int>(256.0f / level) : 256;
    // Rows are counted from the pixmap's top, not the rectangle's, so bands stay aligned whatever
    // the rectangle's origin. Level 2 gives band 128; (row x 128) >> 9 is row / 4, so bands are 4
    // rows.
    for (int row = r_.y; row < r_.y + r_.height; ++row) {
        uint8_t* px = pixmap_->pixels + static_cast<ptrdiff_t>(row) * pixmap_->rowstride + r_.x * 4;
        // The original row is saved before it is changed; the destructor copies it back.
        std::memcpy(&saved_[row_bytes * static_cast<size_t>(row - r_.y)], px, row_bytes);
        const bool dark = ((row * band) >> 9) % 2 == 0;
        for (int col = 0; col < r_.width; ++col, px += 4) {
            // Weighted 1/4 R, 1/2 G, 1/8 B, so white becomes 221; in a dark band grey loses an
            // eighth, 221 becoming 194. Alpha is left untouched.
            int grey = (px[1] >> 1) + (px[0] >> 2) + (px[2] >> 3);
            if (dark)
                grey -= grey >> 3;
            px[0] = px[1] = px[2] = static_cast<uint8_t>(grey);
        }
    }
}

// The pixmap must still hold the same pixels when this runs, since the rows are written back
// through its current pointer and rowstride.
afx_pixmap_mono_pass::~afx_pixmap_mono_pass()
{
    const size_t row_bytes = static_cast<size_t>(r_.width) * 4;
    for (int row = 0; row < r_.height; ++row)
        std::memcpy(pixmap_->pixels + static_cast<ptrdiff_t>(r_.y + row) * pixmap_->rowstride + r_.x * 4,
                    &saved_[row_bytes * static_cast<size_t>(row)], row_bytes);
}
