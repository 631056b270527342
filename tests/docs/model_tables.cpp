/*
 * Builds the README's parameter, factory-program and soft-clipper tables as rows of string cells,
 * from the parameter model, a VST2 plug-in made as a host makes it, and that plug-in's audio.
 * parameter_table takes a fixed list of quantities and fills each row through name, range, unit,
 * start and one id cell per format. program_table finds each named preset among the VST2 and VST3
 * programs by the ending of their names. clipper_table runs sines through a fresh plug-in for each
 * level and measures the output. markdown turns any Table into pipe rows with a "---" line under
 * the header.
 */
#include "model_tables.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CPlugFactory.h"
#include "aax_param_ids.h"
#include "au_params.h"
#include "plug_params.h"
#include "plug_program.h"
#include "start_values.h"
#include "vst2_param_ids.h"
#include "vst3_param_ids.h"

namespace docs {

namespace {

namespace params = vlt::params;
using params::Index;

// The cell text for anything a quantity lacks: an id, a unit or a start.
const std::string kNone = "—";

// A plain value as the README writes it: at most two decimals, no
// trailing zeros.
std::string number(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", x);
    std::string s = text;
    // Zeros are dropped only while a point remains, so "100.00" becomes "100" and not "1"; "2.50"
    // gives "2.5", and -0.001 prints "-0.00", which shrinks to "-0" and is returned as "0".
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.'))
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// What the host sees for host value v, as the VST2 build writes it.
std::string shown(Index q, float v)
{
    char text[64];
    params::display(q, v, text, sizeof text);
    // Trimming drops the padding display adds, so the effect switch's "In " reads "In".
    return trimmed(text);
}

// The unit is what the display text holds besides its number ("1.00:1",
// "X 1.00"); a switch has none.
std::string unit(Index q)
{
    // The switch's texts are words with no unit, so they are not searched for a number.
    if (q == params::kEffect)
        return "";
    const std::string s = shown(q, 0.0f);
    // The first run of digits is taken as the number and the rest as the unit: "1.00:1" leaves
    // ":1", "X 1.00" leaves "X" and "-14.20 dB" leaves "dB"; a text with no digits is kept whole.
    const std::size_t from = s.find_first_of("-0123456789");
    const std::size_t to = s.find_first_not_of("-0123456789.", from);
    return trimmed(s.substr(0, from) + (to == std::string::npos ? "" : s.substr(to)));
}

// The VST2 plug-in as a host makes it, without an editor.
intptr_t no_host(AEffect*, int32_t, int32_t, intptr_t, void*, float) { return 0; }

// When the factory returns null, every member falls back: empty names, NaN values, zero programs
// and no processing.
class Vst2Plugin {
public:
    Vst2Plugin() : effect_(create_plug_effect(no_host, nullptr)) {}
    ~Vst2Plugin()
    {
        // effClose goes to the effect once, here; copying is deleted so no second object can close
        // it again.
        if (effect_)
            effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    }
    Vst2Plugin(const Vst2Plugin&) = delete;
    Vst2Plugin& operator=(const Vst2Plugin&) = delete;

    std::string text(int32_t opcode, int32_t index) const
    {
        // Zeroed, so an empty string comes back when the opcode writes nothing or there is no
        // effect.
        char buffer[256] = {};
        if (effect_)
            effect_->dispatcher(effect_, opcode, index, 0, buffer, 0.0f);
        return buffer;
    }
    float value(int32_t index) const { return effect_ ? effect_->getParameter(effect_, index) : NAN; }
    int programs() const { return effect_ ? effect_->numPrograms : 0; }
    // Stereo in place, as a host calls it.
    void process(float* left, float* right, int32_t frames)
    {
        // The same channel array is passed as input and output, so the caller's buffers hold the
        // processed audio afterwards.
        float* channels[2] = {left, right};
        if (effect_)
            effect_->processReplacing(effect_, channels, channels, frames);
    }

private:
    AEffect* effect_;
};

const Vst2Plugin& vst2_plugin()
{
    // Made on first use and shared by name, start and program_table; being const, it offers only
    // the read members, so clipper_table makes its own instance to process audio.
    static const Vst2Plugin plugin;
    return plugin;
}

std::string range(Index q)
{
    if (params::is_knob(q)) {
        const params::Range& r = params::kKnobs[q].range;
        // A knob reads from its range's ends, so lo 0.1 and hi 10 give "0.1 to 10".
        std::string s = number(r.lo) + " to " + number(r.hi);
        return r.taper == params::Taper::kSquared ? s + ", squared taper" : s;
    }
    switch (q) {
    case params::kEffect: return shown(q, 0.0f) + ", " + shown(q, 1.0f);
    case params::kUiSize: return number(params::kUiSizeRange.lo) + " to " + number(params::kUiSizeRange.hi);
    case params::kMeter: return "0 to " + number(params::kMeterFullScaleDb) + ", read-only";
    case params::kProgram: return "0 to " + std::to_string(params::vst3::kProgramSteps);
    // Whatever the switch list leaves: here the host bypass and the power switch.
    default: return "Off, On";
    }
}

std::string value_text(Index q, float v)
{
    // Knobs show plain values and the UI size its scale; other quantities show their display text.
    if (params::is_knob(q))
        return number(params::knob_plain(q, v));
    if (q == params::kUiSize)
        return number(params::ui_scale(v));
    return shown(q, v);
}

// Each format's start, grouped where they agree: "In (VST2), Out (VST3, AAX)".
std::string start(Index q)
{
    std::vector<std::pair<std::string, std::string>> starts;  // text, formats
    // Equal start texts share one entry and its formats are appended, keeping the order in which
    // texts first appear.
    auto add = [&starts](const std::string& text, const char* format) {
        for (auto& s : starts)
            if (s.first == text) {
                s.second += std::string(", ") + format;
                return;
            }
        starts.emplace_back(text, format);
    };
    if (q == params::kHostBypass) {
        add(params::switched_on(params::kVst3StartHostBypass) ? "On" : "Off", "VST3");
    } else if (q <= params::kUiSize) {
        add(value_text(q, vst2_plugin().value(params::vst2::index_of(q))), "VST2");
        // Quantities outside the program have no VST3 or AAX start, so only the VST2 one is
        // listed.
        if (params::in_program(q)) {
            add(value_text(q, params::kVst3StartValues[q]), "VST3");
            add(value_text(q, params::kAaxDefaults[q]), "AAX");
        }
    }
    if (starts.empty())
        return kNone;
    // When every format agrees, the bare text is shown without format names.
    if (starts.size() == 1)
        return starts.front().first;
    std::string s;
    for (const auto& [text, formats] : starts)
        s += (s.empty() ? "" : ", ") + text + " (" + formats + ")";
    return s;
}

// A negative id is taken to mean the format has no such parameter.
std::string id_cell(int id) { return id < 0 ? kNone : std::to_string(id); }

std::string vst2_cell(Index q)
{
    const int index = params::vst2::index_of(q);
    // An index at or beyond kHostVisible is not shown to hosts and so has no cell.
    return index < params::vst2::kHostVisible ? id_cell(index) : kNone;  // the meter goes to the editor only
}

std::string vst3_cell(Index q)
{
    params::Index found;
    const uint32_t id = params::vst3::id_of(q);
    // The id counts only if it maps back to the same quantity; any other round trip leaves the
    // cell empty.
    return params::vst3::quantity_of(id, &found) && found == q ? std::to_string(id) : kNone;
}

std::string aax_cell(Index q)
{
    const char* id = params::aax::id_of(q);
    // Backticks make Markdown show the identifier as code.
    return id ? "`" + std::string(id) + "`" : kNone;
}

std::string name(Index q)
{
    // Host parameters take their names from the plug-in's own effGetParamName text, so the table
    // shows what a host lists.
    if (q < params::kHostParams)
        return vst2_plugin().text(effGetParamName, params::vst2::index_of(q));
    switch (q) {
    case params::kMeter: return "Meter";
    case params::kProgram: return "Preset";
    case params::kHostBypass: return "Host Bypass";
    default: return "Power";
    }
}

// The index of the program whose name ends with the preset's.
int program_named(const std::vector<std::string>& names, const std::string& preset)
{
    // Matches by suffix and the first match wins; -1, when none matches, becomes kNone through
    // id_cell.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].size() >= preset.size() &&
            names[i].compare(names[i].size() - preset.size(), preset.size(), preset) == 0)
            return static_cast<int>(i);
    return -1;
}

// The component of x at f Hz, as an amplitude (a whole number of cycles
// of f fits into x).
double amplitude_at(const std::vector<float>& x, double f, double rate)
{
    // One bin of a discrete Fourier transform at f; 2/N turns its magnitude into a sine amplitude,
    // exact when whole cycles fit, because no energy leaks from other bins.
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < x.size(); ++n)
        sum += static_cast<double>(x[n]) * std::polar(1.0, -2.0 * M_PI * f * static_cast<double>(n) / rate);
    return 2.0 * std::abs(sum) / static_cast<double>(x.size());
}

double peak_of(const std::vector<float>& x)
{
    double p = 0.0;
    for (float v : x)
        p = std::max(p, std::fabs(static_cast<double>(v)));
    return p;
}

std::string decibels(double ratio, const char* unit, int decimals)
{
    char text[64];
    // A zero ratio takes log10 to minus infinity, which snprintf prints as "-inf".
    std::snprintf(text, sizeof text, "%.*f %s", decimals, 20.0 * std::log10(ratio), unit);
    return text;
}

}  // namespace

std::string trimmed(const std::string& s)
{
    // Only spaces are trimmed, not tabs; a string of nothing but spaces becomes empty.
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

Table parameter_table()
{
    Table t;
    // These texts must equal the README's header cells, since the check finds each table by its
    // header.
    t.header = {"parameter",  "range",   "unit",           "default",
                "VST2 index", "VST3 id", "AAX identifier", "Audio Unit id"};
    // The README's rows are compared in this order, one row per quantity.
    const Index rows[] = {params::kInGain, params::kThreshold, params::kAttack,     params::kRelease,
                          params::kRatio,  params::kMakeup,    params::kEffect,     params::kUiSize,
                          params::kMeter,  params::kProgram,   params::kHostBypass, params::kPower};
    for (Index q : rows) {
        // Units come from display text only for host parameters; the meter is given "dB" by hand.
        const std::string u = q < params::kHostParams ? unit(q) : q == params::kMeter ? "dB" : "";
        t.rows.push_back({name(q), range(q), u.empty() ? kNone : u, start(q), vst2_cell(q), vst3_cell(q),
                          aax_cell(q), id_cell(params::au::id_of(q))});
    }
    return t;
}

Table program_table()
{
    Table t;
    t.header = {"preset", "VST2 program", "VST3 program"};
    // One column for each program value, headed by that parameter's name.
    for (int k = 0; k < params::kProgramValues; ++k)
        t.header.push_back(params::name(k));

    std::vector<std::string> vst2_names;
    for (int i = 0; i < vst2_plugin().programs(); ++i)
        vst2_names.push_back(vst2_plugin().text(effGetProgramNameIndexed, i));
    Steinberg::Vst::CPlugProgram vst3_programs[Steinberg::Vst::vlt650::kProgramCount];
    // The VST3 factory programs are filled into a local array and only their names are kept.
    Steinberg::Vst::vlt650::buildFactoryPrograms(vst3_programs);
    std::vector<std::string> vst3_names;
    for (const auto& p : vst3_programs)
        vst3_names.push_back(p.name);

    for (const params::FactoryPreset& preset : params::kNamedPresetTable) {
        std::vector<std::string> row = {preset.name, id_cell(program_named(vst2_names, preset.name)),
                                        id_cell(program_named(vst3_names, preset.name))};
        for (int k = 0; k < params::kProgramValues; ++k)
            row.push_back(shown(static_cast<Index>(k), preset.value[k]));
        t.rows.push_back(row);
    }
    return t;
}

Table clipper_table()
{
    constexpr double kRate = 44100.0, kTone = 1000.0;
    // 22050 frames at 44.1 kHz are half a second: 500 cycles of 1 kHz and 1500 of 3 kHz, so
    // amplitude_at's whole-cycle rule holds for both.
    constexpr int kSettle = 44100, kMeasured = 22050;  // 1 s, then 500 whole cycles
    constexpr int kBlock = 512;
    Table t;
    t.header = {"1 kHz sine in", "peak", "1 kHz", "3 kHz"};
    for (const double level : {-18.0, -12.0, -6.0}) {
        // A fresh instance for each level, so no state carries over from the louder run.
        Vst2Plugin plugin;  // its defaults: 1:1, effect in, at 44.1 kHz
        // Level to amplitude: -6 dBFS gives about 0.501.
        const double a = std::pow(10.0, level / 20.0);
        std::vector<float> in(kSettle + kMeasured), left, right;
        for (std::size_t n = 0; n < in.size(); ++n)
            in[n] = static_cast<float>(a * std::sin(2.0 * M_PI * kTone * static_cast<double>(n) / kRate));
        left = right = in;
        // 66150 frames go in 129 full blocks and a last one of 102.
        for (int at = 0; at < static_cast<int>(in.size()); at += kBlock)
            plugin.process(&left[at], &right[at], std::min(kBlock, static_cast<int>(in.size()) - at));
        // Both signals skip the settling second, so input and output cover the same window.
        const std::vector<float> x(in.begin() + kSettle, in.end()), y(left.begin() + kSettle, left.end());
        const double fundamental = amplitude_at(y, kTone, kRate), third = amplitude_at(y, 3.0 * kTone, kRate);
        char share[32];
        std::snprintf(share, sizeof share, " (%.2f %%)", 100.0 * third / fundamental);
        // Input level, then peak and fundamental as output over input in dB, then the third
        // harmonic's level against full scale and its share of the fundamental.
        t.rows.push_back({decibels(a, "dBFS", 0), decibels(peak_of(y) / peak_of(x), "dB", 2),
                          decibels(fundamental / amplitude_at(x, kTone, kRate), "dB", 2),
                          decibels(third, "dBFS", 1) + share});
    }
    return t;
}

std::string markdown(const Table& t)
{
    auto line = [](const std::vector<std::string>& cells) {
        std::string s = "|";
        for (const std::string& c : cells)
            s += " " + c + " |";
        return s + "\n";
    };
    std::string s = line(t.header);
    // The separator line has one "---" per header cell.
    s += line(std::vector<std::string>(t.header.size(), "---"));
    for (const auto& row : t.rows)
        s += line(row);
    return s;
}

}  // namespace docs
