/*
 * Builds the effect's parameter set and the packets that carry each parameter to the algorithm.
 * EffectInit creates the master bypass and the In switch as two-step discrete parameters, then one
 * continuous parameter per knob in knob order, all owned by the parameter manager. It then
 * registers one single-value packet per parameter, aimed at the context field of that parameter's
 * port. ResetFieldData builds the compressor's constant part in the host's private block, and the
 * algorithm's init function builds the rest.
 */
#include "VLT650_Parameters.h"

#include <new>
#include <utility>

#include "AAX_CParameter.h"
#include "CNFq.h"
#include "VLT650_DisplayDelegates.h"
#include "VLT650_Layout.h"
#include "aax_param_ids.h"
#include "start_values.h"

namespace {

namespace params = vlt::params;

// Knob Knob's parameter, its display the knob's own delegate.
template <params::Index Knob>
AAX_IParameter* knob_parameter()
{
    // Each knob uses a linear taper between kHostMin and kHostMax and starts at its kAaxDefaults
    // entry.
    auto* p = new AAX_CParameter<float>(
        params::aax::id_of(Knob), AAX_CString(params::knob_row(Knob).aax.name), params::kAaxDefaults[Knob],
        AAX_CLinearTaperDelegate<float, 0>(params::kHostMin, params::kHostMax), VLT650_KnobDisplay<Knob>(),
        true);
    p->SetType(AAX_eParameterType_Continuous);
    return p;
}

// The fold expression adds the knobs in index order 0 .. kKnobCount - 1, after bypass and In. With
// those two at indices 0 and 1, knob 0 gets parameter index 2.
template <std::size_t... K>
void add_knobs(AAX_CParameterManager& manager, std::index_sequence<K...>)
{
    (manager.AddParameter(knob_parameter<static_cast<params::Index>(K)>()), ...);
}

}  // namespace

IACFUnknown* VLT650_Parameters::Create()
{
    // The cast goes through AAX_IACFEffectParameters_V2, so the conversion to IACFUnknown picks a
    // single base.
    return static_cast<AAX_IACFEffectParameters_V2*>(new VLT650_Parameters());
}

AAX_Result VLT650_Parameters::EffectInit()
{
    auto* bypass = new AAX_CParameter<bool>(cDefaultMasterBypassID, AAX_CString("Master Bypass"),
                                            params::kAaxMasterBypassDefault, AAX_CBinaryTaperDelegate<bool>(),
                                            AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
    auto* in = new AAX_CParameter<float>(
        params::aax::id_of(params::kEffect), AAX_CString("In"), params::kAaxDefaults[params::kEffect],
        AAX_CBinaryTaperDelegate<float>(), AAX_CBinaryDisplayDelegate<float>("Off", "On"), true);
    // Both switches share a step count and a type, so one loop sets them; bypass is added first,
    // then In.
    for (AAX_IParameter* p : {static_cast<AAX_IParameter*>(bypass), static_cast<AAX_IParameter*>(in)}) {
        p->SetNumberOfSteps(2);
        p->SetType(AAX_eParameterType_Discrete);
        mParameterManager.AddParameter(p);
    }
    add_knobs(mParameterManager, std::make_index_sequence<params::kKnobCount>{});
    // One packet per parameter, each to its port: the bypass, the knobs, "In".
    const auto post = [this](AAX_CParamID id, int32_t port) {
        // The dispatcher serves both as the registry and as the object whose
        // GenerateSingleValuePacket builds the packet.
        mPacketDispatcher.RegisterPacket(id, port, &mPacketDispatcher,
                                         &AAX_CPacketDispatcher::GenerateSingleValuePacket);
    };
    post(cDefaultMasterBypassID, eField_Bypass);
    for (int k = 0; k < params::kKnobCount; ++k)
        post(params::aax::id_of(params::knob_index(k)), knob_field(k));
    post(params::aax::id_of(params::kEffect), eField_In);
    return AAX_SUCCESS;
}

AAX_Result VLT650_Parameters::ResetFieldData(int32_t field, void* data, uint32_t size) const
{
    // Every field other than the private compressor block gets the base class's reset.
    if (field != eField_Private)
        return AAX_CEffectParameters::ResetFieldData(field, data, size);
    // A null block or a size mismatch is refused rather than constructing a CNFq in memory of the
    // wrong size.
    if (!data || size != sizeof(CNFq))
        return AAX_ERROR_PRIVATE_DATA_SIZE;
    // Only the constant part: the algorithm's initialisation builds the rest.
    new (data) CNFq(CNFq::PlacedInHostMemory{});
    return AAX_SUCCESS;
}
