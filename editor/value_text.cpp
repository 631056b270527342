/*
 * Turns knob values, the effect switch state and the build's version into the banner's text,
 * written into buffers the caller supplies. A knob's printf-style format comes either from its
 * parameter row or, for the knobs in kBuildWordings, from a field of the EditorBuild. A
 * static_assert checks at compile time that every knob row has exactly one of these two sources.
 */
#include "value_text.h"

#include <algorithm>
#include <cstdio>

#include "editor_layout.h"
#include "knob_model.h"
#include "number_text.h"
#include "plug_params.h"

namespace vlt::editor {

const char kBlankBannerText[] = "                ";

// A build without its own blank text gets kBlankBannerText.
const char* blank_line(const EditorBuild& b) { return b.blank_text ? b.blank_text : kBlankBannerText; }

namespace {

void format_number(char* text, std::size_t size, const char* format, float number)
{
    // Caps the written length at kValueTextMax, however large the caller's buffer is.
    params::print_number(text, std::min(size, kValueTextMax), format, static_cast<double>(number));
}

// The build's formats come from a fixed table, never from input.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void format_text(char* text, std::size_t size, const char* format, const char* arg)
{
    std::snprintf(text, size, format, arg);
}
#pragma GCC diagnostic pop

// The knobs each build words its own way; every other knob's banner text
// is its row's.
struct BuildWording {
    params::Index knob;
    const char* EditorBuild::*format;
};
// Each entry holds a pointer to a member, so banner_format reads that field from whichever build
// is passed in.
constexpr BuildWording kBuildWordings[] = {
    {params::kThreshold, &EditorBuild::threshold_format},
    {params::kMakeup, &EditorBuild::makeup_format},
};

constexpr bool worded_by_build(params::Index q)
{
    for (const BuildWording& w : kBuildWordings)
        if (w.knob == q)
            return true;
    return false;
}

// True only when each knob row has exactly one format source: either a row format and no build
// wording, or a build wording and a null row format.
constexpr bool every_knob_worded()
{
    for (const params::KnobRow& r : params::kKnobs)
        if ((r.banner_format != nullptr) == worded_by_build(r.quantity))
            return false;
    return true;
}
static_assert(every_knob_worded(), "each knob's banner text comes from its row or from the build");

const char* banner_format(const EditorBuild& b, params::Index q)
{
    for (const BuildWording& w : kBuildWordings)
        if (w.knob == q)
            return b.*w.format;
    return params::knob_row(q).banner_format;
}

}  // namespace

void knob_value_text(const EditorBuild& b, int knob, float k, char* text, std::size_t size)
{
    if (!text || size == 0)
        return;
    text[0] = '\0';
    const params::Index q = params::knob_index(knob);
    // A knob number with no parameter leaves the empty string.
    if (q == params::kIndexCount)
        return;
    // A knob that shows its detent's frame reads as the detent's value.
    const WidgetPlace& p = place(knob_widget(knob));
    // With a non-zero detent, a k that on_detent judges to show the detent's frame is printed as
    // the detent itself. With a detent of 50, for example, such a k prints as 50, so the text
    // matches the drawn frame.
    const float shown = p.detent != 0.0f && on_detent(k, p.detent, p.frames) ? p.detent : k;
    // k runs over 0..kKnobMax; dividing gives a unit fraction, which clamp_unit keeps in range.
    const float v = params::clamp_unit(shown / kKnobMax);
    format_number(text, size, banner_format(b, q),
                  params::knob_plain<params::EditorTextPrecision>(q, v) / params::knob_row(q).shown_divisor);
}

const char* switch_text(const EditorBuild& b, float switch_value)
{
    // Only values above half the knob range read as in; exactly half reads as out.
    return switch_value / kKnobMax > 0.5f ? b.effect_in_text : b.effect_out_text;
}

void version_text(const EditorBuild& b, char* text, std::size_t size)
{
    // The version goes through a fixed "%s" format, so any percent sign in it prints as itself.
    if (text && size > 0)
        format_text(text, size, "%s", b.version_text);
}

}  // namespace vlt::editor
