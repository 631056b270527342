/*
 * Tests the CNFq compressor frame by frame through its own setters, nq_recalc and nq_prc. The
 * Compressor fixture sets rate, initialises, sets a 40 dB reduction limit, threshold and ratio,
 * and initialises again; run then processes in sub-blocks of at most 64 frames, calling nq_recalc
 * before each. Setter changes take hold at the next nq_recalc, so tests that inspect ramps,
 * smoothing or the effect switch call it themselves. The cases cover gain and clipping levels, the
 * switch's crossfade and shadow envelope, non-finite, denormal and low-rate input, and
 * construction in host memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CNFq.h"

namespace {

// The owners' start-up sequence, then processing in 64-frame sub-blocks.
struct Compressor {
    CNFq dsp;
    // Hold the last processed frame's outputs and reported gain.
    float outL = 0, outR = 0, gain = 0;

    // By default 48 kHz, a 0 dB threshold and 1:1.
    explicit Compressor(int rate = 48000, float threshold = 0, float ratio = 1)
    {
        dsp.nq_srate(rate);
        dsp.nq_init();
        dsp.nqs_max_gr(40);
        dsp.nqs_threshold(threshold);
        dsp.nqs_ratio(ratio);
        dsp.nq_init();  // snap the smoothing to these targets
    }

    // Runs frames of a constant stereo input; the last frame's results stay.
    void run(int frames, float inL, float inR)
    {
        while (frames > 0) {
            // A 150-frame run goes as 64, 64 and 22, each with its own recalc.
            const int n = frames < 64 ? frames : 64;
            dsp.nq_recalc(n);
            for (int i = 0; i < n; ++i)
                dsp.nq_prc(inL, inR, &outL, &outR, &gain);
            frames -= n;
        }
    }
};

TEST(Signal, SilenceAfterInitReportsUnityGain)
{
    Compressor c;
    c.run(1, 0.0f, 0.0f);
    EXPECT_EQ(c.gain, 1.0f);
    EXPECT_EQ(c.outL, 0.0f);
}

TEST(Signal, FullScaleAtZeroThresholdSettlesOnTheKneeMidpoint)
{
    Compressor c(48000, 0.0f, 20.0f);
    c.run(48000, 1.0f, 1.0f);
    // At 0 dBFS into a 0 dB threshold the gain is expected near -k/4, about -0.24 dB.
    const float k = 0.95f;
    EXPECT_NEAR(20.0f * std::log10(c.gain), -k / 4.0f, 0.01f);
}

TEST(Signal, ClipperHoldsMakeupBoostAtFourThirds)
{
    Compressor c(48000, 0.0f, 1.0f);
    c.dsp.nqs_makeup(20.0f);
    c.dsp.nq_init();
    // Makeup of 20 dB would take ±1 to ±10; the clipper holds both signs at 4/3.
    c.run(4800, 1.0f, -1.0f);
    EXPECT_FLOAT_EQ(c.outL, 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(c.outR, -4.0f / 3.0f);
}

TEST(Signal, SmallSignalsPassWithUnitGain)
{
    Compressor c(48000, 0.0f, 1.0f);
    // -60 dBFS at 1:1 must pass within 1e-6.
    c.run(4800, 0.001f, -0.001f);
    EXPECT_NEAR(c.outL, 0.001f, 1e-6f);
    EXPECT_NEAR(c.outR, -0.001f, 1e-6f);
}

TEST(Signal, SwitchOutFadesToBitExactDryAndReportsZero)
{
    Compressor c(48000, -20.0f, 20.0f);
    // 0.5 (about -6 dBFS) against -20 dB at 20:1 pushes the gain below one half.
    c.run(4800, 0.5f, 0.5f);
    ASSERT_LT(c.gain, 0.5f);

    c.dsp.nqs_comp_in(false);
    EXPECT_TRUE(c.dsp.is_comp_in());  // takes effect at the next recalc
    // 1280 frames, about 26.7 ms at 48 kHz.
    c.run(64 * 20, 0.5f, 0.5f);       // about 27 ms at 48 kHz
    EXPECT_TRUE(c.dsp.crossfader(0).done);
    EXPECT_EQ(c.outL, 0.5f);

    // Once switched out, the reported gain may climb for up to 2000 blocks, but must end at
    // exactly 0 while each output equals its input bit for bit.
    float last_gain = c.gain;
    bool settled = false;
    for (int block = 0; block < 2000 && !settled; ++block) {
        c.run(64, 0.5f, 0.25f);
        if (c.gain == 0.0f)
            settled = true;
        else {
            EXPECT_GE(c.gain, last_gain);  // recovering towards 1
            last_gain = c.gain;
        }
        EXPECT_EQ(c.outL, 0.5f);
        EXPECT_EQ(c.outR, 0.25f);
    }
    EXPECT_TRUE(settled);
}

TEST(Signal, SwitchInResumesFromShadowEnvelope)
{
    Compressor c(48000, -20.0f, 4.0f);
    c.dsp.nqs_comp_in(false);
    // While switched out, the shadow envelope still follows the 0.5 input; switching in copies it
    // into the envelope at recalc and restarts the fade.
    c.run(48000, 0.5f, 0.5f);
    const float shadow = c.dsp.shadow_envelope();
    EXPECT_NEAR(shadow, 0.5f, 1e-3f);
    c.dsp.nqs_comp_in(true);
    c.dsp.nq_recalc(64);
    EXPECT_EQ(c.dsp.envelope(), shadow);
    EXPECT_FALSE(c.dsp.crossfader(0).done);
}

TEST(Signal, MakeupJumpSmoothsTwoThenOnePointEightDb)
{
    Compressor c;
    c.dsp.nqs_makeup(20.0f);
    // A 20 dB makeup jump moves the smoothed value 2 dB over 64 frames, then to 3.8 dB over 32;
    // 10^0.1 is the 2 dB step as an amplitude.
    c.dsp.nq_recalc(64);
    EXPECT_FLOAT_EQ(c.dsp.smoothed_makeup(), 2.0f);
    EXPECT_EQ(c.dsp.makeup_gain_ramp(0).count, 64);
    EXPECT_NEAR(c.dsp.makeup_gain_ramp(1).target, std::pow(10.0f, 0.1f), 1e-6f);
    c.dsp.nq_recalc(32);
    EXPECT_FLOAT_EQ(c.dsp.smoothed_makeup(), 3.8f);
    EXPECT_EQ(c.dsp.makeup_gain_ramp(0).count, 32);
}

TEST(Signal, RampReachesItsTargetExactlyAtTheEnd)
{
    Compressor c;
    c.dsp.nqs_input_gain(6.0f);
    c.dsp.nq_recalc(22);
    const float target = c.dsp.input_ramp(0).target;
    // After exactly 22 frames the ramp must sit on its target, not beside it.
    for (int i = 0; i < 22; ++i)
        c.dsp.nq_prc(0.0f, 0.0f, &c.outL, &c.outR, &c.gain);
    EXPECT_EQ(c.dsp.input_ramp(0).count, 0);
    EXPECT_EQ(c.dsp.input_ramp(0).current, target);
}

TEST(Signal, UnchangedTargetsRestartNoRamp)
{
    Compressor c(48000, -10.0f, 4.0f);
    // The fixture's second nq_init already reached these targets, so a recalc with no changes
    // starts no ramp.
    c.dsp.nq_recalc(64);
    EXPECT_EQ(c.dsp.makeup_gain_ramp(0).count, 0);
    EXPECT_EQ(c.dsp.input_ramp(1).count, 0);
    EXPECT_EQ(c.dsp.threshold_now(), -10.0f);
    EXPECT_EQ(c.dsp.ratio_now_value(), 4.0f);
}

TEST(Signal, ThresholdRampsLinearlyAcrossTheSubBlock)
{
    Compressor c(48000, 0.0f, 4.0f);
    c.dsp.nqs_threshold(-20.0f);
    c.run(64, 0.0f, 0.0f);
    // Threshold 0 to -20 must read -2 after one 64-frame sub-block.
    EXPECT_NEAR(c.dsp.threshold_now(), -2.0f, 1e-5f);
}

TEST(Signal, NonFiniteInputDoesNotPoisonTheDetector)
{
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float x : bad) {
        Compressor c(48000, -20.0f, 20.0f);
        c.run(480, 0.1f, 0.1f);
        // One NaN or infinite frame on the left only; afterwards the envelopes must be finite and
        // -40 dBFS must pass at unity gain.
        c.run(1, x, 0.1f);
        EXPECT_TRUE(std::isfinite(c.dsp.envelope())) << x;
        EXPECT_TRUE(std::isfinite(c.dsp.shadow_envelope())) << x;
        c.run(4800, 0.01f, 0.01f);  // -40 dBFS: well under the threshold
        EXPECT_NEAR(c.gain, 1.0f, 1e-3f) << x;
        EXPECT_NEAR(c.outL, 0.01f, 1e-4f) << x;
    }
}

TEST(Signal, LowRateShortTimesStayBounded)
{
    Compressor c(1000, -20.0f, 20.0f);
    // Short times at a 1 kHz rate with a full-scale on/off input: the envelope must stay finite
    // and at most 1 on every frame.
    c.dsp.nqs_attack(0.001f);
    c.dsp.nqs_decay(0.001f);
    for (int i = 0; i < 200; ++i) {
        c.run(1, (i % 2) ? 1.0f : 0.0f, 0.0f);
        ASSERT_TRUE(std::isfinite(c.dsp.envelope()));
        ASSERT_LE(c.dsp.envelope(), 1.0f);
    }
}

// At any rate the effect switch fades as a mix of dry and wet: its step
// is capped at a whole frame, as the followers' are, so a fade cut short
// or finished never overshoots. From 150 Hz up the fade is as it always
// was, bit for bit.
void expect_fades_between_dry_and_wet(int rate)
{
    Compressor c(rate);
    c.dsp.nqs_makeup(20.0f);  // the wet signal sits at the clipper's 4/3
    for (int block = 0; block < 60; ++block) {
        // The switch flips every five blocks and is forced in when block % 7 is 3, cutting some
        // fades short.
        c.dsp.nqs_comp_in((block / 5) % 2 == 0 || block % 7 == 3);
        c.dsp.nq_recalc(64);
        for (int i = 0; i < 64; ++i) {
            const float in = (i + block) % 3 == 0 ? -1.0f : 1.0f;
            c.dsp.nq_prc(in, 0.5f * in, &c.outL, &c.outR, &c.gain);
            const float mix = c.dsp.crossfader(0).mix;
            ASSERT_TRUE(mix >= 0.0f && mix <= 1.0f) << rate << " Hz, block " << block << ": " << mix;
            ASSERT_LE(std::fabs(c.outL), 4.0f / 3.0f) << rate << " Hz, block " << block;
            ASSERT_LE(std::fabs(c.outR), 4.0f / 3.0f) << rate << " Hz, block " << block;
        }
    }
    // Uncapped step 3/(0.02 rate): 0.003125 at 48 kHz and exactly 1 at 150 Hz; below that, e.g.
    // 1.5 at 100 Hz, it is capped to 1.
    const float uncapped = 3.0f / (0.02f * static_cast<float>(rate));
    EXPECT_EQ(c.dsp.crossfader(0).up, rate >= 150 ? uncapped : 1.0f) << rate << " Hz";
}

TEST(Signal, SwitchFadeStaysBetweenDryAndWetAtAnyRate)
{
    // Rates from 1 Hz up, on both sides of 150 Hz, and one very high.
    for (int rate : {1, 2, 37, 75, 76, 100, 149, 150, 151, 44100, 10000000})
        expect_fades_between_dry_and_wet(rate);
}

TEST(Signal, ClearEmptiesEnvelopesOnly)
{
    Compressor c(48000, -20.0f, 20.0f);
    c.run(480, 0.5f, 0.5f);
    // Clearing zeroes both envelopes but keeps the -20 dB threshold.
    c.dsp.nq_clear();
    EXPECT_EQ(c.dsp.envelope(), 0.0f);
    EXPECT_EQ(c.dsp.shadow_envelope(), 0.0f);
    EXPECT_EQ(c.dsp.threshold_now(), -20.0f);
}

TEST(Signal, DenormalInputFlushesTheEnvelope)
{
    Compressor c;
    // 1e-38 is below float's smallest normal value; after a second of silence both envelopes must
    // be exactly 0.
    c.run(48000, 1e-38f, 1e-38f);
    c.run(48000, 0.0f, 0.0f);
    EXPECT_EQ(c.dsp.envelope(), 0.0f);
    EXPECT_EQ(c.dsp.shadow_envelope(), 0.0f);
}

TEST(HostMemory, DelegateConstructionStartsSwitchedOut)
{
    alignas(CNFq) unsigned char block[sizeof(CNFq)];
    // Placement new into a local aligned block, built with the host-memory tag; the delegate calls
    // do the setup and teardown, and no delete follows.
    CNFq* dsp = new (block) CNFq(CNFq::PlacedInHostMemory{});
    dsp->nq_delegate_ctor();
    EXPECT_FALSE(dsp->comp_in_requested());
    EXPECT_FALSE(dsp->is_comp_in());
    EXPECT_EQ(dsp->sample_rate(), 44100);
    float l, r, g;
    dsp->nq_recalc(1);
    dsp->nq_prc(0.25f, -0.25f, &l, &r, &g);
    // Switched out from the start, so the frame passes dry.
    EXPECT_EQ(l, 0.25f);
    dsp->nq_delegate_dctor();
    EXPECT_EQ(CNFq::bend_ratio(0.5f), 0.25f);
}

}  // namespace
