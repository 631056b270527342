/*
 * The VST3 audio processor: it owns the compressor, keeps the last received knob values, the
 * effect switch and the host bypass, and feeds the compressor from them. process applies parameter
 * changes first, runs the block, then reports the meter as an output parameter when it has
 * changed. setupProcessing re-rates the compressor; setActive(false) and setProcessing(false)
 * clear its state. getState writes the stored values in kStateOrder, and setState applies them
 * through the same paths as parameter changes, except the meter.
 */
#include "CPlug.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "apply_control.h"
#include "audio_path.h"
#include "compressor_start.h"
#include "denormal_guard.h"
#include "gain_meter.h"
#include "host_rate.h"
#include "plug_ids.h"
#include "plug_params.h"
#include "plug_state.h"
#include "start_values.h"

namespace Steinberg::Vst {

using namespace vlt650;
namespace params = ::vlt::params;

namespace {

constexpr int32 kMaxChannels = 64;

int32 bits(SpeakerArrangement arr) { return SpeakerArr::getChannelCount(arr); }

// Channel pointers of a bus, none when the host left them out.
int32 channel_count(const AudioBusBuffers& bus)
{
    if (!bus.channelBuffers32 || bus.numChannels <= 0)
        return 0;
    // A bus reporting 128 channels is read as 64. A null pointer array or a count of 0 or less
    // gives 0, so input() and output() answer null for every channel of that bus.
    return std::min(bus.numChannels, kMaxChannels);
}

}  // namespace

CPlug::CPlug() : compressor_(std::make_unique<CNFq>())
{
    setControllerClass(kControllerUID);
    // The same start values seed both the compressor and control_, so the stored state matches the
    // sound before any host call.
    const float(&start)[params::kProgramValues] = params::kVst3StartValues;
    params::start_compressor<params::Vst3Precision>(*compressor_, params::kVst3StartRate, start);
    for (int i = 0; i < kControls; ++i)
        control_[i] = start[i];
    effectIn_ = start[params::kEffect];
    hostBypass_ = params::kVst3StartHostBypass;
    // The effect switch and the host bypass reach the compressor only through updateSwitch, so
    // this runs after both are set.
    updateSwitch();
}

CPlug::~CPlug() = default;

FUnknown* CPlug::createInstance(void*) { return static_cast<IAudioProcessor*>(new CPlug()); }

tresult PLUGIN_API CPlug::initialize(FUnknown* context)
{
    const tresult r = AudioEffect::initialize(context);
    if (r != kResultOk)
        return r;
    addAudioInput("Stereo In", SpeakerArr::kStereo);
    addAudioOutput("Stereo Out", SpeakerArr::kStereo);
    addEventInput("Event In", 1);
    return kResultOk;
}

tresult PLUGIN_API CPlug::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                             SpeakerArrangement* outputs, int32 numOuts)
{
    // Only one input bus and one output bus are accepted.
    if (numIns != 1 || numOuts != 1 || !inputs || !outputs)
        return kResultFalse;
    const AudioBus* bus = getAudioInput(0);
    if (!bus)
        return kResultFalse;
    const SpeakerArrangement in = inputs[0], out = outputs[0];
    // Mono in and mono out: both busses are rebuilt with the input's arrangement, unless the input
    // already has it. For example, a mono request while stereo is set answers kResultOk and leaves
    // mono busses.
    if (bits(in) == 1 && bits(out) == 1) {
        if (bus->getArrangement() == in)
            return kResultOk;
        removeAudioBusses();
        addAudioInput("Mono In", in);
        addAudioOutput("Mono Out", in);
        return kResultOk;
    }
    // Two channels on each side: the busses take the host's exact arrangements, which may differ
    // between in and out.
    if (bits(in) == 2 && bits(out) == 2) {
        removeAudioBusses();
        addAudioInput("Stereo In", in);
        addAudioOutput("Stereo Out", out);
        return kResultOk;
    }
    // Anything else is refused. The busses fall back to stereo, or are left as they are when the
    // input already is stereo.
    if (bus->getArrangement() == SpeakerArr::kStereo)
        return kResultFalse;
    removeAudioBusses();
    addAudioInput("Stereo In", SpeakerArr::kStereo);
    addAudioOutput("Stereo Out", SpeakerArr::kStereo);
    return kResultFalse;
}

tresult PLUGIN_API CPlug::setupProcessing(ProcessSetup& setup)
{
    const float rate = static_cast<float>(setup.sampleRate);
    // A rate the compressor cannot run at keeps the last good one.
    int32_t hz = 0;
    // The compressor is re-rated and re-initialised only when the rate differs from the last
    // accepted one and whole_hertz accepts it.
    if (rate != compressorRate_ && ::vlt::whole_hertz(rate, &hz)) {
        compressorRate_ = rate;
        compressor_->nq_srate(hz);
        compressor_->nq_init();
    }
    return AudioEffect::setupProcessing(setup);
}

tresult PLUGIN_API CPlug::setActive(TBool state)
{
    if (!state) {
        sendTextMessage("[VLT650-VST3] setActive (false)");
        compressor_->nq_clear();
    } else {
        sendTextMessage("[VLT650-VST3] setActive (true)");
    }
    return AudioEffect::setActive(state);
}

tresult PLUGIN_API CPlug::setProcessing(TBool state)
{
    if (!state)
        compressor_->nq_clear();
    return AudioEffect::setProcessing(state);
}

void CPlug::applyControl(int index, float v)
{
    control_[index] = v;
    // The stored value stays as received; the compressor only ever sees
    // 0..1, so a stray NaN cannot poison its state.
    params::apply<params::Vst3Precision>(*compressor_, index, params::clamp_unit(v));
}

void CPlug::updateSwitch()
{
    // Both flags are clamped to 0..1 and combined as in × (1 − bypassed). Effect 1 with bypass 0
    // gives 1, and bypass 1 gives 0 whatever the effect is; switched_on then turns the product
    // into the compressor's switch.
    const float in = params::clamp_unit(static_cast<float>(effectIn_));
    const float bypassed = params::clamp_unit(static_cast<float>(hostBypass_));
    compressor_->nqs_comp_in(params::switched_on(in * (1.0f - bypassed)));
}

void CPlug::readParameterChanges(IParameterChanges* changes)
{
    const int32 count = changes->getParameterCount();
    for (int32 i = 0; i < count; ++i) {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue)
            continue;
        const ParamID id = queue->getParameterId();
        const int32 points = queue->getPointCount();
        int32 offset = 0;
        ParamValue value = 0.0;
        // Only the last point of each queue is used, so a block's automation arrives as a single
        // value applied before the whole block.
        if (points <= 0 || queue->getPoint(points - 1, offset, value) != kResultOk)
            continue;
        const float v = static_cast<float>(value);
        params::Index q;
        // Ids that map to no quantity are skipped, as are quantities other than the knobs, the
        // effect switch and the host bypass.
        if (!params::vst3::quantity_of(id, &q))
            continue;
        if (params::is_knob(q)) {
            applyControl(q, v);
        } else if (q == params::kEffect) {
            effectIn_ = v;
            updateSwitch();
        } else if (q == params::kHostBypass) {
            hostBypass_ = v;
            updateSwitch();
        }
    }
}

void CPlug::runBlock(ProcessData& data)
{
    AudioBusBuffers& inBus = data.inputs[0];
    AudioBusBuffers& outBus = data.outputs[0];
    const int32 inCount = channel_count(inBus);
    const int32 outCount = channel_count(outBus);
    auto input = [&](int32 c) -> const float* { return c < inCount ? inBus.channelBuffers32[c] : nullptr; };
    auto output = [&](int32 c) -> float* { return c < outCount ? outBus.channelBuffers32[c] : nullptr; };

    // The compressor takes channels 0 and 1 (a missing one is silence, a
    // mono bus feeds 0 on the right); channels beyond pass through as they
    // came, silent where the input has no such channel.
    const int32 frames = data.numSamples;
    const float gain =
        ::vlt::run_sub_blocks(*compressor_, {input(0), input(1), output(0), output(1)}, frames);
    // Channels from 2 upward are copied from input to output. memmove allows overlapping buffers,
    // and identical pointers skip the copy.
    for (int32 c = 2; c < outCount; ++c) {
        float* out = output(c);
        const float* in = input(c);
        if (!out || frames <= 0 || out == in)
            continue;
        if (in)
            std::memmove(out, in, sizeof(float) * static_cast<size_t>(frames));
        else
            std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames));
    }
    // Every output channel is reported as not silent, whatever the input's flags say.
    outBus.silenceFlags = 0;
    // Only a block with frames updates the meter, so an empty block keeps the last reading.
    if (frames > 0)
        meter_ = ::vlt::meter_from_gain<params::Vst3Precision>(gain);
}

void CPlug::sendMeter(IParameterChanges* changes)
{
    const float m = meter_;
    // A point goes out only when the meter differs from the last value sent, so a steady meter
    // adds no output traffic.
    if (changes && (m != meterSent_ || std::isnan(m) || std::isnan(meterSent_))) {
        int32 index = 0;
        const ParamID id = params::vst3::id_of(params::kMeter);
        if (IParamValueQueue* queue = changes->addParameterData(id, index))
            queue->addPoint(0, static_cast<ParamValue>(m), index);
    }
    // This is recorded even when there is no output queue, so the next block compares against this
    // value and the unsent change is not sent later.
    meterSent_ = m;
}

tresult PLUGIN_API CPlug::process(ProcessData& data)
{
    const ::vlt::DenormalGuard denormals;
    // Parameter changes are applied even when the block is then skipped for missing buffers, so a
    // call without audio still updates the state.
    if (data.inputParameterChanges)
        readParameterChanges(data.inputParameterChanges);
    // A host may pass counts without the arrays, or 64-bit buffers this
    // plug-in never offered to take.
    if (data.numInputs <= 0 || data.numOutputs <= 0 || !data.inputs || !data.outputs ||
        data.symbolicSampleSize != kSample32)
        return kResultOk;
    runBlock(data);
    if (data.numSamples > 0)
        sendMeter(data.outputParameterChanges);
    return kResultOk;
}

float CPlug::stateValue(params::Index q) const
{
    // Knobs return the value as it was received, unclamped. The meter returns the last computed
    // reading; any other quantity reads as effectIn_ if it is the effect, otherwise hostBypass_.
    if (params::is_knob(q))
        return control_[q];
    if (q == params::kMeter)
        return meter_;
    return q == params::kEffect ? static_cast<float>(effectIn_) : static_cast<float>(hostBypass_);
}

tresult PLUGIN_API CPlug::getState(IBStream* stream)
{
    if (!stream)
        return kResultOk;
    float values[kStateValues];
    for (int slot = 0; slot < kStateValues; ++slot)
        values[slot] = stateValue(params::vst3::kStateOrder[slot]);
    return writeState(stream, values);
}

tresult PLUGIN_API CPlug::setState(IBStream* stream)
{
    if (!stream)
        return kResultOk;
    StateValues state;
    if (readState(stream, state) != kResultOk)
        return kResultFalse;
    // A state without the host bypass leaves the current bypass unchanged.
    if (state.hasHostBypass)
        hostBypass_ = state.value[stateSlot(params::kHostBypass)];
    // Knobs go through applyControl, so the compressor gets each value clamped while control_
    // keeps the raw one.
    for (int i = 0; i < kControls; ++i)
        applyControl(i, state.value[stateSlot(static_cast<params::Index>(i))]);
    // The meter's slot is what the processor last computed: not restored.
    effectIn_ = state.value[stateSlot(params::kEffect)];
    // This runs once, after effectIn_ and any restored bypass are both set.
    updateSwitch();
    return kResultOk;
}

tresult PLUGIN_API CPlug::notify(IMessage* message)
{
    if (!message)
        return kInvalidArgument;
    const char8* id = message->getMessageID();
    // A binary message carrying MyData is accepted and otherwise ignored; every other message goes
    // to the base class.
    if (id && std::strcmp(id, "BinaryMessage") == 0) {
        const void* data = nullptr;
        uint32 size = 0;
        IAttributeList* attributes = message->getAttributes();
        if (attributes && attributes->getBinary("MyData", data, size) == kResultOk)
            return kResultOk;
    }
    return AudioEffect::notify(message);
}

tresult CPlug::receiveText(const char8* text)
{
    // Received text only goes to stderr, and the answer is always kResultOk.
    if (text)
        std::fprintf(stderr, "[VLT650-VST3] received: %s\n", text);
    return kResultOk;
}

}  // namespace Steinberg::Vst
