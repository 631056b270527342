/*
 * Implements the AFX_drawing pixbuf lifecycle, its integer drawing primitives and the big-endian
 * header reading and writing for GdkPixdata streams. A pixbuf either points into a stream's pixel
 * bytes (afx_pixbuf_new_from_inline, released with afx_pixbuf_destroy, which leaves the pixels
 * alone) or owns an array that starts opaque black (afx_pixbuf_new_with_allocation, released with
 * afx_pixbuf_destroy_with_allocation, which also deletes the pixels), so creator and destroyer
 * must match. Every drawing routine reaches pixels through afx_pixel_at and none of them clips, so
 * callers keep all coordinates inside the buffer. Blending goes through afx_blend_channel on R, G
 * and B; the afxline_ variants then force alpha to 255.
 */
#include "afx_pixbuf.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace afx_gdkpixdata {

// Most significant byte first; the bytes 00 00 01 02 give 258. The caller must supply four
// readable bytes.
uint32_t read_be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void write_be32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// The six fields are taken in the struct's order from 24 consecutive bytes; nothing is validated
// here, so checking the magic is left to the caller.
header read_header(const uint8_t* s)
{
    return {read_be32(s),      read_be32(s + 4),  read_be32(s + 8),
            read_be32(s + 12), read_be32(s + 16), read_be32(s + 20)};
}

void write_header(uint8_t* out, uint32_t width, uint32_t height)
{
    // The length counts the header plus the pixels, and rows carry no padding. For 2 x 3 the
    // length is 24 + 24 = 48 and the rowstride is 8.
    const uint32_t fields[6] = {
        kMagic, uint32_t(kHeaderSize) + 4 * width * height, kTypeRawRgba8, 4 * width, width, height};
    for (int i = 0; i < 6; ++i)
        write_be32(out + 4 * i, fields[i]);
}

}  // namespace afx_gdkpixdata

afx_pixbuf* AFX_drawing::afx_pixbuf_new_from_inline(const uint8_t* stream, int window)
{
    using namespace afx_gdkpixdata;
    // A null stream or a wrong magic prints a message and yields null; the flush makes the message
    // appear at once.
    if (!stream || read_be32(stream) != kMagic) {
        std::printf("afx_pixbuf_new_from_inline - pixbuf is not a pixbuf test failed\n");
        std::fflush(stdout);
        return nullptr;
    }
    // The pixels stay in the (constant) stream; only the record is ours.
    auto* buf = new afx_pixbuf;
    // Rowstride, width and height are read from offsets 12, 16 and 20; the length and type fields
    // are not read.
    buf->rowstride = int32_t(read_be32(stream + 12));
    buf->width = int32_t(read_be32(stream + 16));
    buf->height = int32_t(read_be32(stream + 20));
    // The pixels alias the stream just past the header, so the record must be freed with
    // afx_pixbuf_destroy; afx_pixbuf_destroy_with_allocation would delete[] memory this record
    // does not own.
    buf->pixels = const_cast<uint8_t*>(stream + kHeaderSize);
    buf->window = window;
    return buf;
}

namespace {

// Four bytes per pixel are counted in int64 before the check, so a huge width cannot overflow int.
// For 100000 x 6000 the rows are 400000 bytes, more than INT32_MAX / 6000 = 357913, so that size
// is refused.
bool pixbuf_fits(int width, int height) { return afx_image_bytes_fit(4 * int64_t{width}, height); }

}  // namespace

afx_pixbuf* AFX_drawing::afx_pixbuf_new_with_allocation(int width, int height, int window)
{
    if (!pixbuf_fits(width, height))
        return nullptr;
    // Width and height must be set before init, which sizes the array from them; the stride is
    // fixed at 4 x width because init fills the pixels as one contiguous run.
    auto* buf = new afx_pixbuf;
    buf->width = width;
    buf->height = height;
    buf->rowstride = 4 * width;
    buf->window = window;
    afx_pixbuf_init(buf);
    // init allocates with nothrow, so null pixels here mean allocation failed; the record is
    // deleted so the caller never receives a pixbuf without pixels.
    if (!buf->pixels) {  // no memory for it
        delete buf;
        return nullptr;
    }
    return buf;
}

void AFX_drawing::afx_pixbuf_init(afx_pixbuf* buf)
{
    // A size that does not fit leaves the buffer untouched, including a null pixels pointer.
    if (!pixbuf_fits(buf->width, buf->height))
        return;
    const size_t n = size_t(buf->width) * size_t(buf->height);
    // An existing array is kept and only repainted, so it must already hold width x height x 4
    // bytes.
    if (!buf->pixels)
        buf->pixels = new (std::nothrow) uint8_t[n * 4]();
    if (!buf->pixels)
        return;
    // The array arrives zeroed, and the loop only sets each alpha byte to 255, giving opaque
    // black.
    for (size_t i = 0; i < n; ++i) {
        uint8_t* p = buf->pixels + i * 4;
        p[0] = p[1] = p[2] = 0;
        p[3] = 255;
    }
}

void AFX_drawing::afx_pixbuf_destroy(afx_pixbuf* buf) { delete buf; }

// Null is tolerated. delete[] matches the new[] in init.
void AFX_drawing::afx_pixbuf_destroy_with_allocation(afx_pixbuf* buf)
{
    if (!buf)
        return;
    delete[] buf->pixels;
    delete buf;
}

// Only the window tag changes; the size and the pixels stay as they are.
void AFX_drawing::afx_pixbuf_reparent(afx_pixbuf* buf, int window) { buf->window = window; }

// Copies whole rows of width x 4 bytes, using each buffer's own rowstride, so the two buffers may
// differ in width; the rectangle must lie inside both.
void AFX_drawing::afx_pixbuf_copy(const afx_pixbuf* src, afx_pixbuf* dst, int sx, int sy, int dx, int dy,
                                  int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row)
        std::memcpy(afx_pixel_at(dst, dx, dy + row), afx_pixel_at(src, sx, sy + row), size_t(width) * 4);
}

// Source-over blend of R, G and B, weighted by the source alpha; the destination alpha is never
// changed. With d = 100, s = 200 and a = 128, the result is 100 + (100 x 128 >> 8) = 150. Because
// the weight is divided by 256, even a = 255 turns black under white into 254, not 255.
void AFX_drawing::afx_combine_pixbuf_fixed(const afx_pixbuf* src, afx_pixbuf* dst, int sx, int sy, int dx,
                                           int dy, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row) {
        const uint8_t* s = afx_pixel_at(src, sx, sy + row);
        uint8_t* d = afx_pixel_at(dst, dx, dy + row);
        for (int col = 0; col < width; ++col, s += 4, d += 4) {
            const int a = s[3];
            // A fully transparent source pixel would leave the destination unchanged anyway, so it
            // is skipped.
            if (a == 0)
                continue;
            d[0] = afx_blend_channel(d[0], s[0], a);
            d[1] = afx_blend_channel(d[1], s[1], a);
            d[2] = afx_blend_channel(d[2], s[2], a);
        }
    }
}

// Colours are cut to their low byte; alpha is masked inside afx_blend_channel. The pixel's own
// alpha and the trailing bool are ignored.
void AFX_drawing::plot_pixel_to_pixbuf(afx_pixbuf* buf, int x, int y, int r, int g, int b, int alpha, bool)
{
    uint8_t* p = afx_pixel_at(buf, x, y);
    p[0] = afx_blend_channel(p[0], r & 255, alpha);
    p[1] = afx_blend_channel(p[1], g & 255, alpha);
    p[2] = afx_blend_channel(p[2], b & 255, alpha);
}

void AFX_drawing::draw_horiz_line_to_pixbuf(afx_pixbuf* buf, int x1, int y1, int x2, int, int r, int g, int b,
                                            int alpha)
{
    // The swap lets either end come first; both ends are drawn, so 5 to 3 plots x = 3, 4 and 5 on
    // row y1. y2 is ignored.
    if (x1 > x2)
        std::swap(x1, x2);
    for (int x = x1; x <= x2; ++x)
        plot_pixel_to_pixbuf(buf, x, y1, r, g, b, alpha);
}

void AFX_drawing::draw_vert_line_to_pixbuf(afx_pixbuf* buf, int x1, int y1, int, int y2, int r, int g, int b,
                                           int alpha)
{
    // The same for a column at x1; the second x argument is ignored.
    if (y1 > y2)
        std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y)
        plot_pixel_to_pixbuf(buf, x1, y, r, g, b, alpha);
}

void AFX_drawing::afxline_block_fill_to_pixbuf(afx_pixbuf* buf, int x, int y, int width, int height, int r,
                                               int g, int b)
{
    // Writes opaque colour with no blending; r, g and b are cut to their low byte.
    if (!buf || width <= 0 || height <= 0)
        return;
    for (int row = 0; row < height; ++row) {
        uint8_t* p = afx_pixel_at(buf, x, y + row);
        for (int col = 0; col < width; ++col, p += 4)
            p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b), p[3] = 255;
    }
}

void AFX_drawing::afxline_plot_pixel_to_pixbuf(afx_pixbuf* buf, int x, int y, int r, int g, int b, int alpha)
{
    plot_pixel_to_pixbuf(buf, x, y, r, g, b, alpha);
    // The pixel is blended first and then made fully opaque, whatever its alpha was before.
    afx_pixel_at(buf, x, y)[3] = 255;
}

void AFX_drawing::afxline_draw_line_on_pixbuf(afx_pixbuf* buf, int x0, int y0, int x1, int y1, int r, int g,
                                              int b, int alpha)
{
    // Endpoints are swapped so that y only ever increases; dir then carries the sign of x, and dx
    // becomes its magnitude.
    const int a = alpha & 255;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    afxline_plot_pixel_to_pixbuf(buf, x0, y0, r, g, b, a);
    int dx = x1 - x0;
    const int dir = dx >= 0 ? 1 : -1;
    dx *= dir;
    const int dy = y1 - y0;

    // Horizontal, vertical and 45-degree lines need no anti-aliasing. The loop plots n further
    // pixels, where n is dx for a horizontal line and dy otherwise, so (0,0) to (3,3) plots (1,1),
    // (2,2) and (3,3).
    if (dy == 0 || dx == 0 || dx == dy) {
        for (int i = 0, n = dy == 0 ? dx : dy; i < n; ++i) {
            if (dx != 0)
                x0 += dir;
            if (dy != 0)
                ++y0;
            afxline_plot_pixel_to_pixbuf(buf, x0, y0, r, g, b, a);
        }
        return;
    }
    // Wu: a 16-bit error accumulator; its top byte weighs the pixel pair.
    // With alpha below 255 the pair weights can go negative: hold them at 0
    // instead of letting the low 8 bits wrap into a bright pixel.
    const bool steep = dy > dx;
    // Step is the minor-axis advance per major step as a 16-bit fraction; with dx = 4 and dy = 1
    // it is 65536 / 4 = 16384, so y moves once every four columns.
    const uint32_t step = steep ? (uint32_t(dx) << 16) / uint32_t(dy) : (uint32_t(dy) << 16) / uint32_t(dx);
    uint16_t acc = 0;
    // Only the interior pixels are walked (major length - 1); the far endpoint is plotted after
    // the loop.
    for (int i = 0, n = (steep ? dy : dx) - 1; i < n; ++i) {
        const uint16_t prev = acc;
        acc = uint16_t(acc + step);
        if (steep) {
            // A sum that is not larger than before means the 16-bit accumulator wrapped, which is
            // when the minor coordinate advances.
            if (acc <= prev)
                x0 += dir;
            ++y0;
        } else {
            if (acc <= prev)
                ++y0;
            x0 += dir;
        }
        // w is the fraction's top byte, 0 to 255. With a = 255 and w = 64 the near pixel gets 191
        // and the far one 64; with a = 128 the far weight, 128 - 191, is held at 0.
        const int w = acc >> 8;
        const int near_alpha = a - w > 0 ? a - w : 0;
        const int far_alpha = a - (255 - w) > 0 ? a - (255 - w) : 0;
        afxline_plot_pixel_to_pixbuf(buf, x0, y0, r, g, b, near_alpha);
        // The partner pixel lies one step along the minor axis: beside a steep line in the
        // direction of x, below a shallow one.
        afxline_plot_pixel_to_pixbuf(buf, steep ? x0 + dir : x0, steep ? y0 : y0 + 1, r, g, b, far_alpha);
    }
    // The far endpoint is drawn at the full alpha.
    afxline_plot_pixel_to_pixbuf(buf, x1, y1, r, g, b, a);
}
