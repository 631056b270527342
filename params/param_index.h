#pragma once
// The quantities of the parameter model. Every format numbers them its own
// way (vst2_param_ids.h, vst3_param_ids.h, aax_param_ids.h,
// au_params.h); code converts through those tables, never by assuming
// two numberings agree.

namespace vlt::params {

enum Index : int {
    // The front panel's knobs first, in the panel's order: one row each in
    // knob_table.h.
    kInGain = 0,
    kThreshold,
    kAttack,
    kRelease,
    kRatio,
    kMakeup,
    kEffect,  // the effect switch, 1 = in
    kUiSize,
    kMeter,  // gain reduction 0..1, the plug-in's own output
    // Published by some formats only.
    kPower,       // the Audio Unit's power switch
    kHostBypass,  // the host's own bypass (VST3), 1 = bypassed
    kProgram,     // a program change as a parameter (VST3)
    kIndexCount
};

// The knobs come before the switch, a program holds the knobs and the
// switch in this order, and the UI size after them has the last name and
// display text a host reads.
constexpr int kKnobCount = kEffect;
constexpr int kProgramValues = kEffect + 1;
constexpr int kHostParams = kUiSize + 1;

constexpr bool is_knob(Index q) { return q >= kInGain && q < kKnobCount; }
constexpr bool in_program(Index q) { return q >= kInGain && q < kProgramValues; }
// Knob k (0 .. kKnobCount - 1) of the panel is the model's quantity k.
constexpr Index knob_index(int knob)
{
    return knob >= 0 && knob < kKnobCount ? static_cast<Index>(knob) : kIndexCount;
}

}  // namespace vlt::params
