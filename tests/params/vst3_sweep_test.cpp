// The VST3 processor and controller as a host drives them: each knob's
// compressor target from a parameter change, the switch from the effect
// and the host's bypass, the controller's texts (of the value clamped as
// the parameter would hold it), its meter answer, the program change
// values, what both sides start from, and the audio at any sample rate.
#include <algorithm>
#include <cstring>

#include "host_objects.h"
#include "plugin_fixture.h"
#include "start_values.h"
#include "sweep_model.h"
#include "vst3_param_ids.h"

namespace {

using namespace sweep;
using namespace vst3test;
namespace ids = P::vst3;

std::string text_of(CPlugController& c, ParamID id, double v)
{
    String128 s = {};
    EXPECT_EQ(c.getParamStringByValue(id, v, s), kResultOk);
    std::string out;
    for (const TChar* p = s; *p; ++p)
        out += static_cast<char>(*p);
    return out;
}

class ParamSweepVst3 : public PluginFixture {};

TEST_F(ParamSweepVst3, ProcessorAndController)
{
    const std::vector<float> values = host_values();
    for (float v : values) {
        const float taken = P::clamp_unit(v);
        for (int k = 0; k < P::kKnobCount; ++k) {
            const auto q = static_cast<P::Index>(k);
            setParams({{ids::id_of(q), v}});
            expect_target(processor->compressor(), q, v, "VST3 processor");
            std::string unit;
            const P::Range& r = P::kKnobs[q].range;
            expect_plain(model_plain(r, taken), number_in(text_of(*controller, ids::id_of(q), v), "", &unit),
                         rounding(r, taken) + 0.005, where("VST3 text", q, v));
            EXPECT_EQ(unit, kHostUnits[q]) << where("VST3 text", q, v);
        }
        std::string unit;
        const double db = P::kMeterFullScaleDb * static_cast<double>(taken);
        expect_plain(db, number_in(text_of(*controller, ids::id_of(P::kMeter), v), "", &unit),
                     0.05 + 8.0 * FLT_EPSILON * std::fabs(db), where("VST3 meter text", P::kMeter, v));
        EXPECT_EQ(unit, " dB");
        // The program parameter's own text: its normalized value.
        expect_plain(taken, number_in(text_of(*controller, ids::id_of(P::kProgram), v), "", &unit), 5e-5,
                     where("VST3 program text", P::kProgram, v));
        EXPECT_EQ(text_of(*controller, ids::id_of(P::kEffect), v),
                  taken > P::kSwitchMidpoint ? "In " : "Out");
        EXPECT_EQ(text_of(*controller, ids::id_of(P::kHostBypass), v),
                  taken > P::kSwitchMidpoint ? "On" : "Off");
        controller->setParamNormalized(ids::id_of(P::kMeter), v);
        // The SDK keeps normalized values in 0..1; the answer clamps again.
        const float m =
            P::clamp_unit(static_cast<float>(controller->getParamNormalized(ids::id_of(P::kMeter))));
        EXPECT_EQ(controller->getGainReductionValueInDb(), -(P::kMeterFullScaleDb * m));
    }
    // The switch: the effect in and the host not bypassing, each clamped.
    for (float effect : values)
        for (float bypass : {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f, std::nanf("")}) {
            setParams({{ids::id_of(P::kEffect), effect}, {ids::id_of(P::kHostBypass), bypass}});
            const bool in = P::clamp_unit(effect) * (1.0f - P::clamp_unit(bypass)) > P::kSwitchMidpoint;
            EXPECT_EQ(processor->compressor().comp_in_requested(), in) << effect << " " << bypass;
        }
}

// The knobs are declared first, in the model's order, each under its own
// id, automatable and named as its row says.
TEST_F(ParamSweepVst3, KnobsDeclaredAsTheirRowsSay)
{
    for (int k = 0; k < P::kKnobCount; ++k) {
        const P::KnobRow& row = P::kKnobs[k];
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(k, info), kResultOk);
        EXPECT_EQ(info.id, ids::id_of(row.quantity)) << k;
        EXPECT_EQ(vst3host::to_utf8(info.title), row.host.name);
        EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate) << k;
        EXPECT_EQ(info.stepCount, 0) << k;
    }
}

// setupProcessing with any rate: the audio stays finite and bounded.
class RateSweepVst3 : public PluginFixture, public ::testing::WithParamInterface<double> {};

TEST_P(RateSweepVst3, AudioStaysBounded)
{
    ProcessSetup setup{kRealtime, kSample32, 64, GetParam()};
    processor->setupProcessing(setup);
    RatedFormat f;
    f.set = [&](P::Index q, float v) { setParams({{ids::id_of(q), v}}); };
    f.process = [&](const float* l, const float* r, float* out_l, float* out_r, int frames) {
        std::vector<std::vector<float>> in = {{l, l + frames}, {r, r + frames}};
        std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(frames)));
        process(in, out, frames);
        std::copy(out[0].begin(), out[0].end(), out_l);
        std::copy(out[1].begin(), out[1].end(), out_r);
    };
    expect_bounded_with_switch_toggled(f, "VST3 at " + std::to_string(GetParam()) + " Hz");
}

INSTANTIATE_TEST_SUITE_P(HostRates, RateSweepVst3, ::testing::ValuesIn(host_rates()));

TEST_F(ParamSweepVst3, ProgramValues)
{
    for (int k = 0; k < ids::kProgramCount; ++k) {
        EXPECT_EQ(CPlugController::programIndexFromValue(ids::program_value<double>(k)), k);
        EXPECT_EQ(CPlugController::programIndexFromValue(ids::program_value<float>(k)), k);
    }
    EXPECT_EQ(CPlugController::programIndexFromValue(-1.0), 0);
    EXPECT_EQ(CPlugController::programIndexFromValue(2.0), ids::kProgramCount - 1);
    EXPECT_EQ(CPlugController::programIndexFromValue(std::nan("")), 0);
}

TEST_F(ParamSweepVst3, Start)
{
    for (int k = 0; k < P::kKnobCount; ++k)
        expect_target(processor->compressor(), static_cast<P::Index>(k), P::kVst3StartValues[k],
                      "VST3 start");
    EXPECT_FALSE(processor->compressor().comp_in_requested());  // the effect out
    EXPECT_EQ(processor->compressor().sample_rate(), P::kVst3StartRate);
    std::vector<float> state(static_cast<size_t>(std::size(ids::kStateOrder)));
    const std::vector<uint8> bytes = saveState();
    ASSERT_EQ(bytes.size(), state.size() * sizeof(float));
    std::memcpy(state.data(), bytes.data(), bytes.size());
    for (size_t slot = 0; slot < state.size(); ++slot) {
        const P::Index q = ids::kStateOrder[slot];
        const float want = P::in_program(q) ? P::kVst3StartValues[q] : 0.0f;  // no meter, no bypass yet
        EXPECT_EQ(state[slot], want) << "slot " << slot;
        // A host reads the new controller before (or without) handing it
        // this state: its values, and so its texts, are the processor's.
        EXPECT_EQ(controller->getParamNormalized(ids::id_of(q)), static_cast<double>(state[slot]))
            << "slot " << slot;
    }
    for (int i = 0; i < controller->getParameterCount(); ++i) {
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.defaultNormalizedValue, ids::kDeclaredDefault) << info.id;
    }
}

}  // namespace
