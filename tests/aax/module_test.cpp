// The test module as a host sees it: exports, registration, the effect
// parameters' slots, saved state, packets, the algorithm and the GUI object.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>

#include "module_fixture.h"

#include "alloc_counter.h"
#include "host_fp_mode.h"

namespace fake {
namespace {

// The state chunk's ID. Later calls pass the same value as a literal.
constexpr uint32_t kChunk = 0x656C636B;
// Parameter identifiers in index order; GetParameterIDFromIndex(i) is checked against kIDs[i].
const char* const kIDs[] = {"MasterBypassID", "In",      "InGain", "Thresh",
                            "Attack",         "Release", "Ratio",  "Makeup"};

// The exports answer before anything is registered. Out-pointers are preset to a non-null address,
// so the test proves the plug-in writes null into them.
TEST(AaxExports, AnswerWithoutRegistration)
{
    Module& m = Module::get();
    ASSERT_NE(m.handle, nullptr);
    uint64_t version = 0;
    EXPECT_EQ(m.getSDKVersion(&version), 0);
    EXPECT_EQ(version, 0x00000201007756BFull);

    IACFComponentDefinition* component = reinterpret_cast<IACFComponentDefinition*>(&version);
    EXPECT_EQ(m.registerComponent(nullptr, 0, &component), 0);
    EXPECT_EQ(component, nullptr);
    void* factory = &version;
    EXPECT_EQ(m.getClassFactory(nullptr, IID_IACFUnknown, IID_IACFUnknown, &factory), -20009);
    EXPECT_EQ(factory, nullptr);
    // canUnloadNow reports the live plug-in object count, 0 before any instance exists.
    EXPECT_EQ(m.canUnloadNow(nullptr), 0);
}

// The host refuses in four ways. Each row gets its own host, so balanced() proves that every
// reference taken during the failed registration was released, and the preset out-pointer proves
// it is reset to null.
TEST(AaxExports, RegistrationFailsCleanlyWhenTheHostRefuses)
{
    // throwOnCreate is the last Offer field, so it is set by name rather than positionally.
    Offer throwing;
    throwing.throwOnCreate = true;
    const struct {
        const char* what;
        Offer offer;
        uint32_t result;
    } cases[] = {
        {"factory refuses to create", Offer{true, true, true, true}, uint32_t(-20004)},
        {"no component factory", Offer{false, false, true, true}, uint32_t(-20004)},
        {"no plug-in definition", Offer{true, false, true, true, false}, uint32_t(-20004)},
        {"host throws from its factory", throwing, 0x8000FFFFu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Host host(c.offer);
        IACFPluginDefinition* out = reinterpret_cast<IACFPluginDefinition*>(&host);
        EXPECT_EQ(uint32_t(Module::get().registerPlugin(&host, &out)), c.result);
        EXPECT_EQ(out, nullptr);
        EXPECT_TRUE(host.balanced());
    }
}

TEST_F(Registered, DescribesMonoAndStereoEffects)
{
    struct Expect {
        const char* id;
        int32_t stem;
        uint32_t native, audioSuite;
    } expect[] = {
        {"com.brindledsp.aax.vlt650.mono", 1, aax_fourcc("7b40"), aax_fourcc("5151")},
        {"com.brindledsp.aax.vlt650.stereo", 0x10002, aax_fourcc("a999"), aax_fourcc("c6b3")},
    };
    // Every effect registers the same seven names, in this order.
    const std::vector<std::string> names = {"Brindle VLT650", "Brindle VLT650", "VLT650", "VLT650",
                                            "VLT650",         "VLT650",         "VLT650"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expect[i].id);
        auto& [id, effect] = collection->effects[size_t(i)];
        EXPECT_EQ(id, expect[i].id);
        EXPECT_EQ(effect->names, names);
        EXPECT_EQ(effect->categories, std::vector<uint32_t>{2});
        EXPECT_EQ(effect->procPtrs.size(), 2u);
        ASSERT_EQ(effect->components.size(), 1u);
        ComponentDescriptor& c = *effect->components[0];
        // Field indices 0 to 7 are the data ports, 8 the sample rate and 9 the private block;
        // later tests rely on field 9 in ResetFieldData.
        const std::map<int32_t, std::string> fields = {
            {0, "data in"},   {1, "data in"},    {2, "data in"},        {3, "data in"},     {4, "data in"},
            {5, "data in"},   {6, "data in"},    {7, "data in"},        {8, "sample rate"}, {9, "private"},
            {10, "audio in"}, {11, "audio out"}, {12, "buffer length"}, {13, "meters"}};
        EXPECT_EQ(c.fields, fields);
        // Every data port is declared 4 bytes wide, which matches the 4-byte packets in the packet
        // test.
        for (auto [port, size] : c.portSizes) {
            EXPECT_EQ(size, 4u) << port;
            EXPECT_EQ(c.portTypes[port], 1) << port;
        }
        EXPECT_GT(c.privateSize, 0);
        EXPECT_EQ(c.privateOptions, 2u);
        EXPECT_EQ(c.meterIDs, std::vector<uint32_t>{0x4d747231});
        ASSERT_EQ(c.procs.size(), 1u);
        ASSERT_NE(c.procs[0].properties, nullptr);
        // Compared as whole maps, so an extra or missing property fails; only entries 13, 14, 51
        // and 52 differ between the two effects.
        const std::map<int32_t, int32_t> props = {{11, int32_t(aax_fourcc("BRDL"))},
                                                  {12, int32_t(aax_fourcc("bc7d"))},
                                                  {13, int32_t(expect[i].native)},
                                                  {14, int32_t(expect[i].audioSuite)},
                                                  {51, expect[i].stem},
                                                  {52, expect[i].stem},
                                                  {60, 1}};
        EXPECT_EQ(c.procs[0].properties->values, props);
        ASSERT_EQ(effect->meters.size(), 1u);
        EXPECT_EQ(effect->meters[0].id, 0x4d747231u);
        EXPECT_EQ(effect->meters[0].name, "GR Meter");
        EXPECT_EQ(effect->meters[0].properties->values, (std::map<int32_t, int32_t>{{200, 2}, {201, 0}}));
    }
    // Mono and stereo must register distinct process procedures.
    EXPECT_NE(mono().components[0]->procs[0].process, stereo().components[0]->procs[0].process);
    EXPECT_EQ(collection->manufacturer, "Brindle DSP");
    EXPECT_EQ(collection->packageNames, (std::vector<std::string>{"VLT650 Plug-In", "VLT650", "VLT650"}));
    EXPECT_EQ(collection->packageVersion, 1u);
}

// Each instance counts as one live object, and a referenced GUI object counts as one more.
TEST_F(Registered, LiveObjectCountFollowsInstances)
{
    EXPECT_EQ(module.canUnloadNow(&host), 0);
    {
        Instance params(mono(), host);
        EXPECT_EQ(module.canUnloadNow(&host), 1);
        auto createGUI = reinterpret_cast<AAX_CCreateObjectProc>(mono().procPtrs.at(1));
        IACFUnknown* gui = createGUI();
        gui->AddRef();
        EXPECT_EQ(module.canUnloadNow(&host), 2);
        gui->Release();
        // Releasing the only added reference returns the count to 1, so the GUI object is gone by
        // then.
        EXPECT_EQ(module.canUnloadNow(&host), 1);
    }
    // Leaving the scope destroys the instance, and the count is back at 0.
    EXPECT_EQ(module.canUnloadNow(&host), 0);
}

TEST_F(Registered, QueryInterfaceOnAPluginObject)
{
    Instance p(mono(), host);
    void* unknown = nullptr;
    ASSERT_EQ(p->QueryInterface(IID_IACFUnknown, &unknown), 0);
    ASSERT_NE(unknown, nullptr);
    // The unknown answers through a separate private object, not the parameters pointer itself.
    EXPECT_NE(unknown, static_cast<void*>(p.params));  // the private unknown
    EXPECT_EQ(p->AddRef(), 3u);                        // host's, the query's, this one
    p->Release();
    static_cast<IACFUnknown*>(unknown)->Release();
    void* none = &unknown;
    // A query for an interface this object does not have fails, and it clears the out-pointer
    // seeded with a non-null value.
    EXPECT_EQ(uint32_t(p->QueryInterface(IID_IAAXEffectGUIV1, &none)), 0x80000004u);
    EXPECT_EQ(none, nullptr);
}

// Checks the whole parameter table as the host reads it: name, steps, type, automatable flag and
// default for each index. A new instance must hold exactly its default, and its text must match
// the table.
TEST_F(Registered, ParameterSetAsTheHostSeesIt)
{
    Instance p(mono(), host);
    int32_t count = 0;
    ASSERT_EQ(p->GetNumberOfParameters(&count), 0);
    ASSERT_EQ(count, 8);
    struct Row {
        const char* name;
        int32_t steps, type;
        double def;
        const char* text;
    } rows[] = {
        {"Master Bypass", 2, 0, 0.0, "bypass"},
        {"In", 2, 0, 0.0, "Off"},
        {"In Gain", 128, 1, 0.33333334f, "0.00 dB"},
        {"Threshold", 128, 1, 0.0, "0.00 dB"},
        {"Attack", 128, 1, 0.0, "0.10 ms"},
        {"Release", 128, 1, 0.0, "0.10 s"},
        {"Ratio", 128, 1, 0.0, "1.00:1"},
        {"Out Trim", 128, 1, 0.0, "0.00 dB"},
    };
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(kIDs[i]);
        FakeString id, name;
        ASSERT_EQ(p->GetParameterIDFromIndex(i, &id), 0);
        EXPECT_EQ(id.text, kIDs[i]);
        EXPECT_EQ(p->GetParameterName(kIDs[i], &name), 0);
        EXPECT_EQ(name.text, rows[i].name);
        int32_t steps = 0, index = -1;
        AAX_EParameterType type = -1;
        AAX_CBoolean automatable = 0;
        double def = -1;
        EXPECT_EQ(p->GetParameterNumberOfSteps(kIDs[i], &steps), 0);
        EXPECT_EQ(steps, rows[i].steps);
        EXPECT_EQ(p->GetParameterType(kIDs[i], &type), 0);
        EXPECT_EQ(type, rows[i].type);
        EXPECT_EQ(p->GetParameterIsAutomatable(kIDs[i], &automatable), 0);
        EXPECT_EQ(automatable, 1);
        EXPECT_EQ(p->GetParameterDefaultNormalizedValue(kIDs[i], &def), 0);
        EXPECT_DOUBLE_EQ(def, rows[i].def);
        EXPECT_EQ(p.value(kIDs[i]), def);
        EXPECT_EQ(p->GetParameterIndex(kIDs[i], &index), 0);
        EXPECT_EQ(index, i);
        EXPECT_EQ(p.text(kIDs[i]), rows[i].text);
    }
    FakeString bypass;
    EXPECT_EQ(p->GetMasterBypassParameter(&bypass), 0);
    EXPECT_EQ(bypass.text, "MasterBypassID");
    FakeString none("unchanged");
    // Index 8 is one past the last parameter; the call fails and empties the string.
    EXPECT_EQ(p->GetParameterIDFromIndex(8, &none), -20001);
    EXPECT_EQ(none.text, "");
    double v;
    EXPECT_EQ(p->GetParameterNormalizedValue("Nope", &v), -20001);
    EXPECT_EQ(p->SetParameterNormalizedValue(nullptr, 0.5), -20001);
    // An unknown identifier fails for value reads and for null sets, but the name lookup still
    // returns 0.
    EXPECT_EQ(p->GetParameterName("Nope", &none), 0);
    int32_t selector = 5;
    // Value info is not supported; the selector is cleared to 0 on the way out.
    EXPECT_EQ(p->GetParameterValueInfo("InGain", 0, &selector), -20009);
    EXPECT_EQ(selector, 0);
}

// Normalized values map to display texts in single precision. Text entry is refused for the
// continuous Thresh but accepted for the two-state In.
TEST_F(Registered, DisplayTextsAndRefusedTextEntry)
{
    Instance p(mono(), host);
    struct Case {
        const char* id;
        double n;
        const char* text;
    } cases[] = {
        {"InGain", 0.33333334f, "0.00 dB"},
        {"InGain", 1.0, "12.00 dB"},
        {"Thresh", 0.5, "-10.00 dB"},
        {"Attack", 1.0, "10.00 ms"},
        {"Release", 1.0, "1.00 s"},
        {"Ratio", 0.5, "5.75:1"},
        {"Makeup", 0.25, "5.00 dB"},
        {"In", 1.0, "On"},
        {"MasterBypassID", 1.0, "on"},
        // Single precision throughout, where VST3 computes the attack in double (2.71 ms).
        {"Attack", 0.26313132f, "2.70 ms"},
        {"Attack", 0.25, "2.57 ms"},
    };
    for (const Case& c : cases) {
        FakeString s;
        EXPECT_EQ(p->GetParameterStringFromValue(c.id, c.n, &s, 32), 0) << c.id;
        EXPECT_EQ(s.text, c.text) << c.id;
    }
    double n = -1;
    EXPECT_EQ(p->GetParameterValueFromString("Thresh", &n, FakeString("-10.00 dB")), -20002);
    EXPECT_EQ(p->GetParameterValueFromString("In", &n, FakeString("On")), 0);
    EXPECT_EQ(n, 1.0);
}

// Each editor touch and release posts its own event, and the set itself wraps its request in
// another touch and release, which is why they appear twice. The value stays until the host
// answers through UpdateParameterNormalizedValue, which posts the current value once and counts
// one change.
TEST_F(Registered, EditsGoThroughTheHostAndApplyOnItsAnswer)
{
    Instance p(mono(), host);
    host.automation.take();
    EXPECT_EQ(p->TouchParameter("Thresh"), 0);
    EXPECT_EQ(p->SetParameterNormalizedValue("Thresh", 0.5), 0);
    EXPECT_EQ(p->ReleaseParameter("Thresh"), 0);
    EXPECT_EQ(host.automation.take(),
              (std::vector<std::string>{"touch Thresh", "touch Thresh", "request Thresh 0.5",
                                        "release Thresh", "release Thresh"}));
    EXPECT_EQ(p.value("Thresh"), 0.0);  // not until the host answers

    int32_t changes = -1;
    EXPECT_EQ(p->UpdateParameterNormalizedValue("Thresh", 0.5, 0), 0);
    EXPECT_EQ(p.value("Thresh"), 0.5);
    EXPECT_EQ(host.automation.take(), std::vector<std::string>{"current Thresh 0.5"});
    EXPECT_EQ(p->GetNumberOfChanges(&changes), 0);
    EXPECT_EQ(changes, 1);

    // Relative changes clamp to 0..1.
    EXPECT_EQ(p->UpdateParameterNormalizedRelative("Thresh", 0.7), 0);
    EXPECT_EQ(p.value("Thresh"), 1.0);
    EXPECT_EQ(p->UpdateParameterNormalizedRelative("Thresh", -1.5), 0);
    EXPECT_EQ(p.value("Thresh"), 0.0);
    // Updates to an unknown identifier fail.
    EXPECT_EQ(p->UpdateParameterNormalizedValue("Nope", 0.5, 0), -20001);
}

// Whatever a host hands in, each value the plug-in posts back is one its
// parameter then holds: NaN, an infinity or a value beyond 0..1 is taken
// as the nearer end (NaN as the minimum), and an absolute update is
// answered with that value even when the parameter already held it.
TEST_F(Registered, HostIsToldOnlyValuesTheParametersHold)
{
    // Each input value goes through the five host routes in turn, for every identifier, starting
    // from 0.5 each time.
    Instance p(mono(), host);
    // Runs one host call, answers its set requests as a host does, and
    // checks every value posted on the way against what id now holds.
    auto check = [&](const char* route, const char* id, AAX_Result result) {
        EXPECT_EQ(result, 0) << route;
        // The events of the call are taken first; each set request is then answered as a host
        // would, and the events of those answers are appended.
        std::vector<std::string> events = host.automation.take();
        for (const std::string& e : events) {
            char request[64];
            double n;
            // Only "request" lines with a value match; touch and release lines are skipped.
            if (std::sscanf(e.c_str(), "request %63s %lf", request, &n) == 2)
                p->UpdateParameterNormalizedValue(request, n, 0);
        }
        for (std::string& e : host.automation.take())
            events.push_back(std::move(e));
        const double held = p.value(id);
        // The held value must end up inside 0..1 whatever was handed in.
        EXPECT_TRUE(held >= 0.0 && held <= 1.0) << route << ": holds " << held;
        int posted = 0;
        for (const std::string& e : events) {
            char what[16], name[64], shown[64];
            double n;
            // Events without a value are skipped; every other event must name id and the held
            // value.
            if (std::sscanf(e.c_str(), "%15s %63s %lf", what, name, &n) != 3)
                continue;
            // The expected line is built with the same format as Automation::log, so any
            // difference in value or identifier fails the comparison.
            std::snprintf(shown, sizeof shown, "%s %s %g", what, id, held);
            EXPECT_EQ(e, shown) << route;
            // Counts current-value posts: an absolute update must post exactly one, even when
            // repeated with a value already held.
            posted += std::strcmp(what, "current") == 0;
        }
        return posted;
    };
    const double inf = HUGE_VAL;
    for (const char* id : kIDs)
        for (double v : {std::nan(""), inf, -inf, 1.5, -0.5, 1e300, -1e300}) {
            SCOPED_TRACE(std::string(id) + " at " + std::to_string(v));
            host.automation.take();
            EXPECT_EQ(check("update", id, p->UpdateParameterNormalizedValue(id, v, 0)), 1);
            EXPECT_EQ(check("update again", id, p->UpdateParameterNormalizedValue(id, v, 0)), 1);
            check("set", id, p->SetParameterNormalizedValue(id, v));
            check("relative update", id, p->UpdateParameterNormalizedRelative(id, v));
            check("relative set", id, p->SetParameterNormalizedRelative(id, v));
            p->UpdateParameterNormalizedValue(id, 0.5, 0);  // away from both ends again
        }
}

// Offer{true, false, false, true} hides the automation delegate. The set then applies at once and
// nothing is logged, and after Uninitialize the host's own counter is back at 0.
TEST_F(Registered, WithoutHostAutomationSetsApplyDirectly)
{
    Host bare(Offer{true, false, false, true});
    Instance p(mono(), bare);
    EXPECT_EQ(p->SetParameterNormalizedValue("Attack", 0.25), 0);
    EXPECT_EQ(p.value("Attack"), 0.25);
    EXPECT_TRUE(bare.automation.events.empty());
    p->Uninitialize();
    EXPECT_EQ(bare.refs, 0);
}

TEST_F(Registered, EditorSlotsSitAtTheirTablePositions)
{
    Instance p(mono(), host);
    using GetValue = AAX_Result (*)(void*, AAX_CParamID, double*);
    using SetValue = AAX_Result (*)(void*, AAX_CParamID, double);
    using Gesture = AAX_Result (*)(void*, AAX_CParamID);
    // The slots are read from the object's first word, as a caller built against the binary table
    // would do, so the test fails if these methods move in the table. Slot 26 touches, 24 sets, 27
    // releases and 23 reads.
    void** table = *reinterpret_cast<void***>(p.params);
    host.automation.take();
    reinterpret_cast<Gesture>(table[26])(p.params, "Ratio");
    reinterpret_cast<SetValue>(table[24])(p.params, "Ratio", 0.75);
    reinterpret_cast<Gesture>(table[27])(p.params, "Ratio");
    EXPECT_EQ(host.automation.take(),
              (std::vector<std::string>{"touch Ratio", "touch Ratio", "request Ratio 0.75", "release Ratio",
                                        "release Ratio"}));
    // Answering the request as the host would, so the read through slot 23 returns the new value.
    p->UpdateParameterNormalizedValue("Ratio", 0.75, 0);
    double v = 0;
    EXPECT_EQ(reinterpret_cast<GetValue>(table[23])(p.params, "Ratio", &v), 0);
    EXPECT_EQ(v, 0.75);
}

// At length 3 the short form "Out" is used, length 8 gives the full "Out Trim", 0 gives an empty
// name, and 40 gives the full name. A null string is refused with -20002.
TEST_F(Registered, NamesByLength)
{
    Instance p(mono(), host);
    struct Case {
        const char* id;
        int32_t length;
        const char* name;
    } cases[] = {
        {"Makeup", 3, "Out"}, {"Makeup", 8, "Out Trim"}, {"Makeup", 0, ""}, {"InGain", 40, "In Gain"}};
    for (const Case& c : cases) {
        FakeString s("x");
        EXPECT_EQ(p->GetParameterNameOfLength(c.id, &s, c.length), 0);
        EXPECT_EQ(s.text, c.name) << c.id << " " << c.length;
    }
    EXPECT_EQ(p->GetParameterNameOfLength("Makeup", nullptr, 3), -20002);
}

// ------------------------------------------------------------- saved state
struct SavedChunk {
    std::vector<unsigned char> bytes;
    // Views the byte buffer as the chunk header followed by its data.
    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*>(bytes.data()); }
};

SavedChunk save(Instance& p)
{
    uint32_t size = 0;
    EXPECT_EQ(p->GetChunkSize(kChunk, &size), 0);
    SavedChunk c;
    // The buffer holds header, reported size and 4 guard bytes, all set to 0xEE, so a write past
    // the reported size shows as a changed guard byte.
    c.bytes.assign(kAAXChunkHeaderSize + size + 4, 0xEE);  // 4 guard bytes
    EXPECT_EQ(p->GetChunk(kChunk, c.get()), 0);
    return c;
}

// One chunk is listed. An index past it fails and clears the ID, and an unknown ID fails
// GetChunkSize and clears the size.
TEST_F(Registered, ChunkLayout)
{
    Instance p(mono(), host);
    uint32_t id = 0;
    int32_t chunks = 0;
    EXPECT_EQ(p->GetNumberOfChunks(&chunks), 0);
    EXPECT_EQ(chunks, 1);
    EXPECT_EQ(p->GetChunkIDFromIndex(0, &id), 0);
    EXPECT_EQ(id, 0x656C636Bu);
    EXPECT_EQ(p->GetChunkIDFromIndex(1, &id), -20006);
    EXPECT_EQ(id, 0u);

    std::vector<unsigned char> early(kAAXChunkHeaderSize + 200);
    // A GetChunk with no GetChunkSize before it on this instance is refused, even though the
    // buffer holds 200 data bytes.
    EXPECT_EQ(p->GetChunk(id = 0x656C636B, reinterpret_cast<AAX_SPlugInChunk*>(early.data())), -20008);

    SavedChunk c = save(p);
    EXPECT_EQ(c.get()->fSize, 136);
    EXPECT_EQ(c.get()->fVersion, -1);
    EXPECT_EQ(c.get()->fChunkID, kChunk);
    EXPECT_STREQ(reinterpret_cast<const char*>(c.get()->fName), "Complete Controls State");
    const unsigned char* d = reinterpret_cast<const unsigned char*>(c.get()->fData);
    // The data starts with four bytes of 1, which the damaged-state test alters.
    EXPECT_EQ(std::memcmp(d, "\1\1\1\1", 4), 0);
    // Entry starts, names and the In Gain value (1/3 widened to double, big-endian).
    struct Entry {
        size_t at;
        const char* tag;
    } entries[] = {{4, "d_In"},       {20, "d_InGain"}, {40, "d_Thresh"}, {60, "d_Attack"},
                   {80, "d_Release"}, {100, "d_Ratio"}, {116, "d_Makeup"}};
    for (const Entry& e : entries)
        EXPECT_STREQ(reinterpret_cast<const char*>(d + e.at), e.tag);
    // Byte i at offset 32 must equal bits >> (56 - 8i), so the most significant byte comes first;
    // 32 is 12 bytes after the d_InGain tag at 20.
    const double third = double(0.33333334f);
    uint64_t bits;
    std::memcpy(&bits, &third, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(d[32 + i], uint8_t(bits >> (56 - 8 * i))) << i;
    // Offset 136 is the first guard byte, right after the 136 data bytes.
    EXPECT_EQ(d[136], 0xEE) << "wrote past the size it reported";

    uint32_t size = 0;
    EXPECT_EQ(p->GetChunkSize(0x12345678, &size), -20007);
    EXPECT_EQ(size, 0u);
}

TEST_F(Registered, SaveRestoreRoundTripAndComparison)
{
    Instance a(mono(), host);
    const std::pair<const char*, double> edits[] = {
        {"In", 1.0},       {"InGain", 0.5}, {"Thresh", 0.71}, {"Attack", 0.26},
        {"Release", 0.29}, {"Ratio", 0.24}, {"Makeup", 0.13}, {"MasterBypassID", 1.0}};
    for (auto [id, v] : edits)
        a->UpdateParameterNormalizedValue(id, v, 0);
    SavedChunk saved = save(a);

    Instance b(mono(), host);
    // Seeded with 9 so that the written 0 is observable.
    AAX_CBoolean active = 9;
    EXPECT_EQ(b->CompareActiveChunk(saved.get(), &active), 0);
    EXPECT_EQ(active, 0);
    host.automation.take();
    // The restore goes through host set requests, so values appear only after answerRequests.
    EXPECT_EQ(b->SetChunk(0x656C636B, saved.get()), 0);
    b.answerRequests(host);
    for (auto [id, v] : edits) {
        if (std::strcmp(id, "MasterBypassID") == 0)
            EXPECT_EQ(b.value(id), 0.0) << "the bypass is not part of the state";
        else
            EXPECT_FLOAT_EQ(float(b.value(id)), float(v)) << id;
    }
    EXPECT_EQ(b->CompareActiveChunk(saved.get(), &active), 0);
    EXPECT_EQ(active, 1);
    b->UpdateParameterNormalizedValue("MasterBypassID", 0.0, 0);
    EXPECT_EQ(b->CompareActiveChunk(saved.get(), &active), 0);
    EXPECT_EQ(active, 1) << "the bypass is not compared";
    b->UpdateParameterNormalizedValue("Ratio", 0.9, 0);
    EXPECT_EQ(b->CompareActiveChunk(saved.get(), &active), 0);
    EXPECT_EQ(active, 0);
}

// State that is damaged, foreign, null or out of range changes no parameter and sends the host no
// events.
TEST_F(Registered, DamagedOrForeignStateChangesNothing)
{
    Instance a(mono(), host);
    a->UpdateParameterNormalizedValue("Thresh", 0.5, 0);
    SavedChunk saved = save(a);
    Instance b(mono(), host);

    SavedChunk badHeader = saved;
    // Changes the last of the four leading 1 bytes to 2; the call still returns 0 but applies
    // nothing.
    badHeader.get()->fData[3] = 2;
    SavedChunk foreign = saved;
    foreign.get()->fChunkID = aax_fourcc("xxxx");
    // Thresh's saved double, replaced by values no knob can hold.
    auto withThresh = [&](double v) {
        SavedChunk c = saved;
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int i = 0; i < 8; ++i)
            reinterpret_cast<unsigned char*>(c.get()->fData)[52 + i] = uint8_t(bits >> (56 - 8 * i));
        return c;
    };

    host.automation.take();
    EXPECT_EQ(b->SetChunk(0x656C636B, badHeader.get()), 0);
    EXPECT_EQ(b->SetChunk(aax_fourcc("xxxx"), foreign.get()), -20007);
    EXPECT_EQ(b->SetChunk(0x656C636B, nullptr), -20004);
    EXPECT_TRUE(host.automation.take().empty());
    AAX_CBoolean active = 0;
    // A chunk with another ID is reported as matching the active state.
    EXPECT_EQ(b->CompareActiveChunk(foreign.get(), &active), 0);
    EXPECT_EQ(active, 1);

    for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300}) {
        EXPECT_EQ(b->SetChunk(0x656C636B, withThresh(v).get()), 0);
        for (const std::string& e : host.automation.take())
            EXPECT_EQ(e.find("Thresh"), std::string::npos) << v << ": " << e;
        // The saved Thresh was 0.5, but the replaced value is dropped and the default 0.0 stays.
        EXPECT_EQ(b.value("Thresh"), 0.0) << v;
    }
}

// ---------------------------------------------------------------- packets
TEST_F(Registered, PacketsGoOnlyToDirtyPortsAtTheirOwnSize)
{
    Instance p(mono(), host);
    // A fresh instance posts all eight ports at once, 4 bytes each.
    EXPECT_EQ(p->GenerateCoefficients(), 0);
    std::map<int32_t, size_t> first;
    for (auto& packet : host.controller.packets)
        first[packet.port] = packet.bytes.size();
    EXPECT_EQ(first,
              (std::map<int32_t, size_t>{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}));
    host.controller.packets.clear();
    // With nothing changed since, nothing is posted.
    EXPECT_EQ(p->GenerateCoefficients(), 0);
    EXPECT_TRUE(host.controller.packets.empty());

    p->UpdateParameterNormalizedValue("Thresh", 0.25, 0);
    p->UpdateParameterNormalizedValue("MasterBypassID", 1.0, 0);
    EXPECT_EQ(p->GenerateCoefficients(), 0);
    ASSERT_EQ(host.controller.packets.size(), 2u);
    // Dispatch walks identifiers in byte order: "MasterBypassID" before "Thresh".
    EXPECT_EQ(host.controller.packets[0].port, 0);
    EXPECT_EQ(host.controller.packets[0].bytes, (std::vector<unsigned char>{1, 0, 0, 0}));
    // Thresh goes to port 2 as the float's bytes in host order, read back with memcpy; the bypass
    // on port 0 carries {1, 0, 0, 0}.
    EXPECT_EQ(host.controller.packets[1].port, 2);
    float f;
    std::memcpy(&f, host.controller.packets[1].bytes.data(), 4);
    EXPECT_EQ(f, 0.25f);
}

// -------------------------------------------------------------- algorithm
class Algorithm : public Registered {
protected:
    void fill(Runner& r, float amplitude, unsigned seed = 1)
    {
        // Uniform noise in [-amplitude, amplitude], the same for a given seed, written over every
        // channel at its current length.
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> dist(-amplitude, amplitude);
        for (auto& ch : r.in)
            for (float& s : ch)
                s = dist(rng);
    }
};

TEST_F(Algorithm, RejectsAPrivateBlockOfTheWrongSize)
{
    Instance p(mono(), host);
    const int32_t size = mono().components[0]->privateSize;
    // A vector of max_align_t gives storage aligned for any type, and at least size bytes long.
    std::vector<std::max_align_t> block(size_t(size) / sizeof(std::max_align_t) + 2);
    // The private block, field 9, is refused when one byte short or null.
    EXPECT_EQ(p->ResetFieldData(9, block.data(), uint32_t(size - 1)), -9998);
    EXPECT_EQ(p->ResetFieldData(9, nullptr, uint32_t(size)), -9998);
    unsigned char zeroed[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // A data port field is zeroed over the given length.
    EXPECT_EQ(p->ResetFieldData(3, zeroed, 8), 0);
    EXPECT_EQ(std::memcmp(zeroed, "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST_F(Algorithm, MeterFollowsGainReduction)
{
    Instance p(mono(), host);
    Runner r(*mono().components[0], *p.params, host.controller, 1);
    // Maximum gain, threshold and ratio with the compressor switched in.
    for (auto [id, v] : {std::pair{"In", 1.0}, {"InGain", 1.0}, {"Thresh", 1.0}, {"Ratio", 1.0}})
        p->UpdateParameterNormalizedValue(id, v, 0);
    p->GenerateCoefficients();
    r.in[0].assign(4096, 0.0f);
    r.process(4096);
    EXPECT_EQ(r.meter, 0.0f) << "silence: no reduction";
    r.in[0].assign(4096, 1.0f);  // +12 dB into a -20 dB threshold at 20:1
    for (int i = 0; i < 10; ++i)
        r.process(4096);
    // Ten blocks of constant full scale drive the meter to exactly 1.0, and the host's own meter
    // read agrees.
    EXPECT_EQ(r.meter, 1.0f);
    float shown = -1;
    EXPECT_EQ(host.controller.GetCurrentMeterValue(aax_fourcc("Mtr1"), &shown), 0);
    EXPECT_EQ(shown, 1.0f);
}

TEST_F(Algorithm, InSwitchesAtTheMidpoint)
{
    Instance p(mono(), host);
    Runner r(*mono().components[0], *p.params, host.controller, 1);
    // Port values are set directly here, not through parameters; port 7 carries the In switch.
    p->GenerateCoefficients();
    r.setPort(1, 1.0f);  // +12 dB in
    r.setPort(2, 1.0f);  // -20 dB threshold
    r.setPort(5, 1.0f);  // 20:1
    // Port 7 at 0.5 counts as on and 0.49 as off, each judged after 20 blocks of full-scale input.
    for (auto [in, compressing] : {std::pair{0.5f, true}, {0.49f, false}}) {
        r.setPort(7, in);
        r.in[0].assign(4096, 1.0f);
        for (int i = 0; i < 20; ++i)
            r.process(4096);
        EXPECT_EQ(r.meter > 0.5f, compressing) << in;
    }
}

TEST_F(Algorithm, MasterBypassIsBitExactWhileTheDetectorRuns)
{
    Instance p(stereo(), host);
    Runner r(*stereo().components[0], *p.params, host.controller, 2);
    for (auto [id, v] : {std::pair{"In", 1.0}, {"InGain", 1.0}, {"Thresh", 1.0}, {"MasterBypassID", 1.0}})
        p->UpdateParameterNormalizedValue(id, v, 0);
    p->GenerateCoefficients();
    // Block lengths around 64 and beyond, each with its own noise seed. memcmp demands identical
    // bits, not equal values.
    for (int32_t frames : {1, 63, 64, 65, 150, 1000}) {
        r.in[0].resize(size_t(frames));
        r.in[1].resize(size_t(frames));
        fill(r, 1.0f, unsigned(frames));
        r.process(frames);
        EXPECT_EQ(std::memcmp(r.in[0].data(), r.out[0].data(), sizeof(float) * size_t(frames)), 0) << frames;
        EXPECT_EQ(std::memcmp(r.in[1].data(), r.out[1].data(), sizeof(float) * size_t(frames)), 0) << frames;
    }
    // The detector ran on with the compressor switched out: its meter settles at 0.
    r.in[0].assign(4096, 1.0f);
    r.in[1].assign(4096, 1.0f);
    for (int i = 0; i < 10; ++i)
        r.process(4096);
    // Bypassed, the meter settles at 0 while the output still equals the input.
    EXPECT_EQ(r.meter, 0.0f);
    EXPECT_EQ(r.out[0], r.in[0]);

    // Bypass off: processed output again.
    p->UpdateParameterNormalizedValue("MasterBypassID", 0.0, 0);
    p->GenerateCoefficients();
    fill(r, 1.0f);
    r.process(1000);
    // With bypass off, the same kind of input comes out changed.
    EXPECT_NE(std::memcmp(r.in[0].data(), r.out[0].data(), sizeof(float) * 1000), 0);
}

TEST_F(Algorithm, NewInstanceProcessesDryUntilSwitchedIn)
{
    Instance p(mono(), host);
    Runner r(*mono().components[0], *p.params, host.controller, 1);
    // A new instance starts with In off.
    EXPECT_EQ(p.text("In"), "Off");
    // Settings that compress hard once the compressor is in.
    for (auto [id, v] : {std::pair{"InGain", 1.0}, {"Thresh", 1.0}, {"Ratio", 1.0}, {"Makeup", 1.0}})
        p->UpdateParameterNormalizedValue(id, v, 0);
    p->GenerateCoefficients();
    r.in[0].resize(4096);
    fill(r, 1.0f);
    r.process(4096);
    // Dry despite hard settings: output equals input and the meter shows no reduction.
    EXPECT_EQ(r.out[0], r.in[0]);
    EXPECT_EQ(r.meter, 0.0f);

    p->UpdateParameterNormalizedValue("In", 1.0, 0);
    p->GenerateCoefficients();
    // The same noise buffer, reprocessed for five blocks with the compressor switched in.
    for (int i = 0; i < 5; ++i)
        r.process(4096);
    EXPECT_NE(r.out[0], r.in[0]);
    EXPECT_GT(r.meter, 0.5f);
}

// Inf and NaN samples reach the compressor as 0: the output stays finite
// and the host's input is left as it was; bypassed, the input passes as it
// is (the last one written was NaN).
TEST_F(Algorithm, NonFiniteInputReachesTheCompressorAsZero)
{
    for (bool stereo_instance : {true, false}) {
        Instance p(stereo_instance ? stereo() : mono(), host);
        const int channels = stereo_instance ? 2 : 1;
        Runner r(*(stereo_instance ? stereo() : mono()).components[0], *p.params, host.controller, channels);
        for (auto [id, v] : {std::pair{"In", 1.0}, {"Thresh", 1.0}, {"Ratio", 1.0}})
            p->UpdateParameterNormalizedValue(id, v, 0);
        p->GenerateCoefficients();
        for (float bad : {INFINITY, -INFINITY, NAN}) {
            for (auto& ch : r.in)
                ch.assign(200, 0.5f);
            // In mono, channels - 1 is 0, so both bad samples land in channel 0.
            r.in[0][3] = r.in[size_t(channels - 1)][130] = bad;
            // A copy of the input, to prove that processing leaves the host's input buffer
            // unchanged.
            const auto host_in = r.in;
            r.process(200);
            for (const auto& ch : r.out)
                for (float s : ch)
                    ASSERT_TRUE(std::isfinite(s)) << channels << " channels, " << bad;
            for (int c = 0; c < channels; ++c)
                EXPECT_EQ(std::memcmp(r.in[size_t(c)].data(), host_in[size_t(c)].data(), 200 * sizeof(float)),
                          0);
        }
        p->UpdateParameterNormalizedValue("MasterBypassID", 1.0, 0);
        p->GenerateCoefficients();
        r.process(200);
        // Bypassed, the NaN from the last loop pass reaches the output unchanged.
        EXPECT_TRUE(std::isnan(r.out[0][3]));
    }
}

#if VLT_TEST_HOST_FP_MODE
TEST_F(Algorithm, DenormalsAreFlushedAndTheHostsModeComesBack)
{
    Instance p(stereo(), host);
    Runner r(*stereo().components[0], *p.params, host.controller, 2);
    p->UpdateParameterNormalizedValue("In", 1.0, 0);
    p->GenerateCoefficients();
    // ±1e-39 is below the smallest normal float, so every input sample is subnormal.
    r.in[0].assign(4096, 1e-39f);
    r.in[1].assign(4096, -1e-39f);
    // Captures the floating-point mode before processing, so intact() can show it is restored
    // afterwards.
    const vlt::test::HostFpMode mode;
    r.process(4096);
    EXPECT_TRUE(mode.intact());
    EXPECT_EQ(vlt::test::subnormal_count(r.out[0]) + vlt::test::subnormal_count(r.out[1]), 0);
}
#endif

TEST_F(Algorithm, ZeroOrNegativeLengthTouchesNothing)
{
    Instance p(stereo(), host);
    Runner r(*stereo().components[0], *p.params, host.controller, 2);
    p->GenerateCoefficients();
    // A marker value, so any meter write during a zero or negative length shows.
    r.meter = 0.123f;
    for (int32_t frames : {0, -5}) {
        r.process(frames);
        EXPECT_EQ(r.meter, 0.123f);
    }
}

TEST_F(Algorithm, ProcessingAllocatesNothing)
{
    Instance p(stereo(), host);
    Runner r(*stereo().components[0], *p.params, host.controller, 2);
    p->GenerateCoefficients();
    r.in[0].assign(512, 0.5f);
    r.in[1].assign(512, -0.5f);
    // This first call happens outside the counting window, so one-time buffer sizing is not
    // counted; the 50 calls that follow must not allocate.
    r.process(512);  // sizes the host's buffers
    alloc_counter::start();
    for (int i = 0; i < 50; ++i)
        r.process(512);
    EXPECT_EQ(alloc_counter::stop(), 0);
}

// -------------------------------------------------------------- GUI object
TEST_F(Registered, GuiObjectAttachesToAViewContainer)
{
    Instance p(mono(), host);
    // The GUI reaches the parameters by querying the host, so the pointer must be set before
    // Initialize.
    host.effectParameters = p.params;
    auto create = reinterpret_cast<AAX_CCreateObjectProc>(mono().procPtrs.at(1));
    void* got = nullptr;
    ASSERT_EQ(create()->QueryInterface(IID_IAAXEffectGUIV1, &got), 0);
    auto* gui = static_cast<AAX_IACFEffectGUI*>(got);
    EXPECT_EQ(gui->Initialize(&host), 0);
    // One for the instance and one for the initialised GUI.
    EXPECT_EQ(module.canUnloadNow(&host), 2);

    host.controller.meterFails = true;  // the editor then starts from 0
    for (int32_t type : {AAX_eViewContainer_Type_HWND, AAX_eViewContainer_Type_NSView}) {
        ViewContainer container(type);
        EXPECT_EQ(gui->SetViewContainer(&container), 0);
        // The GUI holds a reference to its container while attached, and gives it back when the
        // container is set to null.
        EXPECT_GT(container.refs, 0);
        EXPECT_EQ(gui->ParameterUpdated("InGain"), 0);
        // The bypass has no control in the editor, so its update is refused.
        EXPECT_EQ(gui->ParameterUpdated("MasterBypassID"), -20001);
        EXPECT_EQ(gui->SetViewContainer(nullptr), 0);
        EXPECT_EQ(container.refs, 0);
    }
    FakeString label;
    // Custom labels are not offered, and GetViewSize succeeds without writing the size, so vert
    // stays -1.
    EXPECT_EQ(gui->GetCustomLabel(0, &label), -20004);
    AAX_Point size{-1, -1};
    EXPECT_EQ(gui->GetViewSize(&size), 0);
    EXPECT_EQ(size.vert, -1);
    EXPECT_EQ(gui->Uninitialize(), 0);
    gui->Release();
    // Cleared so that later host queries no longer reach the instance.
    host.effectParameters = nullptr;
    EXPECT_EQ(module.canUnloadNow(&host), 1);

    void* other = nullptr;
    ASSERT_EQ(create()->QueryInterface(IID_IAAXEffectGUIV1, &other), 0);
    // Initialising without a host fails; the object is then released without having been
    // initialised.
    EXPECT_EQ(static_cast<AAX_IACFEffectGUI*>(other)->Initialize(nullptr), -20011);
    static_cast<AAX_IACFEffectGUI*>(other)->Release();
}

}  // namespace
}  // namespace fake
