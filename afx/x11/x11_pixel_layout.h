// The packed pixel layouts of a window image, told by its exact colour masks
// (a BGR visual has the same masks OR-ed together as an RGB one, so the OR
// alone would swap red and blue).
#pragma once

#include "afx/core/afx_scaled_blit.h"

#include <X11/Xlib.h>

#include <cstdint>

// Any other mask set or depth is unsupported.
enum class afx_pixel_layout { rgb888, rgb565, rgb555, unsupported };

inline afx_pixel_layout afx_layout_of(const XImage* im)
{
    const unsigned long r = im->red_mask, g = im->green_mask, b = im->blue_mask;
    // All three masks and the depth must match. For 888 any depth of 24 or more counts, such as
    // 32-bit pixels with the top byte unused. BGR565 masks fall through to unsupported.
    if (r == 0xFF0000 && g == 0x00FF00 && b == 0x0000FF && im->bits_per_pixel >= 24)
        return afx_pixel_layout::rgb888;
    if (r == 0xF800 && g == 0x07E0 && b == 0x001F && im->bits_per_pixel == 16)
        return afx_pixel_layout::rgb565;
    if (r == 0x7C00 && g == 0x03E0 && b == 0x001F && im->bits_per_pixel == 16)
        return afx_pixel_layout::rgb555;
    return afx_pixel_layout::unsupported;
}

// The layout's own masks go to afx_scale::pack; unsupported packs to 0.
inline unsigned long afx_pack(afx_pixel_layout l, int r, int g, int b)
{
    switch (l) {
    case afx_pixel_layout::rgb888:
        return afx_scale::pack(afx_scale::layout::rgb888, 0xFF0000, 0xFF00, 0xFF, r, g, b);
    case afx_pixel_layout::rgb565:
        return afx_scale::pack(afx_scale::layout::rgb565, 0xF800, 0x07E0, 0x1F, r, g, b);
    case afx_pixel_layout::rgb555:
        return afx_scale::pack(afx_scale::layout::rgb555, 0x7C00, 0x03E0, 0x1F, r, g, b);
    default: return 0;
    }
}

struct afx_rgb {
    int r, g, b;
};

inline afx_rgb afx_unpack(afx_pixel_layout l, unsigned long p)
{
    // A 5-bit channel widens to 8 bits by repeating its top bits below: 31 gives 248|7 = 255, and
    // 0 stays 0.
    auto five = [](unsigned long v) { return static_cast<int>((v << 3) | (v >> 2)); };
    switch (l) {
    case afx_pixel_layout::rgb888:
        return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255), static_cast<int>(p & 255)};
    case afx_pixel_layout::rgb565: {
        const unsigned long g = p >> 5 & 63;
        // Green has 6 bits and widens the same way: 63 gives 252|3 = 255.
        return {five(p >> 11 & 31), static_cast<int>((g << 2) | (g >> 4)), five(p & 31)};
    }
    case afx_pixel_layout::rgb555: return {five(p >> 10 & 31), five(p >> 5 & 31), five(p & 31)};
    // An unsupported layout unpacks to black.
    default: return {0, 0, 0};
    }
}
