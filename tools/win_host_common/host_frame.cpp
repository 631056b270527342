/*
 * Builds a host's visible popup frame. The window class is registered at most once per process,
 * then the frame is created at the style's position, and pending messages are optionally drained
 * at once.
 */
#include "host_frame.h"

#include "host_waits.h"

namespace {

LRESULT CALLBACK frame_procedure(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    return DefWindowProcA(w, m, wp, lp);
}

void register_class(const HostFrameStyle& style)
{
    WNDCLASSA wc{};
    // A class already registered is kept as it is, and without black_background the class erases
    // no background.
    if (GetClassInfoA(GetModuleHandleA(nullptr), style.window_class, &wc))
        return;
    wc.lpfnWndProc = frame_procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = style.window_class;
    if (style.black_background)
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&wc);
}

}  // namespace

HWND make_host_frame(const HostFrameStyle& style, int width, int height)
{
    register_class(style);
    HWND w = CreateWindowExA(0, style.window_class, style.title, WS_POPUP | WS_VISIBLE | style.extra_style,
                             style.x, style.y, width, height, nullptr, nullptr, GetModuleHandleA(nullptr),
                             nullptr);
    if (style.settle)
        host_wait::drain();
    return w;
}
