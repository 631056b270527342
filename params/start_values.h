#pragma once
// What each build starts from. The builds start in different switch
// states: a new VST2 instance has the effect in, a new VST3 or AAX instance
// has it out. Host values are in the model's order (param_index.h).
#include "knob_table.h"

namespace vlt::params {

// The compressor as it is built, before any owner sets it, in its own
// units. The AAX build places it in host memory and starts it switched out.
struct CompressorSettings {
    int rate;  // Hz
    float in_gain_db;
    float threshold_db;
    float attack_ms;
    float release_ms;
    float ratio;  // 0: no ratio yet; the owners set 1..20
    float makeup_db;
    float max_gr_db;
    bool comp_in;
};
inline constexpr float kMaxReductionDb = 40.0f;  // every build
inline constexpr CompressorSettings kBuiltCompressor = {44100, 0, 0, 0.1f, 100, 0, 0, kMaxReductionDb, true};
inline constexpr CompressorSettings kPlacedCompressor = {44100,           0,    0, 0.1f, 100, 0, 0,
                                                         kMaxReductionDb, false};

// A program of every knob's start value (In Gain at 0 dB, the rest at
// their low ends) and the effect switch at `effect`.
struct StartProgram {
    float value[kProgramValues];
};
constexpr StartProgram start_program(float effect)
{
    StartProgram p{};
    for (int k = 0; k < kKnobCount; ++k)
        p.value[k] = kKnobs[k].start_value;
    p.value[kEffect] = effect;
    return p;
}
// The model's default program (plug_params.h): the effect in.
inline constexpr StartProgram kModelStart = start_program(1.0f);
// The builds that start switched out.
inline constexpr StartProgram kSwitchedOutStart = start_program(0.0f);

// Host values of a new VST3 processor: the knobs' start values and the
// effect out (the VST2 start is the model's kDefaults).
inline constexpr const float (&kVst3StartValues)[kProgramValues] = kSwitchedOutStart.value;
inline constexpr float kVst3StartHostBypass = 0.0f;
inline constexpr int kVst3StartRate = 48000;  // until the host's set-up

// What a new VST3 instance holds for quantity q, on both sides: the
// controller shows what the processor runs with before any state passes
// between them. The meter and the program change start at 0.
constexpr float vst3_start_value(Index q)
{
    if (in_program(q))
        return kVst3StartValues[q];
    return q == kHostBypass ? kVst3StartHostBypass : 0.0f;
}

// The AAX parameters' defaults: "In" off. The master bypass starts off.
inline constexpr const float (&kAaxDefaults)[kProgramValues] = kSwitchedOutStart.value;
inline constexpr bool kAaxMasterBypassDefault = false;

}  // namespace vlt::params
