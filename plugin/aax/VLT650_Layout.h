#pragma once
// Where the host puts each value in the algorithm's context; the field
// index is also the data-in port of the parameters that feed it.
#include "aax_host_interface.h"
#include "param_index.h"

class CNFq;

struct SVLT650_Alg_Context {
    int32_t* mBypassP;                       // 0: master bypass, non-zero = bypassed
    float* mKnobP[vlt::params::kKnobCount];  // 1..: host values 0..1, knob k at 1 + k
    float* mInP;                             // after the knobs: host value 0..1
    float* mSampleRateP;                     // Hz
    CNFq* mPrivateP;                         // the instance's compressor, in host memory
    float* const* mInputPP;
    float* const* mOutputPP;
    int32_t* mBufferLengthP;  // frames in this call
    float* const* mMetersPP;  // entry 0 is the gain-reduction meter
};

enum VLT650_Field : int32_t {
    eField_Bypass = 0,
    eField_FirstKnob,
    eField_In = eField_FirstKnob + vlt::params::kKnobCount,
    eField_SampleRate,
    eField_Private,
    eField_AudioIn,
    eField_AudioOut,
    eField_BufferLength,
    eField_Meters,
    eField_Count
};
// The data-in port of knob k (0 .. kKnobCount - 1), the field it feeds.
constexpr int32_t knob_field(int knob) { return eField_FirstKnob + knob; }

static_assert(sizeof(SVLT650_Alg_Context) == eField_Count * sizeof(void*));
static_assert(offsetof(SVLT650_Alg_Context, mPrivateP) == eField_Private * sizeof(void*));
static_assert(offsetof(SVLT650_Alg_Context, mMetersPP) == eField_Meters * sizeof(void*));
static_assert(offsetof(SVLT650_Alg_Context, mKnobP) == eField_FirstKnob * sizeof(void*));
static_assert(offsetof(SVLT650_Alg_Context, mInP) == eField_In * sizeof(void*));

constexpr uint32_t kVLT650_MeterID = aax_fourcc("Mtr1");
// Every data-in port carries one 32-bit value.
constexpr uint32_t kVLT650_PortSize = 4;
