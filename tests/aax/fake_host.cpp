/*
 * Implements the fake host's out-of-line methods. Descriptor calls store what the plug-in
 * declares. The controller and automation delegate record packets and events and run the test's
 * hook inside the call. The factory creates descriptors into the Host's owning vectors and hands
 * each out through QueryInterface, which adds one reference. Host::QueryInterface routes each
 * interface ID to one member object, and balanced() walks every counter allRefs() collects,
 * including those of factory-made objects, so a test can check that the plug-in released every
 * reference it took.
 */
#include "fake_host.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace fake {

// A property never added returns 0 and leaves *v as the caller set it; otherwise the stored value
// is copied out and 1 is returned.
AAX_CBoolean PropertyMap::GetProperty(AAX_EProperty p, AAX_CPropertyValue* v) const
{
    auto it = values.find(p);
    if (it == values.end())
        return 0;
    *v = it->second;
    return 1;
}

// Size and type are kept per field index, and the field is also marked "data in", so tests can
// compare the whole field layout in one map.
AAX_Result ComponentDescriptor::AddDataInPort(int32_t f, uint32_t size, AAX_EDataInPortType type)
{
    portSizes[f] = size;
    portTypes[f] = type;
    return field(f, "data in");
}

// Only one private block is kept: a second call overwrites size and options, while the field map
// gains the second index as well.
AAX_Result ComponentDescriptor::AddPrivateData(int32_t f, int32_t size, uint32_t options)
{
    privateSize = size;
    privateOptions = options;
    return field(f, "private");
}

AAX_Result ComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc process, IACFUnknown* properties,
                                                      AAX_CInstanceInitProc init, AAX_CBackgroundProc,
                                                      uint32_t*)
{
    // The pointer is cast through void* rather than queried, so it must be a PropertyMap this
    // host's factory handed out; no reference is taken, and the map's lifetime is the Host's maps
    // vector.
    procs.push_back({process, init,
                     static_cast<PropertyMap*>(static_cast<AAX_IACFPropertyMap_V2*>(
                         static_cast<AAX_IACFPropertyMap*>(static_cast<void*>(properties))))});
    return 0;
}

AAX_Result ComponentDescriptor::AddMeters(int32_t f, const uint32_t* ids, uint32_t count)
{
    // Each call replaces the list; a count of 0 leaves it empty.
    meterIDs.assign(ids, ids + count);
    return field(f, "meters");
}

AAX_Result EffectDescriptor::AddComponent(IACFUnknown* c)
{
    // Same cast pattern as the property maps: the descriptor must come from this host's factory,
    // and it is kept as a raw pointer without AddRef.
    components.push_back(static_cast<ComponentDescriptor*>(static_cast<AAX_IACFComponentDescriptor_V2*>(
        static_cast<AAX_IACFComponentDescriptor*>(static_cast<void*>(c)))));
    return 0;
}

AAX_Result EffectDescriptor::AddMeterDescription(uint32_t id, const char* name, IACFUnknown* p)
{
    // Meters are kept in call order, with the name copied into a std::string.
    meters.push_back({id, name,
                      static_cast<PropertyMap*>(static_cast<AAX_IACFPropertyMap_V2*>(
                          static_cast<AAX_IACFPropertyMap*>(static_cast<void*>(p))))});
    return 0;
}

AAX_Result Collection::AddEffect(const char* id, IACFUnknown* d)
{
    // Effects are kept in the order added, each paired with its identifier string.
    effects.emplace_back(id, static_cast<EffectDescriptor*>(static_cast<AAX_IACFEffectDescriptor_V2*>(
                                 static_cast<AAX_IACFEffectDescriptor*>(static_cast<void*>(d)))));
    return 0;
}

AAX_Result Controller::PostPacket(int32_t port, const void* data, uint32_t size)
{
    // The bytes are copied into packets before the hook runs, so onPost already sees this packet
    // in the list.
    const auto* bytes = static_cast<const unsigned char*>(data);
    packets.push_back({port, std::vector<unsigned char>(bytes, bytes + size)});
    // The hook runs before the copy into the port buffer, so a hook that reads that buffer sees
    // its previous contents.
    if (onPost)
        onPost();
    // A port with no registered buffer is only recorded.
    auto it = portBuffers.find(port);
    if (it != portBuffers.end()) {
        // A host copies by the posted size into a port of its declared size.
        if (size > it->second.second)
            fake_host_failure("packet larger than port " + std::to_string(port));
        else
            std::memcpy(it->second.first, data, size);
    }
    return 0;
}

AAX_Result Controller::GetCurrentMeterValue(uint32_t id, float* v) const
{
    // The hook runs first, so it also runs for reads that then fail.
    if (onMeterRead)
        onMeterRead();
    // Only the 'Mtr1' ID is known, and meterFails turns every read into an error; in both error
    // cases *v is left unwritten.
    if (meterFails || id != aax_fourcc("Mtr1"))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    *v = meterTap ? *meterTap : meter;
    return 0;
}

AAX_Result ViewContainer::HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers)
{
    // A null identifier is logged as "(null)" rather than used to build the string, so an entry
    // reads like "InGain 16".
    const std::string name = id ? id : "(null)";
    mouseDowns.push_back(name + " " + std::to_string(modifiers));
    if (onMouseDown)
        onMouseDown();
    const auto answer = mouseDownAnswers.find(name);
    // A per-identifier answer overrides the shared default.
    return answer == mouseDownAnswers.end() ? mouseDownAnswer : answer->second;
}

AAX_Result Automation::log(const char* what, AAX_CParamID id, double v) const
{
    char text[128];
    // %g gives the short forms the tests compare, so 0.5 is logged as "request Thresh 0.5". Text
    // longer than 127 characters is cut off.
    std::snprintf(text, sizeof text, "%s %s %g", what, id, v);
    // The method is const because the Post methods that call it are const; events is mutable for
    // that reason.
    events.emplace_back(text);
    return 0;
}

AAX_Result Automation::log(const char* what, AAX_CParamID id) const
{
    // The form without a value, as in "touch Gain".
    events.push_back(std::string(what) + " " + id);
    return 0;
}

std::vector<std::string> Automation::take()
{
    std::vector<std::string> out;
    // Swapping empties the log while returning everything recorded so far, so each step of a test
    // compares only its own events.
    out.swap(events);
    return out;
}

ACFRESULT Factory::CreateComponent(const acfCLSID& comp, IACFUnknown*, const acfIID& iid, void** out)
{
    *out = nullptr;
    // Refusal is checked before the throw switch, so an offer with both set refuses rather than
    // throws.
    if (host.offer.refuseCreation)
        return ACF_E_NOINTERFACE;
    if (host.offer.throwOnCreate)
        throw std::runtime_error("host failure");
    if (comp == AAXCompID_AAXCollection) {
        auto& c = host.collections.emplace_back(std::make_unique<Collection>());
        // The collection takes the offer's plug-in definition switch at creation time.
        c->definitionOffered = host.offer.pluginDefinition;
        return c->QueryInterface(iid, out);
    }
    if (comp == AAXCompID_AAXEffectDescriptor)
        return host.effects.emplace_back(std::make_unique<EffectDescriptor>())->QueryInterface(iid, out);
    if (comp == AAXCompID_AAXComponentDescriptor)
        return host.components.emplace_back(std::make_unique<ComponentDescriptor>())
            ->QueryInterface(iid, out);
    if (comp == AAXCompID_AAXPropertyMap)
        return host.maps.emplace_back(std::make_unique<PropertyMap>())->QueryInterface(iid, out);
    if (comp == AAXCompID_HostServices)
        return host.services.QueryInterface(iid, out);
    return ACF_E_NOINTERFACE;
}

// The controller's V2 answer is fixed here from the offer; the host object itself answers only
// IACFUnknown.
Host::Host(Offer o) : offer(o), factory(*this), controller(o.controllerV2) { iids = {IID_IACFUnknown}; }

ACFRESULT Host::QueryInterface(const acfIID& iid, void** out)
{
    *out = nullptr;
    if (iid == IID_IACFComponentFactory)
        return offer.factory ? factory.QueryInterface(iid, out) : ACF_E_NOINTERFACE;
    if (iid == IID_IAAXControllerV1 || iid == IID_IAAXControllerV2)
        return controller.QueryInterface(iid, out);
    if (iid == IID_IAAXAutomationDelegateV1)
        return offer.automation ? automation.QueryInterface(iid, out) : ACF_E_NOINTERFACE;
    if (iid == IID_IAAXTransportV1 || iid == IID_IAAXTransportV2)
        return transport.QueryInterface(iid, out);
    // Effect parameters are answered only while a test has set the pointer; that reference counts
    // on the plug-in's object, not in allRefs().
    if (iid == IID_IAAXEffectParametersV1 && effectParameters)
        return effectParameters->QueryInterface(iid, out);
    return Counted::QueryInterface(iid, out);
}

std::vector<const int*> Host::allRefs() const
{
    // The host's fixed members come first; then, for each collection, its own counter and its
    // embedded plug-in definition.
    std::vector<const int*> all = {&refs,           &factory.refs, &controller.refs, &automation.refs,
                                   &transport.refs, &services.refs};
    for (auto& c : collections) {
        all.push_back(&c->refs);
        all.push_back(&c->definition.refs);
    }
    for (auto& e : effects)
        all.push_back(&e->refs);
    for (auto& c : components)
        all.push_back(&c->refs);
    for (auto& m : maps)
        all.push_back(&m->refs);
    return all;
}

bool Host::balanced() const
{
    // Any counter other than zero fails, including a negative one left by a surplus Release.
    for (const int* r : allRefs())
        if (*r != 0)
            return false;
    return true;
}

}  // namespace fake
