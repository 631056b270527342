/*
 * Runs the compressor for every instance the host passes in one call. The mono and stereo entry
 * points fix the channel count. Each instance's context supplies the port values, audio buffers,
 * frame count and the compressor object kept in host memory. Every call first pushes all knob
 * values and the In switch into the compressor, then processes the block, copies the input through
 * when bypassed, and writes the gain-reduction meter. The init function builds the compressor when
 * an instance is added, starting it from the current ports and sample rate, and tears it down when
 * the instance is removed.
 */
#include "VLT650_Algorithm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "CNFq.h"
#include "aax_param_ids.h"
#include "apply_control.h"
#include "audio_path.h"
#include "compressor_start.h"
#include "denormal_guard.h"
#include "gain_meter.h"
#include "host_rate.h"
#include "plug_params.h"

namespace {

using namespace vlt::params;

// The ports' host values in the model's order.
void read_ports(const SVLT650_Alg_Context& c, float (&values)[kProgramValues])
{
    // The value of knob k goes to slot k, and the In switch goes to slot kEffect.
    for (int k = 0; k < kKnobCount; ++k)
        values[k] = *c.mKnobP[k];
    values[kEffect] = *c.mInP;
}

void apply_switch(const SVLT650_Alg_Context& c, CNFq& dsp, float in)
{
    // The compressor is switched in only when the master bypass is off and the In value counts as
    // on, so the master bypass also switches it out.
    dsp.nqs_comp_in(*c.mBypassP == 0 && aax::switched_in(in));
}

// Port values reach the DSP every call; its own smoothing makes repeats free.
void apply_ports(const SVLT650_Alg_Context& c, CNFq& dsp)
{
    float values[kProgramValues];
    read_ports(c, values);
    // Each knob's host value is clamped to the unit range before conversion.
    for (int q = kInGain; q < kKnobCount; ++q)
        apply<AaxPrecision>(dsp, q, clamp_unit(values[q]));
    apply_switch(c, dsp, values[kEffect]);
}

template <int Channels>
void process_instance(const SVLT650_Alg_Context& c)
{
    CNFq& dsp = *c.mPrivateP;
    apply_ports(c, dsp);
    // The frame count is checked only after the ports are applied, so a call with no frames still
    // updates the parameters.
    const int32_t frames = *c.mBufferLengthP;
    if (frames < 1)
        return;
    const bool bypassed = *c.mBypassP != 0;
    const float* inL = c.mInputPP[0];
    // In mono the right-channel pointers are null, and the sub-block runner sees a single channel.
    const float* inR = Channels == 2 ? c.mInputPP[1] : nullptr;
    float* outL = c.mOutputPP[0];
    float* outR = Channels == 2 ? c.mOutputPP[1] : nullptr;

    // Bypassed, the DSP still runs (its state keeps following the input)
    // but its output goes nowhere and the input passes.
    const float gain =
        vlt::run_sub_blocks(dsp, {inL, inR, bypassed ? nullptr : outL, bypassed ? nullptr : outR}, frames);
    if (bypassed) {
        // memmove stays correct when the host gives overlapping or identical input and output
        // buffers.
        std::memmove(outL, inL, sizeof(float) * static_cast<size_t>(frames));
        if (Channels == 2)
            std::memmove(outR, inR, sizeof(float) * static_cast<size_t>(frames));
    }
    *c.mMetersPP[0] = vlt::meter_from_gain<AaxPrecision>(gain);
}

template <int Channels>
void process_all(void* const begin[], const void* end)
{
    // A single guard spans every instance processed in this call.
    const vlt::DenormalGuard denormals;
    // Here begin..end is the host's array of context pointers, one per instance.
    for (void* const* it = begin; it != end; ++it)
        process_instance<Channels>(*static_cast<const SVLT650_Alg_Context*>(*it));
}

}  // namespace

int32_t VLT650_AlgorithmInitFunction(const void* context, AAX_EComponentInstanceInitAction action)
{
    const auto& c = *static_cast<const SVLT650_Alg_Context*>(context);
    CNFq& dsp = *c.mPrivateP;
    if (action == AAX_eComponentInstanceInitAction_AddingNewInstance) {
        std::printf("** INFO: VLT650-AAX Init with srate %f\n", double(*c.mSampleRateP));
        std::fflush(stdout);
        dsp.nq_delegate_ctor();
        float values[kProgramValues];
        read_ports(c, values);
        int32_t hz = 0;  // a rate to run at, or 0: the compressor keeps its own
        vlt::whole_hertz(*c.mSampleRateP, &hz);
        // The compressor starts from the ports' current values rather than from fixed defaults.
        start_compressor<AaxPrecision>(dsp, hz, values);
        apply_switch(c, dsp, values[kEffect]);
    } else if (action == AAX_eComponentInstanceInitAction_RemovingInstance) {
        dsp.nq_delegate_dctor();
    }
    // Every action reports success; actions other than adding and removing do nothing.
    return 0;
}

void VLT650_AlgorithmProcessFunctionM(void* const begin[], const void* end) { process_all<1>(begin, end); }
void VLT650_AlgorithmProcessFunctionS(void* const begin[], const void* end) { process_all<2>(begin, end); }
