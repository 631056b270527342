/*
 * Implements the host-facing effect-parameter slots on top of a parameter manager, a packet
 * dispatcher and a chunk parser. Initialize builds the host wrappers, hands the automation wrapper
 * to the manager, runs the subclass's EffectInit and keeps the master bypass out of saved state;
 * Uninitialize and the destructor take all of it back out. Host reads look a parameter up by ID
 * and report through out-pointers, and host value answers mark the parameter's packet dirty for
 * GenerateCoefficients to send. The chunk slots serialize every unfiltered parameter into one
 * controls chunk, and slots that may reach the host are bracketed by HostCall so nothing a call
 * still uses is freed under it.
 */
#include "AAX_CEffectParameters.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "host_value.h"

// Fixed IDs looked up in the parameter manager: a parameter registered under the first is reported
// as the master bypass, and one under the second follows the host's preview state.
const char* const cDefaultMasterBypassID = "MasterBypassID";
const char* const cPreviewID = "PreviewID";

// Both effect-parameter interface versions are answered with the V2 pointer, and a reference is
// taken for the caller as the COM-style contract requires; any other IID, or a null out, goes to
// the base lookup.
ACFRESULT AAX_IEffectParameters::InternalQueryInterface(const acfIID& iid, void** out)
{
    if (out && (iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2)) {
        *out = static_cast<AAX_IACFEffectParameters_V2*>(this);
        AddRef();
        return 0;
    }
    return CACFUnknown::InternalQueryInterface(iid, out);
}

// One batch of what drop_parameters_and_wrappers took out, so it can be freed at once or parked in
// m_dropped until the host calls in flight finish.
struct AAX_CEffectParameters::Dropped {
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
    std::unique_ptr<AAX_IController> controller;
    std::unique_ptr<AAX_IAutomationDelegate> automation;
    std::unique_ptr<AAX_ITransport> transport;
};

// Scope guard for a host call: it counts the nesting depth in m_hostCalls and, if the object is
// reference counted, holds a reference so that a Release from the host inside the call cannot free
// the object before the call returns.
class AAX_CEffectParameters::HostCall {
public:
    // m_held is captured once, so the destructor gives back exactly the reference the constructor
    // took, even if the reference state changes in between.
    explicit HostCall(AAX_CEffectParameters& effect) : m_effect(effect), m_held(effect.IsReferenced())
    {
        if (m_held)
            m_effect.AddRef();
        ++m_effect.m_hostCalls;
    }
    // The release may free the object: the last thing done.
    ~HostCall()
    {
        // Only the outermost call frees the parked batches, so a nested call's drop cannot free
        // parameters that an outer call is still using.
        if (--m_effect.m_hostCalls == 0)
            m_effect.m_dropped.clear();
        if (m_held)
            m_effect.Release();
    }
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

private:
    AAX_CEffectParameters& m_effect;
    const bool m_held;
};

AAX_CEffectParameters::AAX_CEffectParameters() = default;

// A host that never called Uninitialize still gets its wrappers back.
AAX_CEffectParameters::~AAX_CEffectParameters() { drop_parameters_and_wrappers(); }

// The three wrapper pointers end up null and the parameters are taken out of the manager, so a
// second call finds nothing left to take.
void AAX_CEffectParameters::drop_parameters_and_wrappers()
{
    // The parameters first: they unregister through the automation wrapper.
    auto dropped = std::make_unique<Dropped>();
    dropped->parameters = mParameterManager.TakeAllParameters();
    // The dispatcher and the manager are pointed at null before the wrappers leave, so neither
    // keeps a pointer to a wrapper that is freed below.
    mPacketDispatcher.Initialize(nullptr, this);
    mParameterManager.Initialize(nullptr);
    dropped->controller.reset(std::exchange(m_controller, nullptr));
    dropped->automation.reset(std::exchange(m_automation, nullptr));
    dropped->transport.reset(std::exchange(m_transport, nullptr));
    // Outside any host call, the batch is destroyed when dropped leaves scope at the end of this
    // function; inside one, it waits for the outermost HostCall to end.
    if (m_hostCalls > 0)
        m_dropped.push_back(std::move(dropped));
}

AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* host)
{
    return aax_guarded([&] {
        // A second initialisation starts from scratch instead of leaking the first.
        drop_parameters_and_wrappers();
        mPacketDispatcher.RemoveAll();
        mFilteredParameters.clear();

        // These are raw pointers owned by this object until drop_parameters_and_wrappers hands
        // them to a Dropped batch.
        m_controller = new AAX_VController(host);
        auto* automation = new AAX_VAutomationDelegate(host);
        m_automation = automation;
        m_transport = new AAX_VTransport(host);
        // Without the host's automation a set would vanish while reporting
        // success: such parameters get no delegate and apply sets directly.
        mParameterManager.Initialize(automation->IsConnected() ? automation : nullptr);
        mPacketDispatcher.Initialize(m_controller, this);

        // A failing EffectInit returns its code with the wrappers and any parameters added so far
        // left in place; the next Initialize or Uninitialize drops them.
        if (const AAX_Result r = EffectInit(); r != AAX_SUCCESS)
            return r;
        // Filtering runs after EffectInit because the bypass lookup needs the parameters that
        // EffectInit adds.
        AAX_CString bypass;
        GetMasterBypassParameter(&bypass);
        FilterParameterIDOnSave(bypass.CString());
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
    return aax_guarded([&] {
        drop_parameters_and_wrappers();
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::NotificationReceived(uint32_t type, const void* data, uint32_t size)
{
    // This is a host call because setting the preview parameter can go through its automation
    // delegate to the host.
    const HostCall call(*this);
    return aax_guarded([&] {
        // Only the preview-state event is acted on. Its payload must hold at least an int32, which
        // is copied out with memcpy because data need not be aligned. Any nonzero state switches
        // the preview parameter on, and an effect without that parameter ignores the event.
        if (type == AAX_eNotificationEvent_ASPreviewState && data && size >= sizeof(int32_t)) {
            int32_t state = 0;
            std::memcpy(&state, data, sizeof state);
            if (AAX_IParameter* p = mParameterManager.GetParameterByID(cPreviewID))
                p->SetValueWithBool(state != 0);
        }
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count) const
{
    if (!count)
        return AAX_ERROR_NULL_OBJECT;
    *count = mParameterManager.NumParameters();
    return AAX_SUCCESS;
}

// The fixed bypass ID is reported only when such a parameter is registered, otherwise an empty
// string; a null out gets the string-conversion error rather than the null-object one.
AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_IString* id) const
{
    if (!id)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    return aax_guarded([&] {
        id->Set(mParameterManager.GetParameterByID(cDefaultMasterBypassID) ? cDefaultMasterBypassID : "");
        return AAX_SUCCESS;
    });
}

// The common shape of the per-parameter slots: find it, check the output, act.
#define AAX_WITH_PARAMETER(out, body)                     \
    aax_guarded([&]() -> AAX_Result {                     \
        auto* p = mParameterManager.GetParameterByID(id); \
        if (!p)                                           \
            return AAX_ERROR_INVALID_PARAMETER_ID;        \
        if (!(out))                                       \
            return AAX_ERROR_NULL_OBJECT;                 \
        body;                                             \
        return AAX_SUCCESS;                               \
    })

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* out) const
{
    if (out)
        *out = 0;
    // The macro checks the ID before the out-pointer, so an unknown ID with a null out reports the
    // invalid ID; out is zeroed first so any failure leaves it false.
    return AAX_WITH_PARAMETER(out, *out = p->Automatable() ? 1 : 0);
}

// The count is a uint32 cast to int32, so a count of 2^31 or more turns negative and is reported
// as negative steps. The checks run in the order ID, sign, then out-pointer.
AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const
{
    return aax_guarded([&]() -> AAX_Result {
        const AAX_IParameter* p = mParameterManager.GetParameterByID(id);
        if (!p)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        const int32_t n = int32_t(p->GetNumberOfSteps());
        if (n < 0)
            return AAX_ERROR_NEGATIVE_STEPS;
        if (!steps)
            return AAX_ERROR_NULL_OBJECT;
        *steps = n;
        return AAX_SUCCESS;
    });
}

// An unknown ID is not an error here: the name comes back empty, with success.
AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, AAX_IString* name) const
{
    if (!name)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    return aax_guarded([&] {
        const AAX_IParameter* p = mParameterManager.GetParameterByID(id);
        name->Set(p ? p->Name().CString() : "");
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name,
                                                           int32_t length) const
{
    if (!name)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    return aax_guarded([&] {
        const AAX_IParameter* p = mParameterManager.GetParameterByID(id);
        if (!p) {
            name->Set("");
            return AAX_SUCCESS;
        }
        // ShortenedName gives the full name when it fits, otherwise the closest registered short
        // name.
        const AAX_CString& shortName = p->ShortenedName(length);
        // An empty shortened name leaves name untouched and still reports success.
        if (shortName.Length() == 0)
            return AAX_SUCCESS;

        // The name may hold alternatives, one per line: take the longest
        // line that fits, the first of equally long ones.
        char copy[256] = {};
        // The copy holds at most 255 characters, so any text beyond that is never considered.
        std::strncpy(copy, shortName.CString(), sizeof copy - 1);
        const char* best = nullptr;
        size_t bestLength = 0;
        for (const char* line = copy; *line;) {
            const char* end = std::strchr(line, '\n');
            const size_t n = end ? size_t(end - line) : std::strlen(line);
            // Example with length 3 and the lines Gain, Gn, G: Gain (4) is too long, Gn (2) is
            // taken, and G (1) is not longer, so the result is Gn. A negative length matches no
            // line.
            if (n > 0 && n > bestLength && length >= 0 && n <= size_t(length)) {
                best = line;
                bestLength = n;
            }
            if (!end)
                break;
            line = end + 1;
        }
        // If no line fits, a length of 1 or more passes the range 0 to length to SubString, and a
        // length below 1 gives an empty name.
        if (best)
            name->Set(std::string(best, bestLength).c_str());
        else if (length < 1)
            name->Set("");
        else
            shortName.SubString(0, uint32_t(length), name);
        return AAX_SUCCESS;
    });
}

AAX_Result AAX_CEffectParameters::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* v) const
{
    return AAX_WITH_PARAMETER(v, *v = p->GetNormalizedDefaultValue());
}

// There is no output to check, so true is passed as the out test; only the ID can fail.
AAX_Result AAX_CEffectParameters::SetParameterDefaultNormalizedValue(AAX_CParamID id, double v)
{
    return AAX_WITH_PARAMETER(true, p->SetNormalizedDefaultValue(v));
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const
{
    return AAX_WITH_PARAMETER(type, *type = p->GetType());
}

AAX_Result AAX_CEffectParameters::GetParameterOrientation(AAX_CParamID id, int32_t* orientation) const
{
    return AAX_WITH_PARAMETER(orientation, *orientation = p->GetOrientation());
}

// The manager's own pointer is handed out, and ownership stays with the manager. It is null with
// the invalid-ID error when the ID is not found, and Uninitialize drops it.
AAX_Result AAX_CEffectParameters::GetParameter(AAX_CParamID id, AAX_IParameter** parameter)
{
    if (!parameter)
        return AAX_ERROR_NULL_OBJECT;
    *parameter = mParameterManager.GetParameterByID(id);
    return *parameter ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

// A negative index from the manager means not found; that negative value is still written out.
AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID id, int32_t* index) const
{
    if (!index)
        return AAX_ERROR_NULL_OBJECT;
    *index = mParameterManager.ControlIndexFromID(id);
    return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

// On an index with no parameter, the id is set empty and the error is returned.
AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_IString* id) const
{
    if (!id)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    return aax_guarded([&] {
        const AAX_IParameter* p = mParameterManager.GetParameter(index);
        id->Set(p ? p->Identifier() : "");
        return p ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
    });
}

// The output is zeroed so that a caller ignoring the error reads 0.
AAX_Result AAX_CEffectParameters::GetParameterValueInfo(AAX_CParamID, int32_t, int32_t* value) const
{
    if (value)
        *value = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

// Fails when the text does not parse or its value lies outside the taper's range. In the second
// case, with AAX_CParameter, *v already holds the converted value, because that class writes it
// before the range check.
AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID id, double* v,
                                                              const AAX_IString& text) const
{
    return aax_guarded([&]() -> AAX_Result {
        const AAX_IParameter* p = mParameterManager.GetParameterByID(id);
        if (!p)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        if (!v || !p->GetNormalizedValueFromString(AAX_CString(text.Get()), v))
            return AAX_ERROR_INVALID_STRING_CONVERSION;
        return AAX_SUCCESS;
    });
}

// With AAX_CParameter, an out-of-range value also fails, because that class reports the range
// check together with the formatting.
AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double v, AAX_IString* text,
                                                              int32_t maxLength) const
{
    return aax_guarded([&]() -> AAX_Result {
        const AAX_IParameter* p = mParameterManager.GetParameterByID(id);
        if (!p)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        AAX_CString s;
        if (!text || !p->GetStringFromNormalizedValue(v, maxLength, s))
            return AAX_ERROR_INVALID_STRING_CONVERSION;
        text->Set(s.CString());
        return AAX_SUCCESS;
    });
}

// The result of GetValueString is not checked: whatever s holds is copied, and the slot reports
// success.
AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID id, AAX_IString* text,
                                                          int32_t maxLength) const
{
    return AAX_WITH_PARAMETER(text, {
        AAX_CString s;
        p->GetValueString(maxLength, &s);
        text->Set(s.CString());
    });
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* v) const
{
    return AAX_WITH_PARAMETER(v, *v = p->GetNormalizedValue());
}

// This is a host call. With automation attached, the set posts a touch, a set request and a
// release to the host, and the value only changes when the host answers through
// UpdateParameterNormalizedValue.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double v)
{
    const HostCall call(*this);
    return AAX_WITH_PARAMETER(true, p->SetNormalizedValue(v));
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative(AAX_CParamID id, double delta)
{
    double v = 0;
    if (const AAX_Result r = GetParameterNormalizedValue(id, &v); r != AAX_SUCCESS)
        return r;
    // The sum clamped as every host value is (a NaN goes to 0).
    return SetParameterNormalizedValue(id, vlt::params::clamp_unit(v + delta));
}

// Touch and Release post requests only when the parameter has an automation delegate; otherwise
// they do nothing and still succeed.
AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id)
{
    const HostCall call(*this);
    return AAX_WITH_PARAMETER(true, p->Touch());
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id)
{
    const HostCall call(*this);
    return AAX_WITH_PARAMETER(true, p->Release());
}

// The host's touch state is not tracked, and the call always succeeds.
AAX_Result AAX_CEffectParameters::UpdateParameterTouch(AAX_CParamID, AAX_CBoolean) { return AAX_SUCCESS; }

// This is the host's answer and a host call, because UpdateNormalizedValue stores the value and
// posts it back. The parameter's packet is then marked dirty for the next GenerateCoefficients.
// The change counter rises for every known ID even when SetDirty fails, and SetDirty's result is
// what the host sees.
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(AAX_CParamID id, double v, AAX_EUpdateSource)
{
    const HostCall call(*this);
    return aax_guarded([&]() -> AAX_Result {
        AAX_IParameter* p = mParameterManager.GetParameterByID(id);
        if (!p)
            return AAX_ERROR_INVALID_PARAMETER_ID;
        p->UpdateNormalizedValue(v);
        const AAX_Result r = mPacketDispatcher.SetDirty(id, true);
        ++mNumPlugInChanges;
        return r;
    });
}

// Uses the same clamping as the set variant; the update source is passed as 0.
AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedRelative(AAX_CParamID id, double delta)
{
    double v = 0;
    if (const AAX_Result r = GetParameterNormalizedValue(id, &v); r != AAX_SUCCESS)
        return r;
    return UpdateParameterNormalizedValue(id, vlt::params::clamp_unit(v + delta), 0);
}

// Sends the packets that were marked dirty since the last dispatch.
AAX_Result AAX_CEffectParameters::GenerateCoefficients()
{
    return aax_guarded([&] { return mPacketDispatcher.Dispatch(); });
}

// Every field is cleared to zeros, whatever its index.
AAX_Result AAX_CEffectParameters::ResetFieldData(int32_t, void* data, uint32_t size) const
{
    if (data && size)
        std::memset(data, 0, size);
    return AAX_SUCCESS;
}

// A single chunk holds the whole controls state.
AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count) const
{
    if (!count)
        return AAX_ERROR_NULL_OBJECT;
    *count = 1;
    return AAX_SUCCESS;
}

// Index 0 is the controls chunk; any other index writes 0 and fails.
AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t index, uint32_t* id) const
{
    if (!id)
        return AAX_ERROR_NULL_OBJECT;
    *id = index == 0 ? kControlsChunkID : 0;
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

// A null ID is ignored. The set keeps its entries until the next Initialize clears it.
void AAX_CEffectParameters::FilterParameterIDOnSave(AAX_CParamID id)
{
    if (id)
        mFilteredParameters.insert(id);
}

namespace {

// The kinds a saved value can have, found the way the chunk code finds
// them: the first value accessor the parameter answers.
enum class Kind { Float, Int32, Bool, Double, String, None };

// The probe order matters, because a parameter that answers several accessors is saved as the
// first one it answers. For AAX_CParameter only the accessor of its own value type answers, so a
// float parameter is Float and a bool one is Bool.
Kind kind_of(const AAX_IParameter& p)
{
    float f;
    int32_t i;
    bool b;
    double d;
    AAX_CString s;
    if (p.GetValueAsFloat(&f))
        return Kind::Float;
    if (p.GetValueAsInt32(&i))
        return Kind::Int32;
    if (p.GetValueAsBool(&b))
        return Kind::Bool;
    if (p.GetValueAsDouble(&d))
        return Kind::Double;
    if (p.GetValueAsString(&s))
        return Kind::String;
    return Kind::None;
}

}  // namespace

// The parser is rebuilt from scratch on every call. Floats are saved as doubles and bools as int32
// 0 or 1, which SetChunk and CompareActiveChunk read back the same way; Kind::None and filtered
// parameters are skipped.
void AAX_CEffectParameters::BuildChunkData() const
{
    mChunkParser.Clear();
    for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i) {
        const AAX_IParameter* p = mParameterManager.GetParameter(i);
        if (!p || filtered(p->Identifier()))
            continue;
        const char* id = p->Identifier();
        float f = 0;
        int32_t n = 0;
        bool b = false;
        double d = 0;
        AAX_CString s;
        switch (kind_of(*p)) {
        case Kind::Float:
            p->GetValueAsFloat(&f);
            mChunkParser.AddDouble(id, double(f));
            break;
        case Kind::Int32:
            p->GetValueAsInt32(&n);
            mChunkParser.AddInt32(id, n);
            break;
        case Kind::Bool:
            p->GetValueAsBool(&b);
            mChunkParser.AddInt32(id, b ? 1 : 0);
            break;
        case Kind::Double:
            p->GetValueAsDouble(&d);
            mChunkParser.AddDouble(id, d);
            break;
        case Kind::String:
            p->GetValueAsString(&s);
            mChunkParser.AddString(id, s);
            break;
        case Kind::None: break;
        }
    }
}

// Builds the chunk and caches its size in mChunkSize for GetChunk to check; a negative size from
// the parser is reported as an error.
AAX_Result AAX_CEffectParameters::GetChunkSize(uint32_t id, uint32_t* size) const
{
    if (!size)
        return AAX_ERROR_NULL_OBJECT;
    if (id != kControlsChunkID) {
        *size = 0;
        return AAX_ERROR_INVALID_CHUNK_ID;
    }
    return aax_guarded([&] {
        BuildChunkData();
        mChunkSize = mChunkParser.GetChunkDataSize();
        if (mChunkSize < 0)
            return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        *size = uint32_t(mChunkSize);
        return AAX_SUCCESS;
    });
}

// Must follow GetChunkSize: mChunkSize starts at 0, so a GetChunk with no earlier size query
// fails.
AAX_Result AAX_CEffectParameters::GetChunk(uint32_t id, AAX_SPlugInChunk* chunk) const
{
    if (id != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    return aax_guarded([&] {
        BuildChunkData();
        // The host sized the record from GetChunkSize; a different size now
        // would write past it.
        if (mChunkSize <= 0 || mChunkParser.GetChunkDataSize() != mChunkSize)
            return AAX_ERROR_INCORRECT_CHUNK_SIZE;
        chunk->fVersion = mChunkParser.mChunkVersion;
        // The record names what it holds, so a later comparison can tell it apart.
        chunk->fChunkID = id;
        // The name field is zeroed and then filled within its size less one, so it stays
        // terminated whatever it held before.
        std::memset(chunk->fName, 0, sizeof chunk->fName);
        std::strncpy(reinterpret_cast<char*>(chunk->fName), CONTROLS_CHUNK_DESCRIPTION,
                     sizeof chunk->fName - 1);
        return mChunkParser.GetChunkData(chunk);
    });
}

// This is a host call because each typed setter goes through set_path, which posts requests to the
// host when automation is attached. An entry missing from the chunk leaves its parameter
// unchanged.
AAX_Result AAX_CEffectParameters::SetChunk(uint32_t id, const AAX_SPlugInChunk* chunk)
{
    if (id != kControlsChunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    if (!chunk)
        return AAX_ERROR_NULL_OBJECT;
    const HostCall call(*this);
    return aax_guarded([&] {
        mChunkParser.LoadChunk(chunk);
        for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i) {
            AAX_IParameter* p = mParameterManager.GetParameter(i);
            if (!p || filtered(p->Identifier()))
                continue;
            const char* name = p->Identifier();
            double d = 0;
            int32_t n = 0;
            AAX_CString s;
            switch (kind_of(*p)) {
            // A double beyond float range, such as 1e39, becomes infinity in the float cast and is
            // skipped.
            case Kind::Float:
                // A damaged project must not hand NaN or infinity to the DSP.
                if (mChunkParser.FindDouble(name, &d) && std::isfinite(float(d)))
                    p->SetValueWithFloat(float(d));
                break;
            case Kind::Int32:
                if (mChunkParser.FindInt32(name, &n))
                    p->SetValueWithInt32(n);
                break;
            case Kind::Bool:
                if (mChunkParser.FindInt32(name, &n))
                    p->SetValueWithBool(n != 0);
                break;
            case Kind::Double:
                if (mChunkParser.FindDouble(name, &d) && std::isfinite(d))
                    p->SetValueWithDouble(d);
                break;
            case Kind::String:
                if (mChunkParser.FindString(name, &s))
                    p->SetValueWithString(s);
                break;
            case Kind::None: break;
            }
        }
        return AAX_SUCCESS;
    });
}

// A chunk with another ID is reported as active, and so is any chunk when there are no parameters.
// Otherwise the chunk is active only when every unfiltered parameter's saved value equals its
// current one; the first mismatch or missing entry returns 0.
AAX_Result AAX_CEffectParameters::CompareActiveChunk(const AAX_SPlugInChunk* chunk,
                                                     AAX_CBoolean* isActive) const
{
    if (!chunk || !isActive)
        return AAX_ERROR_NULL_OBJECT;
    if (chunk->fChunkID != kControlsChunkID) {
        *isActive = 1;
        return AAX_SUCCESS;
    }
    return aax_guarded([&] {
        *isActive = 0;
        // Loading the compared chunk replaces the parser's contents. GetChunk and GetChunkSize
        // rebuild before use, so they are not affected.
        mChunkParser.LoadChunk(chunk);
        if (mParameterManager.NumParameters() == 0) {
            *isActive = 1;
            return AAX_SUCCESS;
        }
        for (int32_t i = 0; i < mParameterManager.NumParameters(); ++i) {
            const AAX_IParameter* p = mParameterManager.GetParameter(i);
            if (!p || filtered(p->Identifier()))
                continue;
            const char* name = p->Identifier();
            float f = 0;
            bool b = false;
            double d = 0, saved = 0;
            int32_t n = 0, savedInt = 0;
            AAX_CString s, savedText;
            bool equal = true;
            switch (kind_of(*p)) {
            case Kind::Float:
                p->GetValueAsFloat(&f);
                equal = mChunkParser.FindDouble(name, &saved) && float(saved) == f;
                break;
            case Kind::Int32:
                p->GetValueAsInt32(&n);
                equal = mChunkParser.FindInt32(name, &savedInt) && savedInt == n;
                break;
            case Kind::Bool:
                p->GetValueAsBool(&b);
                equal = mChunkParser.FindInt32(name, &savedInt) && (savedInt != 0) == b;
                break;
            case Kind::Double:
                p->GetValueAsDouble(&d);
                // Doubles are compared at float precision, so differences smaller than that count
                // as equal.
                equal = mChunkParser.FindDouble(name, &saved) && float(saved) == float(d);
                break;
            case Kind::String:
                p->GetValueAsString(&s);
                equal = mChunkParser.FindString(name, &savedText) && savedText == s;
                break;
            case Kind::None: break;
            }
            if (!equal)
                return AAX_SUCCESS;
        }
        *isActive = 1;
        return AAX_SUCCESS;
    });
}

// The count is written only when the counter is not negative; a null or skipped output still
// returns success.
AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* changes) const
{
    if (changes && mNumPlugInChanges >= 0)
        *changes = mNumPlugInChanges;
    return AAX_SUCCESS;
}

// These slots have no effect and succeed. The exceptions are curve data and hybrid rendering,
// which report unimplemented, and GetCustomData, which reports zero bytes written.
AAX_Result AAX_CEffectParameters::TimerWakeup() { return AAX_SUCCESS; }
AAX_Result AAX_CEffectParameters::GetCurveData(uint32_t, const float*, uint32_t, float*) const
{
    return AAX_ERROR_UNIMPLEMENTED;
}
AAX_Result AAX_CEffectParameters::GetCustomData(uint32_t, uint32_t, void*, uint32_t* written) const
{
    if (written)
        *written = 0;
    return AAX_SUCCESS;
}
AAX_Result AAX_CEffectParameters::SetCustomData(uint32_t, uint32_t, const void*) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectParameters::DoMIDITransfers() { return AAX_SUCCESS; }
AAX_Result AAX_CEffectParameters::RenderAudio_Hybrid(AAX_SHybridRenderInfo*)
{
    return AAX_ERROR_UNIMPLEMENTED;
}
AAX_Result AAX_CEffectParameters::UpdateMIDINodes(int32_t, AAX_CMidiPacket&) { return AAX_SUCCESS; }
AAX_Result AAX_CEffectParameters::UpdateControlMIDINodes(uint32_t, AAX_CMidiPacket&) { return AAX_SUCCESS; }
