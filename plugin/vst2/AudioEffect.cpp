/*
 * Turns each host entry in the AEffect record into a virtual call on the object found through the
 * record's object field. Every entry runs through guarded, so a missing object or a thrown
 * exception becomes a fixed fallback answer. The dispatcher entry also tracks, per thread, which
 * objects it is already inside, so an object closed during an inner call is deleted only when its
 * outermost dispatcher call returns. Host calls go out directly, or wait in a queue on a thread
 * that defers them until deliverHostCalls runs on the host's thread.
 */
#include "AudioEffect.h"

#include <cstring>

namespace {

// A null record gives a null object, which guarded answers with its fallback.
AudioEffect* object_of(AEffect* e) { return e ? static_cast<AudioEffect*>(e->object) : nullptr; }

// The objects whose dispatcher this thread is inside, outermost first. A
// host may answer a call that one of them makes (the editor's calls handed
// over at effEditIdle) by closing it: the object then goes once the
// outermost of its calls on this thread returns, not under its own feet.
constexpr int kNesting = 16;
// Calls nested deeper than kNesting are counted in t_depth but not recorded.
thread_local AudioEffect* t_inside[kNesting];
thread_local int t_depth = 0;

class Inside {
public:
    explicit Inside(AudioEffect* e)
    {
        // Only recorded entries are scanned. The outermost call (depth 0) scans nothing and is
        // never nested.
        for (int i = 0; i < t_depth && i < kNesting; ++i)
            nested_ = nested_ || t_inside[i] == e;
        if (t_depth < kNesting)
            t_inside[t_depth] = e;
        ++t_depth;
    }
    // Pops unconditionally, so t_depth stays balanced even for unrecorded depths.
    ~Inside() { --t_depth; }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;
    // An outer call of the same object is still running on this thread.
    bool nested() const { return nested_; }

private:
    bool nested_ = false;
};

// Runs a call on the object behind e; no exception gets back to the host,
// which answers fallback instead.
template <typename R, typename Call>
R guarded(AEffect* e, R fallback, Call&& call) noexcept
{
    // Both a null record and any exception from the call yield fallback.
    AudioEffect* self = object_of(e);
    if (!self)
        return fallback;
    try {
        return call(*self);
    } catch (...) {
        return fallback;
    }
}

// For calls with no answer: wraps them as int-returning calls with a fallback of 0 and drops the
// result.
template <typename Call>
void guarded(AEffect* e, Call&& call) noexcept
{
    guarded(e, 0, [&](AudioEffect& self) {
        call(self);
        return 0;
    });
}

}  // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams)
{
    // Zeroing first leaves every record field not set below (initialDelay among them) at 0.
    std::memset(&cEffect, 0, sizeof(cEffect));
    cEffect.magic = vst2::kEffectMagic;
    cEffect.dispatcher = dispatchEffectClass;
    cEffect.process = __processClassDeprecated;
    cEffect.setParameter = setParameterClass;
    cEffect.getParameter = getParameterClass;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    // One input and two outputs are defaults that a subclass replaces through setNumInputs and
    // setNumOutputs.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = effFlagsCanReplacing;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = vst2::fourcc("NoEf");
    cEffect.version = 1;
    cEffect.processReplacing = processClassReplacing;
    cEffect.processDoubleReplacing = processClassDoubleReplacing;
}

AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::setEditor(AEffEditor* e)
{
    editor = e;
    hasEditor(e != nullptr);
}

// Sets or clears only the bits in flag and leaves the others as they are.
void AudioEffect::setFlag(int32_t flag, bool on)
{
    cEffect.flags = on ? (cEffect.flags | flag) : (cEffect.flags & ~flag);
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // On a deferring thread, only pointer-free notifications are queued and answered 1. Everything
    // else answers 0 without reaching the host.
    if (vst2::HostCallQueue::this_thread_defers()) {
        if (!vst2::HostCallQueue::can_wait(opcode, ptr))
            return 0;
        hostCalls.push(vst2::HostCall{opcode, index, value, opt});
        return 1;
    }
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::deliverHostCalls()
{
    // The queue is emptied only by a thread allowed to call the host. Queued calls never carried a
    // pointer, so each goes out with a null ptr.
    if (vst2::HostCallQueue::this_thread_defers())
        return;
    hostCalls.deliver([this](const vst2::HostCall& c) {
        if (audioMaster)
            audioMaster(&cEffect, c.opcode, c.index, c.value, nullptr, c.opt);
    });
}

void AudioEffect::finishHostCalls()
{
    // Ends are pushed for gestures still open before delivery, so the host never keeps a gesture
    // that nothing will end.
    hostCalls.end_open_gestures();
    deliverHostCalls();
}

void AudioEffect::setParameterAutomated(int32_t index, float value)
{
    // The value is applied first, then the host hears it as opt.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

// The unsigned cast turns negative opcodes into huge values. For example, -1 becomes 4294967295,
// which is above effSetChunk and so answers 0.
intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    // Only the 1.0 opcodes live here; everything later is the subclass's.
    if (static_cast<uint32_t>(opcode) > effSetChunk)
        return 0;
    char* text = static_cast<char*>(ptr);
    switch (opcode) {
    case effOpen: open(); return 0;
    case effClose: close(); return 0;
    case effSetProgram:
        // Out-of-range program numbers are ignored rather than clamped.
        if (value >= 0 && value < numPrograms)
            setProgram(static_cast<int32_t>(value));
        return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName:
        if (text)
            setProgramName(text);
        return 0;
    case effGetProgramName:
        if (text)
            getProgramName(text);
        return 0;
    case effGetParamLabel:
        if (text)
            getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        if (text)
            getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        if (text)
            getParameterName(index, text);
        return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(static_cast<int32_t>(value)); return 0;
    case effMainsChanged:
        if (value == 0)
            suspend();
        else
            resume();
        return 0;
    case effEditGetRect: return editor && ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen: return editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor)
            editor->close();
        return 0;
    case effEditIdle:
        if (editor)
            editor->idle();
        return 0;
    case effIdentify: return vst2::fourcc("NvEf");
    // A null ptr answers 0. A nonzero index reaches getChunk as true.
    case effGetChunk: return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
    case effSetChunk: return setChunk(ptr, value, index != 0);
    default: return 0;
    }
}

intptr_t VST_CALL AudioEffect::dispatchEffectClass(AEffect* e, int32_t opcode, int32_t index, intptr_t value,
                                                   void* ptr, float opt)
{
    return guarded(e, intptr_t{0}, [&](AudioEffect& self) -> intptr_t {
        bool nested = false;
        intptr_t answer = 0;
        {
            // The scope ends Inside before the possible delete below, so this thread's depth is
            // restored first.
            const Inside inside(&self);
            nested = inside.nested();
            answer = self.dispatcher(opcode, index, value, ptr, opt);
        }
        // effClose always answers 1, whatever the dispatcher returned. For example, an effEditIdle
        // call whose editor's host call makes the host send effClose: the inner call is nested, so
        // it only marks the object closed. The outer idle call then sees closed and not nested,
        // and deletes the object.
        if (opcode == effClose) {
            self.closed = true;
            answer = 1;
        }
        // The host is done with the plug-in: the object goes with it.
        if (self.closed && !nested)
            delete &self;
        // answer is a local, so it can still be returned after the delete.
        return answer;
    });
}

// A missing object or an exception reads as 0.0f.
float VST_CALL AudioEffect::getParameterClass(AEffect* e, int32_t index)
{
    return guarded(e, 0.0f, [&](AudioEffect& self) { return self.getParameter(index); });
}

void VST_CALL AudioEffect::setParameterClass(AEffect* e, int32_t index, float value)
{
    guarded(e, [&](AudioEffect& self) { self.setParameter(index, value); });
}

void VST_CALL AudioEffect::__processClassDeprecated(AEffect* e, float** in, float** out, int32_t n)
{
    guarded(e, [&](AudioEffect& self) { self.__processDeprecated(in, out, n); });
}

void VST_CALL AudioEffect::processClassReplacing(AEffect* e, float** in, float** out, int32_t n)
{
    guarded(e, [&](AudioEffect& self) { self.processReplacing(in, out, n); });
}

void VST_CALL AudioEffect::processClassDoubleReplacing(AEffect* e, double** in, double** out, int32_t n)
{
    guarded(e, [&](AudioEffect& self) { self.processDoubleReplacing(in, out, n); });
}
