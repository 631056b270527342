// The AAX build: the algorithm's compressor from its data-in ports (as the
// host feeds them, unclamped), the "In" switch, the display delegates'
// texts and the host's texts of a value, the parameters' defaults, what a
// new instance's algorithm starts from, and the audio at any sample rate,
// against the model.
#include <new>

#include "VLT650_Algorithm.h"
#include "VLT650_DisplayDelegates.h"
#include "VLT650_Parameters.h"
#include "aax_param_ids.h"
#include "fake_host.h"
#include "start_values.h"
#include "sweep_model.h"

namespace {

using namespace sweep;

// One algorithm instance as the host lays it out, with a block of its own
// for the compressor.
class Instance {
public:
    explicit Instance(const float (&start)[P::kProgramValues], float rate = 48000.0f) : rate_(rate)
    {
        std::copy(std::begin(start), std::end(start), ports_);
        bypass_ = 0;
        lay_out();
        add();
    }
    // Ports filled as a host fills them before it adds the instance: with
    // the packets the effect's parameters post.
    Instance(AAX_IACFEffectParameters_V2& params, fake::Controller& host)
    {
        std::fill(std::begin(ports_), std::end(ports_), -1.0f);  // the packets must set them
        lay_out();
        void* const* fields = reinterpret_cast<void* const*>(&ctx_);
        for (int field = eField_Bypass; field <= eField_In; ++field)
            host.portBuffers[field] = {fields[field], 4};
        EXPECT_EQ(params.GenerateCoefficients(), 0);
        host.portBuffers.clear();
        EXPECT_EQ(params.ResetFieldData(eField_Private, block_, sizeof block_), 0);
        VLT650_AlgorithmInitFunction(&ctx_, AAX_eComponentInstanceInitAction_AddingNewInstance);
    }
    ~Instance() { VLT650_AlgorithmInitFunction(&ctx_, AAX_eComponentInstanceInitAction_RemovingInstance); }

    // Every port at v, then one call with no frames: the ports still reach the compressor.
    void set_all(float v)
    {
        std::fill(std::begin(ports_), std::end(ports_), v);
        process(samples_, samples_ + 1, samples_, samples_ + 1, 0);
    }
    void set(P::Index q, float v) { ports_[q] = v; }
    // One stereo call of frames with the ports as they are.
    void process(const float* l, const float* r, float* out_l, float* out_r, int frames)
    {
        in_[0] = const_cast<float*>(l);
        in_[1] = const_cast<float*>(r);
        out_[0] = out_l;
        out_[1] = out_r;
        frames_ = frames;
        void* list[] = {&ctx_};
        VLT650_AlgorithmProcessFunctionS(list, list + 1);
    }
    CNFq* dsp() { return reinterpret_cast<CNFq*>(block_); }
    bool bypassed() const { return bypass_ != 0; }

private:
    void lay_out()
    {
        ctx_ = {};
        ctx_.mBypassP = &bypass_;
        for (int k = 0; k < P::kKnobCount; ++k)
            ctx_.mKnobP[k] = &ports_[k];
        ctx_.mInP = &ports_[P::kEffect];
        ctx_.mSampleRateP = &rate_;
        ctx_.mPrivateP = dsp();
        ctx_.mInputPP = in_;
        ctx_.mOutputPP = out_;
        ctx_.mBufferLengthP = &frames_;
        ctx_.mMetersPP = meters_;
    }
    void add()
    {
        new (block_) CNFq(CNFq::PlacedInHostMemory{});
        VLT650_AlgorithmInitFunction(&ctx_, AAX_eComponentInstanceInitAction_AddingNewInstance);
    }

    alignas(CNFq) unsigned char block_[sizeof(CNFq)];
    int32_t bypass_ = -1;  // the packets must set it
    float ports_[P::kProgramValues] = {};
    float rate_ = 48000.0f;
    float samples_[2] = {};
    float* in_[2] = {&samples_[0], &samples_[1]};
    float* out_[2] = {&samples_[0], &samples_[1]};
    int32_t frames_ = 0;
    float meter_ = 0.0f;
    float* meters_[1] = {&meter_};
    SVLT650_Alg_Context ctx_{};
};

template <class Delegate>
std::string text_of(float n)
{
    AAX_CString s;
    EXPECT_TRUE(Delegate().ValueToString(n, &s));
    return s.CString();
}

// The delegates' texts, by knob: the release shows seconds.
struct DelegateRow {
    std::string (*text)(float);
    const char* unit;
    double scale;
};
const DelegateRow kDelegates[P::kKnobCount] = {
    {text_of<VLT650_InGainDisplayDelegate>, " dB", 1.0}, {text_of<VLT650_ThreshDisplayDelegate>, " dB", 1.0},
    {text_of<VLT650_AttackDisplayDelegate>, " ms", 1.0}, {text_of<VLT650_ReleaseDisplayDelegate>, " s", 1e-3},
    {text_of<VLT650_RatioDisplayDelegate>, ":1", 1.0},   {text_of<VLT650_MakeupDisplayDelegate>, " dB", 1.0},
};

TEST(ParamSweep, AaxAlgorithmAndTexts)
{
    Instance instance(P::kAaxDefaults);
    for (float v : host_values()) {
        instance.set_all(v);
        for (int k = 0; k < P::kKnobCount; ++k) {
            const auto q = static_cast<P::Index>(k);
            expect_target(*instance.dsp(), q, v, "AAX ports");
            const P::Range& r = P::kKnobs[q].range;
            const DelegateRow& d = kDelegates[q];
            std::string unit;
            expect_plain(model_plain(r, v) * d.scale, number_in(d.text(v), "", &unit),
                         rounding(r, v) * d.scale + 0.005, where("AAX display", q, v));
            EXPECT_EQ(unit, d.unit);
        }
        // "In" counts from the midpoint up; NaN is off.
        EXPECT_EQ(instance.dsp()->comp_in_requested(), v >= P::kSwitchMidpoint) << where("AAX In", 6, v);
    }
}

// The host's names of the knobs, and its texts of a value it hands in: the
// taper clamps it first.
TEST(ParamSweep, AaxHostTexts)
{
    auto* p = static_cast<AAX_IACFEffectParameters_V2*>(VLT650_Parameters::Create());
    p->AddRef();
    ASSERT_EQ(p->Initialize(nullptr), 0);
    // Every knob under its own id, named as its row says.
    for (const P::KnobRow& row : P::kKnobs) {
        AAX_CString name;
        ASSERT_EQ(p->GetParameterName(P::aax::id_of(row.quantity), &name), 0);
        EXPECT_STREQ(name.CString(), row.aax.name);
    }
    for (float v : host_values())
        for (int k = 0; k < P::kKnobCount; ++k) {
            const auto q = static_cast<P::Index>(k);
            const P::Range& r = P::kKnobs[q].range;
            const DelegateRow& d = kDelegates[q];
            const float taken = P::clamp_unit(v);
            AAX_CString text;
            ASSERT_EQ(p->GetParameterStringFromValue(P::aax::id_of(q), v, &text, 32), 0);
            std::string unit;
            expect_plain(model_plain(r, taken) * d.scale, number_in(text.CString(), "", &unit),
                         rounding(r, taken) * d.scale + 0.005, where("AAX host text", q, v));
            EXPECT_EQ(unit, d.unit);
        }
    p->Uninitialize();
    p->Release();
}

// The rate the host lays out at the instance's start, any rate: the audio
// stays finite and bounded.
TEST(ParamSweep, AaxSampleRates)
{
    for (double rate : host_rates()) {
        Instance instance(P::kAaxDefaults, static_cast<float>(rate));
        RatedFormat f;
        f.set = [&](P::Index q, float v) { instance.set(q, v); };
        f.process = [&](const float* l, const float* r, float* out_l, float* out_r, int frames) {
            instance.process(l, r, out_l, out_r, frames);
        };
        expect_bounded_with_switch_toggled(f, "AAX at " + std::to_string(rate) + " Hz");
    }
}

TEST(ParamSweep, AaxStart)
{
    Instance instance(P::kAaxDefaults);
    for (int k = 0; k < P::kKnobCount; ++k)
        expect_target(*instance.dsp(), static_cast<P::Index>(k), P::kAaxDefaults[k], "AAX start");
    EXPECT_FALSE(instance.dsp()->comp_in_requested());  // "In" off

    fake::Host host;
    auto* p = static_cast<AAX_IACFEffectParameters_V2*>(VLT650_Parameters::Create());
    p->AddRef();
    ASSERT_EQ(p->Initialize(&host), 0);
    double shown[P::kProgramValues];
    for (int k = 0; k < P::kProgramValues; ++k) {
        shown[k] = -1;
        ASSERT_EQ(p->GetParameterNormalizedValue(P::aax::id_of(static_cast<P::Index>(k)), &shown[k]), 0) << k;
        EXPECT_EQ(shown[k], P::kAaxDefaults[k]) << k;
    }
    double bypass = -1;
    ASSERT_EQ(p->GetParameterNormalizedValue(cDefaultMasterBypassID, &bypass), 0);
    EXPECT_EQ(bypass, P::kAaxMasterBypassDefault ? 1.0 : 0.0);

    // What the host reads of the new parameters is what the algorithm runs
    // with: its instance starts from the packets those parameters post.
    Instance fresh(*p, host.controller);
    for (int k = 0; k < P::kKnobCount; ++k)
        expect_target(*fresh.dsp(), static_cast<P::Index>(k), static_cast<float>(shown[k]),
                      "AAX new instance");
    EXPECT_EQ(fresh.bypassed(), bypass > 0.5);
    EXPECT_EQ(fresh.dsp()->comp_in_requested(),
              P::aax::switched_in(static_cast<float>(shown[P::kEffect])) && !fresh.bypassed());
    p->Uninitialize();
    p->Release();
}

}  // namespace
