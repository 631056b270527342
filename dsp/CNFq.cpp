/*
 * A stereo compressor that handles one sample pair at a time. The pair passes through input gain
 * ramps, a peak detector with attack and release coefficients, a gain law with soft knees, makeup
 * ramps, a soft clip and a dry/wet crossfade. nq_recalc runs once per block of n samples, before
 * that block's nq_prc calls. It moves the targets toward their set values and spreads each move
 * over the block's n samples. shadow_env always follows the input, so switching the compressor
 * back in resumes from the real level. Either the plain constructor builds an instance, or the
 * placed constructor does, followed by nq_delegate_ctor.
 */
#include "CNFq.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "fast_math.h"
#include "frame_steps.h"
#include "start_values.h"

namespace {

using namespace vlt::frame;

// For example, 20 dB gives 10 and -6 dB gives about 0.501.
float db_to_gain(float dB) { return std::pow(10.0f, dB / 20.0f); }

// Both channels aim at one gain, and the step brings current to target in n steps: from 1 to 2
// over 64 samples the step is 1/64.
void start_ramps(GainRamp* ramps, float smoothed_db, int n)
{
    const float target = db_to_gain(smoothed_db);
    for (int ch = 0; ch < 2; ++ch) {
        ramps[ch].target = target;
        ramps[ch].step = (target - ramps[ch].current) / static_cast<float>(n);
        ramps[ch].count = n;
    }
}

// Current and target are equal and no steps are left, so the gain applies at once.
void snap_ramps(GainRamp* ramps, float dB)
{
    const float g = db_to_gain(dB);
    for (int ch = 0; ch < 2; ++ch)
        ramps[ch] = GainRamp{g, g, 0.0f, 0};
}

// A one-pole step coefficient, capped at 1: above it the step overshoots
// its goal, and from 2 on it swings ever wider until it is no number.
float capped_step(float c) { return std::min(c, 1.0f); }

}  // namespace

CNFq::CNFq()
{
    // Built instances take kBuiltCompressor; placed ones take kPlacedCompressor in
    // nq_delegate_ctor.
    set_defaults(vlt::params::kBuiltCompressor);
    allocate_records();
    init();
}

// This constructor only nulls the record pointers, so free_records stays harmless before
// nq_delegate_ctor has allocated them.
CNFq::CNFq(PlacedInHostMemory) noexcept : in_ramp(nullptr), makeup_ramp(nullptr), xfade(nullptr) {}

CNFq::~CNFq() { free_records(); }

void CNFq::nq_delegate_ctor()
{
    set_defaults(vlt::params::kPlacedCompressor);
    allocate_records();
    init();
}

void CNFq::nq_delegate_dctor() { free_records(); }

void CNFq::set_defaults(const vlt::params::CompressorSettings& s)
{
    srate = static_cast<float>(s.rate);
    srate_i = s.rate;
    in_gain_db = s.in_gain_db;
    makeup_db = s.makeup_db;
    thr_db = s.threshold_db;
    ratio = s.ratio;
    attack_ms = s.attack_ms;
    release_ms = s.release_ms;
    max_gr = s.max_gr_db;
    comp_in_req = s.comp_in;
    // The state already matches the request, so the first nq_recalc starts no crossfade.
    comp_in = s.comp_in;
    env = shadow_env = gain = 0.0f;
    // Usable before the owner's first nq_srate.
    set_attack_release(attack_ms, release_ms);
}

void CNFq::allocate_records()
{
    in_ramp = new GainRamp[2]{};
    makeup_ramp = new GainRamp[2]{};
    xfade = new Crossfader[2]{};
}

void CNFq::free_records()
{
    delete[] in_ramp;
    delete[] makeup_ramp;
    delete[] xfade;
    // The pointers are nulled, so a second free (nq_delegate_dctor, then the destructor) deletes
    // nothing twice.
    in_ramp = makeup_ramp = nullptr;
    xfade = nullptr;
}

// Per-sample coefficient of a one-pole follower with time constant ms.
float CNFq::coefficient_for(float ms) const
{
    const float t = std::max(ms, 0.001f);
    // At 48000 Hz, 10 ms gives 1/480, about 0.00208; 0 ms is raised to 0.001 ms, which gives 20.8,
    // capped to 1.
    return capped_step(1.0f / (t / 1000.0f * static_cast<float>(srate_i.load())));
}

void CNFq::nq_srate(int fs)
{
    // A rate of zero or below keeps the old rate, but the coefficients are still rebuilt from it.
    if (fs > 0) {
        srate_i = fs;
        srate = static_cast<float>(fs);
    }
    set_attack_release(attack_ms, release_ms);
}

void CNFq::set_attack_release(float a_ms, float r_ms)
{
    attack_coef = coefficient_for(a_ms);
    release_coef = coefficient_for(r_ms);
}

void CNFq::nqs_attack(float ms)
{
    // The stored time is clamped, and coefficient_for clamps the raw value the same way.
    attack_ms = std::max(ms, 0.001f);
    attack_coef = coefficient_for(ms);
}

void CNFq::nqs_decay(float ms)
{
    release_ms = std::max(ms, 0.001f);
    release_coef = coefficient_for(ms);
}

// Within 5 % of its goal in about 20 ms; from 150 Hz down the whole fade
// takes one frame, as fast as a one-pole step goes without overshooting.
void CNFq::restart_crossfaders()
{
    // At 48000 Hz the coefficient is 3/960, about 0.0031 per sample.
    const float coef = capped_step(3.0f / (0.02f * srate));
    for (int ch = 0; ch < 2; ++ch) {
        xfade[ch].up = xfade[ch].down = coef;
        xfade[ch].target = comp_in ? 1.0f : 0.0f;
    }
}

void CNFq::init()
{
    env = shadow_env = gain = 0.0f;
    in_gain_smooth = in_gain_db;
    makeup_smooth = makeup_db;
    thr_smooth = thr_now = thr_db;
    ratio_smooth = ratio_now = ratio;
    thr_step = ratio_step = 0.0f;
    thr_count = ratio_count = 0;
    comp_in = comp_in_req;
    snap_ramps(in_ramp, in_gain_smooth);
    snap_ramps(makeup_ramp, makeup_smooth);
    restart_crossfaders();
    // The mix starts at its goal with nothing to fade, so an instance starts fully in or fully
    // out.
    for (int ch = 0; ch < 2; ++ch) {
        xfade[ch].mix = xfade[ch].target;
        xfade[ch].done = true;
    }
}

// Only the detector levels are cleared; gain keeps its last value.
void CNFq::nq_clear() { env = shadow_env = 0.0f; }

// Each call covers 10 % of the remaining distance and snaps once a step falls below 0.001. From 0
// toward 10 it gives 1, 1.9, 2.71 and so on. changed counts the snap too, so the last ramp still
// starts.
float CNFq::parameter_interp(float target, float current, int* changed)
{
    if (target == current)
        return target;
    ++*changed;
    const float step = (target - current) * 0.1f;
    if (std::fabs(step) < 0.001f)
        return target;
    return current + step;
}

void CNFq::nq_recalc(int n)
{
    // The request is read once, so the switch and the crossfade both use one value.
    const bool requested = comp_in_req;
    if (comp_in != requested) {
        comp_in = requested;
        if (comp_in)
            env = shadow_env;  // resume from the level the input really has
        else
            shadow_env = env;
        restart_crossfaders();
        xfade[0].done = xfade[1].done = false;  // mix keeps its value
    }

    // Threshold and ratio get linear steps that reach their smoothed values after n samples.
    const float fn = static_cast<float>(n);
    int changed = 0;
    makeup_smooth = parameter_interp(makeup_db, makeup_smooth, &changed);
    if (changed)
        start_ramps(makeup_ramp, makeup_smooth, n);

    changed = 0;
    in_gain_smooth = parameter_interp(in_gain_db, in_gain_smooth, &changed);
    if (changed)
        start_ramps(in_ramp, in_gain_smooth, n);

    changed = 0;
    thr_smooth = parameter_interp(thr_db, thr_smooth, &changed);
    if (changed) {
        thr_step = (thr_smooth - thr_now) / fn;
        thr_count = n;
    }

    changed = 0;
    ratio_smooth = parameter_interp(ratio, ratio_smooth, &changed);
    if (changed) {
        ratio_step = (ratio_smooth - ratio_now) / fn;
        ratio_count = n;
    }
}

float CNFq::gain_law_bender(float L, float T, float R, float maxGR)
{
    // Below -1000 dB, such as the level of a silent envelope, there is no reduction.
    if (L < -1000.0f)
        return 0.0f;
    // The result is the reduction in dB and is never positive. The ratio is floored at 1.01, so k
    // is at least about 0.0099. Each corner, at T and where the reduction reaches maxGR, gets a
    // knee 2 dB wide. With R 4 (k 0.75), T -20 and maxGR 12, a level of -10 gives -7.5 dB. At the
    // threshold itself q(0.5) = k/4, so the result is -0.1875 dB.
    const float k = 1.0f - 1.0f / std::max(R, 1.01f);
    const float hard = std::min(std::max((L - T) * k, 0.0f), maxGR);
    const float c1 = std::clamp((L - (T - 1.0f)) / 2.0f, 0.0f, 1.0f);
    const float c2 = std::clamp((L - (maxGR / k + T - 1.0f)) / 2.0f, 0.0f, 1.0f);
    auto q = [k](float t) {
        const float w = t <= 0.5f ? 2.0f * t : 2.0f - 2.0f * t;
        return (k / 2.0f) * w - k * (t - t * t);
    };
    return -(hard + q(c1) - q(c2));
}

void CNFq::nq_prc(float inL, float inR, float* outL, float* outR, float* gain_out)
{
    float xL = inL * read_out(in_ramp[0]);
    float xR = inR * read_out(in_ramp[1]);
    // One peak drives both channels, so their gain is linked.
    float p = std::max(std::fabs(xL), std::fabs(xR));

    const float a = attack_coef;
    const float r = release_coef;
    shadow_env = follow(shadow_env, p, a, r);

    // Once bypass has settled and the gain has recovered above 0.95, the input passes through
    // untouched. Until then the detector is fed silence.
    if (!comp_in && xfade[0].done && xfade[1].done) {
        if (gain > 0.95f) {
            *gain_out = 0.0f;
            *outL = inL;
            *outR = inR;
            return;
        }
        xL = xR = p = 0.0f;  // let the detector decay while the output stays dry
    }

    env = follow(env, p, a, r);
    // 20·log10(2)·log2(env) is the level in dB: an env of 0.5 gives about -6.02 dB.
    const float level = 20.0f * kLog10of2 * vlt::fastlog2(env);
    const float g_db = gain_law_bender(level, thr_now, ratio_now, max_gr);
    // The reduction in dB turns back into a linear gain, since exp(dB/20·ln 10) = 10^(dB/20).
    gain = vlt::fastexp(g_db / 20.0f * kLn10);
    *gain_out = gain;

    const float yL = soft_clip(xL * gain * read_out(makeup_ramp[0]));
    const float yR = soft_clip(xR * gain * read_out(makeup_ramp[1]));

    // Threshold and ratio step after this sample's gain has been computed, so each new value
    // applies from the next sample.
    advance(thr_now, thr_step, thr_count);
    advance(ratio_now, ratio_step, ratio_count);

    // In bypass, while the gain is still at 0.95 or below, the output stays dry and only the
    // detector runs.
    if (xfade[0].done && xfade[1].done && !comp_in) {
        *outL = inL;
        *outR = inR;
        return;
    }
    // A mix of 0 gives the dry input and 1 gives the processed signal, faded per channel.
    const float mL = crossfade_step(xfade[0]);
    *outL = (1.0f - mL) * inL + mL * yL;
    const float mR = crossfade_step(xfade[1]);
    *outR = (1.0f - mR) * inR + mR * yR;
}
