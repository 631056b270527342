#pragma once
// The editor's own names for what it shows and edits. Every plug-in format
// numbers these differently; HostMap (host_map.h) translates, the editor
// logic never sees a host's index or identifier.
#include <array>

#include "param_index.h"

namespace vlt::editor {

// The knobs come first, one for each of the model's knobs and in its
// order (knob_table.h): knob k is knob_control(k). The others follow them.
enum class Control : int {
    kEffect = params::kKnobCount,  // effect in/out switch, 1 = in
    kMeter,                        // read only: gain reduction 0..1
    kUiSize,
    kPower,  // the Cocoa view's neon power button
    kCount
};
constexpr int kControlCount = static_cast<int>(Control::kCount);
using params::kKnobCount;

constexpr int control_number(Control c) { return static_cast<int>(c); }
// Knob k's control (k in 0 .. kKnobCount - 1, the panel's order);
// Control::kCount for any other k.
constexpr Control knob_control(int knob)
{
    return params::knob_index(knob) == params::kIndexCount ? Control::kCount : static_cast<Control>(knob);
}
// The knob a control is; -1 for the other controls.
constexpr int knob_of(Control c)
{
    return params::knob_index(control_number(c)) == params::kIndexCount ? -1 : control_number(c);
}
constexpr bool is_knob(Control c) { return knob_of(c) >= 0; }

// The parameter model's quantity a control shows; kIndexCount for none.
constexpr params::Index model_index(Control c)
{
    if (is_knob(c))
        return params::knob_index(knob_of(c));
    switch (c) {
    case Control::kEffect: return params::kEffect;
    case Control::kMeter: return params::kMeter;
    case Control::kUiSize: return params::kUiSize;
    case Control::kPower: return params::kPower;
    default: return params::kIndexCount;
    }
}

// The control that shows quantity q; Control::kCount for none.
constexpr Control control_of(params::Index q)
{
    for (int i = 0; i < kControlCount; ++i)
        if (model_index(static_cast<Control>(i)) == q)
            return static_cast<Control>(i);
    return Control::kCount;
}

// The controls a mouse gesture edits, in the order a release ends them:
// the knobs, the switch and the power button.
constexpr std::array<Control, kKnobCount + 2> gesture_order()
{
    std::array<Control, kKnobCount + 2> order{};
    for (int k = 0; k < kKnobCount; ++k)
        order[k] = knob_control(k);
    order[kKnobCount] = Control::kEffect;
    order[kKnobCount + 1] = Control::kPower;
    return order;
}
inline constexpr std::array<Control, kKnobCount + 2> kGestureControls = gesture_order();

// Knob k's control shows the model's knob k, and that shows knob k's control.
constexpr bool knobs_match_the_model()
{
    for (int k = 0; k < kKnobCount; ++k)
        if (knob_of(knob_control(k)) != k || model_index(knob_control(k)) != params::knob_index(k) ||
            control_of(params::knob_index(k)) != knob_control(k))
            return false;
    return !is_knob(Control::kEffect) && knob_control(kKnobCount) == Control::kCount;
}
static_assert(knobs_match_the_model());

}  // namespace vlt::editor
