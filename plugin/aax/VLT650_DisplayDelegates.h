/*
 * A display delegate template turns a knob's normalized host value into the text the host shows.
 * It gets the knob's plain value, divides it by the row's shown_divisor, formats it with Precision
 * decimals, passes the text through drop_minus_of_zero, and then appends the row's unit. The
 * aliases below fix the value type to float and the decimals to two, with one alias for each knob.
 */
#pragma once
// Display texts of the knobs: one number with the given decimals, then the
// unit, as the knob's row says (knob_table.h). Text entry is not supported.
#include <string>

#include "AAX_Delegates.h"
#include "number_text.h"
#include "plug_params.h"

template <class T, int32_t Precision, int32_t Spacer, vlt::params::Index Knob>
class VLT650_KnobDisplayDelegate final : public AAX_IDisplayDelegate<T> {
public:
    // Instantiating the template with an index that is not a knob, such as kEffect, fails to
    // compile.
    static_assert(vlt::params::is_knob(Knob));

    VLT650_KnobDisplayDelegate* Clone() const override { return new VLT650_KnobDisplayDelegate(*this); }
    bool ValueToString(T n, AAX_CString* text) const override
    {
        // A null text pointer writes nothing, yet the call still reports success.
        if (text) {
            const vlt::params::KnobRow& row = vlt::params::knob_row(Knob);
            AAX_CString number;
            number.AppendNumber(
                vlt::params::knob_plain<vlt::params::AaxPrecision>(Knob, n) / row.shown_divisor, Precision);
            // The number is formatted on its own so that its text can go through
            // drop_minus_of_zero before the unit is added.
            std::string shown = number.StdString();
            vlt::params::drop_minus_of_zero(shown);
            text->Set(shown.c_str());
            text->Append(row.aax.unit);
        }
        return true;
    }
    // The maximum-characters argument is ignored, and the full text is always produced.
    bool ValueToString(T n, int32_t, AAX_CString* text) const override { return ValueToString(n, text); }
    bool StringToValue(const AAX_CString&, T* n) const override
    {
        // Parsing always fails. n is set to 0 so a caller never reads an unset value.
        if (n)
            *n = 0;
        return false;
    }
};

// Knob Knob's display, in float with two decimals.
template <vlt::params::Index Knob>
using VLT650_KnobDisplay = VLT650_KnobDisplayDelegate<float, 2, 0, Knob>;

using VLT650_InGainDisplayDelegate = VLT650_KnobDisplay<vlt::params::kInGain>;
using VLT650_ThreshDisplayDelegate = VLT650_KnobDisplay<vlt::params::kThreshold>;
using VLT650_AttackDisplayDelegate = VLT650_KnobDisplay<vlt::params::kAttack>;
using VLT650_ReleaseDisplayDelegate = VLT650_KnobDisplay<vlt::params::kRelease>;
using VLT650_RatioDisplayDelegate = VLT650_KnobDisplay<vlt::params::kRatio>;
using VLT650_MakeupDisplayDelegate = VLT650_KnobDisplay<vlt::params::kMakeup>;
