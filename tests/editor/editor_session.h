#pragma once
// What the editor tests read off a host session: the editor's host calls
// as text, where a panel point lies on screen, and the editor's GUI ticks
// counted from outside.
// gtest's names before Xlib's macros (None, Bool).
#include "wait_until.h"

#include <string>
#include <vector>

#include "plugin_host.h"
#include "x_session.h"

using Calls = std::vector<std::string>;

inline const Calls kEndAll = {"end 0", "end 1", "end 2", "end 3", "end 4", "end 5", "end 6"};

inline Calls editor_calls(const PluginInstance& p)
{
    Calls out;
    for (const HostCall& c : p.calls())
        if (is_editor_call(c))
            out.push_back(describe(c));
    return out;
}

inline Calls concat(Calls a, const Calls& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The editor's resize corner dragged 20 pixels to the right, in two steps,
// for an editor window whose top left is at root point (x0, y0): the panel
// grows from 510 to 532 pixels high at scale 1.
inline void drag_corner(XSession& x, int x0 = 0, int y0 = 0)
{
    x.move(x0 + 460, y0 + 500);
    x.press(1);
    x.move(x0 + 470, y0 + 500);
    x.move(x0 + 480, y0 + 500);
    x.release(1);
}

// Panel point (px, py) of the open editor in root coordinates: the parent
// sits at the root's origin and the editor at the parent's.
struct Panel {
    int x_offset = 162;
    float scale = 1.0f;
    int x(int px) const { return x_offset + static_cast<int>(px * scale); }
    int y(int py) const { return static_cast<int>(py * scale); }
};

// Counts the editor's GUI ticks from outside. The meter is drawn by the
// GUI tick alone, so a new meter value on screen means that a tick ran
// after the value was sent, that the input events which came before it
// have been handled, and that whatever the editor queued for the screen
// before it is there. wait(n) sees n such ticks one after another; ticks
// run more than 50 ms apart on the editor's clock. Each reading of the
// column is judged by itself, never against an earlier one: a resize
// changes the column's brightness without a tick (the server keeps the
// old picture at the old scale until the editor has repainted, and each
// scale samples the meter's segments differently), but a full meter is
// far brighter than an empty one at every size.
class TickCounter {
public:
    TickCounter(XSession& x, PluginInstance& p, Window w) : x_(x), p_(p), w_(w) {}
    bool wait(int n)
    {
        for (int i = 0; i < n; ++i) {
            flip();
            if (!wait_until([&] { return shown(); }))
                return false;
        }
        return true;
    }
    // Sends the meter the other end of its range.
    void flip()
    {
        lit_ = !lit_;
        p_.set_parameter(8, lit_ ? 1.0f : 0.0f);
    }
    // Whether the column on screen shows the value flip() sent last.
    bool shown() { return (glow() > kLitGlow) == lit_; }

private:
    // Mean channel level of the column: an empty meter shows about 17, a
    // full one 70 to 90, whatever the size.
    static constexpr int kLitGlow = 45;

    // The meter's column (101, 16 + 240) from its top to its bottom, where
    // the window's size puts the panel (magnified by height / 510, centred),
    // as its mean channel level.
    int glow()
    {
        int width = 0, height = 0, sum = 0, n = 0, rgb[3];
        x_.geometry(w_, &width, &height);
        Panel panel;
        panel.scale = height / 510.0f;
        panel.x_offset = (width - static_cast<int>(144 * panel.scale + 0.5f)) / 2;
        for (int py = 200; py < 316; py += 8, n += 3) {
            x_.pixel(w_, panel.x(101), panel.y(py), rgb);
            sum += rgb[0] + rgb[1] + rgb[2];
        }
        return sum / n;
    }

    XSession& x_;
    PluginInstance& p_;
    Window w_;
    bool lit_ = false;  // every open starts with an empty meter
};
