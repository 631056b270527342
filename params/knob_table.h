#pragma once
// The front panel's knobs, one row each in the panel's order: everything a
// format, the editor or the panel artwork says about a knob. Every list of
// the knobs in the tree is made from these rows (or, where a format's own
// declaration is written out, checked against them), so a knob is added or
// changed here. Header only: the artwork generator reads it too.
#include <iterator>

#include "param_index.h"

namespace vlt::params {

enum class Taper {
    kLinear,
    kSquared,  // v x v: the Ratio knob spends its travel on the low ratios
};

// The plain value (dB, ms, ratio) at host value v is (hi - lo) x taper(v) + lo.
struct Range {
    double lo;  // the plain value at v = 0
    double hi;  // at v = 1
    Taper taper;
};

// What a host shows of a knob: VST2 and VST3 name it and print its plain
// value; AAX names it and appends a unit to the number (two decimals).
struct HostTexts {
    const char* name;
    const char* format;
};
struct AaxTexts {
    const char* name;
    const char* unit;
};

// Where the knob sits on the panel image, the caption printed over it, and
// the knob value (0..99) it snaps to and a double click resets it to (0:
// the knob has no detent and resets to 0).
struct PanelSpot {
    const char* label;
    int x, y;  // its centre
    float detent;
};

struct KnobRow {
    Index quantity;
    Range range;
    float start_value;  // the host value of a new program
    HostTexts host;
    AaxTexts aax;
    // The editor's banner text of the plain value; null: each build words
    // it (EditorBuild).
    const char* banner_format;
    // The banner and the AAX display show the plain value divided by this
    // (the release in seconds).
    float shown_divisor;
    PanelSpot panel;
};

inline constexpr KnobRow kKnobs[] = {
    {.quantity = kInGain,
     .range = {-6.0, 12.0, Taper::kLinear},
     .start_value = 1.0f / 3.0f,
     .host = {"In Gain", "%.2f dB"},
     .aax = {"In Gain", " dB"},
     .banner_format = "In Gain %.1f dB",
     .shown_divisor = 1.0f,
     .panel = {"In Gain", 101, 109, 33.0f}},
    {.quantity = kThreshold,
     .range = {0.0, -20.0, Taper::kLinear},
     .start_value = 0.0f,
     .host = {"Thresh", "%.2f dB"},
     .aax = {"Threshold", " dB"},
     .banner_format = nullptr,
     .shown_divisor = 1.0f,
     .panel = {"Threshold", 48, 155, 0.0f}},
    {.quantity = kAttack,
     .range = {0.1, 10.0, Taper::kLinear},
     .start_value = 0.0f,
     .host = {"Attack", "%.2f ms"},
     .aax = {"Attack", " ms"},
     .banner_format = "Attack %.1f ms",
     .shown_divisor = 1.0f,
     .panel = {"Attack", 48, 215, 0.0f}},
    {.quantity = kRelease,
     .range = {100.0, 1000.0, Taper::kLinear},
     .start_value = 0.0f,
     .host = {"Release", "%.2f ms"},
     .aax = {"Release", " s"},
     .banner_format = "Release %.2f sec",
     .shown_divisor = 1000.0f,
     .panel = {"Release", 48, 275, 0.0f}},
    {.quantity = kRatio,
     .range = {1.0, 20.0, Taper::kSquared},
     .start_value = 0.0f,
     .host = {"Ratio", "%.2f:1"},
     .aax = {"Ratio", ":1"},
     .banner_format = "Ratio %.1f : 1",
     .shown_divisor = 1.0f,
     .panel = {"Ratio", 48, 335, 0.0f}},
    {.quantity = kMakeup,
     .range = {0.0, 20.0, Taper::kLinear},
     .start_value = 0.0f,
     .host = {"Makeup", "%.2f dB"},
     .aax = {"Out Trim", " dB"},
     .banner_format = nullptr,
     .shown_divisor = 1.0f,
     .panel = {"Makeup", 101, 381, 0.0f}},
};

// Row k is knob k, the model's quantity k.
constexpr bool rows_in_model_order()
{
    for (int k = 0; k < kKnobCount; ++k)
        if (kKnobs[k].quantity != knob_index(k))
            return false;
    return true;
}
static_assert(std::size(kKnobs) == kKnobCount, "one row for each knob of the model");
static_assert(rows_in_model_order(), "the rows follow the model's knobs");

constexpr const KnobRow& knob_row(Index q) { return kKnobs[q]; }

}  // namespace vlt::params
