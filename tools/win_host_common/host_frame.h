#pragma once
// The Windows test hosts' own top-level frame, which holds a plug-in's
// editor. Each host keeps its own look of the frame (class, title, place),
// so its runs stay as they were; their waits are in host_waits.h.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

struct HostFrameStyle {
    const char* window_class;
    const char* title;
    int x, y;
    DWORD extra_style;      // beside a visible popup
    bool black_background;  // else none: the editor paints it all
    bool settle;            // what making it left is run at once
};

// A visible top-level frame of width x height in style.
HWND make_host_frame(const HostFrameStyle& style, int width, int height);
