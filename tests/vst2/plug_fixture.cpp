/*
 * Hosts the plug-in in tests: PlugHost creates the effect through create_plug_effect with its own
 * callback and, when asked, an editor factory, records each host call in host_calls, and wraps
 * dispatching, string queries and processing. The factory is a plain function pointer, so the
 * constructor publishes the fixture in g_building while the effect is created, and RecordingEditor
 * writes its counts and calls into that fixture's editor_log. Closing goes through effClose, once,
 * from close_now or the destructor.
 */
#include "plug_fixture.h"

namespace vst2test {

namespace {

// The editor factory is a plain function: it finds the fixture being built here.
PlugHost* g_building = nullptr;

}  // namespace

// Keeps the matching calls in their recorded order; empty when none match.
std::vector<EditorCall> EditorLog::of(const std::string& what) const
{
    std::vector<EditorCall> out;
    for (const EditorCall& c : calls)
        if (c.what == what)
            out.push_back(c);
    return out;
}

bool RecordingEditor::getRect(ERect** rect)
{
    // Each call hands out the address of the same kRect.
    ++log_->rects;
    *rect = &kRect;
    return true;
}

bool RecordingEditor::open(void* parent)
{
    ++log_->opens;
    // Counted first, then forwarded so that the base editor still opens.
    return CPlugEditor::open(parent);
}

void RecordingEditor::close()
{
    ++log_->closes;
    CPlugEditor::close();
}

void RecordingEditor::setParameter(int32_t index, float value)
{
    // Recorded only; CPlugEditor::setParameter is not called here.
    log_->calls.push_back({"param", index, value, {}});
}

void RecordingEditor::setProgram(int32_t program) { log_->calls.push_back({"program", program, 0.0f, {}}); }

void RecordingEditor::set_plugin_name(const char* title) { log_->calls.push_back({"title", 0, 0.0f, title}); }

void RecordingEditor::setHostEffEnable(float enable) { log_->calls.push_back({"enable", 0, enable, {}}); }

PlugHost::PlugHost(bool with_editor)
{
    // make_editor reads g_building, which is non-null only while create_plug_effect runs.
    g_building = this;
    effect_ = create_plug_effect(callback, with_editor ? make_editor : nullptr);
    g_building = nullptr;
    // The callback records only once user points at this fixture.
    if (effect_)
        effect_->user = this;
}

PlugHost::~PlugHost() { close_now(); }

void PlugHost::close_now()
{
    if (effect_)
        effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    // Cleared so that a later close_now, such as the destructor's, sends nothing.
    effect_ = nullptr;
}

CPlugEditor* PlugHost::make_editor(CPlug* plug) { return new RecordingEditor(plug, &g_building->editor_log); }

intptr_t VST_CALL PlugHost::callback(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void*,
                                     float opt)
{
    // Calls from an effect with no user set are answered 0 and not recorded.
    if (e && e->user) {
        PlugHost* host = static_cast<PlugHost*>(e->user);
        host->host_calls.push_back({opcode, index, value, opt});
        // during_call receives the entry just appended, so the host's own reaction runs inside the
        // callback.
        if (host->during_call)
            host->during_call(host->host_calls.back());
    }
    return 0;
}

intptr_t PlugHost::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) const
{
    // Requires effect_ to be non-null; nothing here checks it.
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string PlugHost::text(int32_t opcode, int32_t index, intptr_t value) const
{
    // Zeroed, so the result is an empty string when the plug-in writes nothing.
    std::array<char, 256> buffer{};
    dispatch(opcode, index, value, buffer.data());
    return buffer.data();
}

void PlugHost::process(const std::vector<float>& left, const std::vector<float>& right,
                       std::vector<float>& out_left, std::vector<float>& out_right) const
{
    // Inputs are copied because processReplacing takes non-const pointers; the frame count comes
    // from left, so right and both outputs must be at least as long.
    std::vector<float> in_l = left, in_r = right;
    out_left.assign(left.size(), 0.0f);
    out_right.assign(right.size(), 0.0f);
    float* in[2] = {in_l.data(), in_r.data()};
    float* out[2] = {out_left.data(), out_right.data()};
    effect_->processReplacing(effect_, in, out, static_cast<int32_t>(left.size()));
}

std::vector<float> PlugHost::process_constant(float level, int32_t frames) const
{
    // One buffer feeds both channels and only the left output is returned: level 0.5 over 64
    // frames yields 64 left samples.
    const std::vector<float> in(static_cast<std::size_t>(frames), level);
    std::vector<float> out_l, out_r;
    process(in, in, out_l, out_r);
    return out_l;
}

}  // namespace vst2test
