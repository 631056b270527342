#pragma once
// The sample rate a host hands in, as the compressor takes it: whole hertz
// from 1 up. A rate below 1 Hz, beyond int or not a number has no such
// value (converting it would be undefined), so the compressor keeps the
// rate it has.
#include <cstdint>

namespace vlt {

// True, with *hz the rate truncated, when fs is a rate to run at.
inline bool whole_hertz(double fs, int32_t* hz)
{
    if (!(fs >= 1.0 && fs < 2147483648.0))
        return false;
    *hz = static_cast<int32_t>(fs);
    return true;
}

}  // namespace vlt
