/*
 * Routes a knob value to the compressor's matching setter through a table of member-function
 * pointers, after converting the value with dsp_value for the build's precision. A compile-time
 * check ties the table's order to the model's knob order, so the table can be indexed directly by
 * knob. Explicit instantiations are given for SinglePrecision and Vst3Precision.
 */
#include "apply_control.h"

#include <iterator>

#include "CNFq.h"

namespace vlt::params {

namespace {

// The compressor's setter of each knob, in the model's order.
struct KnobSetter {
    Index knob;
    void (CNFq::*set)(float);
};
constexpr KnobSetter kSetters[] = {
    {kInGain, &CNFq::nqs_input_gain}, {kThreshold, &CNFq::nqs_threshold}, {kAttack, &CNFq::nqs_attack},
    {kRelease, &CNFq::nqs_decay},     {kRatio, &CNFq::nqs_ratio},         {kMakeup, &CNFq::nqs_makeup},
};

// The build fails if the table's size is wrong or any row is out of order, for example if the
// attack and release rows were swapped.
constexpr bool one_setter_per_knob()
{
    if (std::size(kSetters) != kKnobCount)
        return false;
    for (int k = 0; k < kKnobCount; ++k)
        if (kSetters[k].knob != knob_index(k))
            return false;
    return true;
}
static_assert(one_setter_per_knob(), "every knob of the model reaches the compressor");

}  // namespace

template <class Precision>
void apply(CNFq& dsp, int index, float v)
{
    const Index q = knob_index(index);
    // knob_index gives kIndexCount for an index that names no knob, and such calls do nothing.
    if (q == kIndexCount)
        return;
    (dsp.*kSetters[q].set)(dsp_value<Precision>(q, v));
}

template void apply<SinglePrecision>(CNFq&, int, float);
template void apply<Vst3Precision>(CNFq&, int, float);

}  // namespace vlt::params
