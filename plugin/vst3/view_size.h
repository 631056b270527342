#pragma once
// The sizes a VST3 editor view takes: from the panel's window at the display
// scale up to twice it each way, the range checkSizeConstraint answers.
// Every size that enters a view lands in it, whatever a host hands over:
// edges any distance apart, a stored size of any value, a frame of NaN or
// infinity points.
#include <algorithm>
#include <cstdint>

#include "iplugview.h"
#include "plug_ids.h"

namespace Steinberg::Vst::vlt650 {

struct ViewLimits {
    int32 min_width = kEditorWidth;
    int32 min_height = kEditorHeight;
    constexpr int32 max_width() const { return 2 * min_width; }
    constexpr int32 max_height() const { return 2 * min_height; }
};

// The panel's window at display scale s, each side truncated.
inline ViewLimits view_limits(float s)
{
    return {static_cast<int32>(kEditorWidth * s), static_cast<int32>(kEditorHeight * s)};
}

// The side from one edge to the other within lo..hi. Told in 64 bits: the
// difference of two int32 edges need not fit an int32.
inline int32 side_within(int32 from, int32 to, int32 lo, int32 hi)
{
    return static_cast<int32>(std::clamp<int64_t>(int64_t{to} - from, lo, hi));
}

// A rectangle's size within the limits, at 0, 0.
inline ViewRect view_size_within(const ViewRect& rect, const ViewLimits& limits)
{
    return {0, 0, side_within(rect.left, rect.right, limits.min_width, limits.max_width()),
            side_within(rect.top, rect.bottom, limits.min_height, limits.max_height())};
}

// A frame side in points within lo..hi: NaN as the smallest, as every host
// value is taken.
inline double frame_side_within(double v, int32 lo, int32 hi)
{
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

// A host's proposal, clamped in place, keeping its top-left corner; a
// corner too near int32's end for the size moves back so the far edge fits.
inline void constrain_view_rect(ViewRect& rect, const ViewLimits& limits)
{
    const ViewRect size = view_size_within(rect, limits);
    rect.left = std::min(rect.left, INT32_MAX - size.right);
    rect.top = std::min(rect.top, INT32_MAX - size.bottom);
    rect.right = rect.left + size.right;
    rect.bottom = rect.top + size.bottom;
}

}  // namespace Steinberg::Vst::vlt650
