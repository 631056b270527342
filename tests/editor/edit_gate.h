// A host that holds the plug-in's next beginEdit in its callback until it
// lets go, as a host does that waits on a lock of its own or shows a dialog
// there; the thread that delivered it (the host's own, at its idle) waits
// inside the callback meanwhile.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "plugin_host.h"

class EditGate {
public:
    // Arms the gate for the next beginEdit (it starts armed).
    void arm()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = true;
        held_ = released_ = false;
    }
    // From the instance's host callback (PluginInstance::on_call).
    void pass(const HostCall& c)
    {
        if (c.opcode != audioMasterBeginEdit)
            return;
        std::unique_lock<std::mutex> lock(mutex_);
        if (!armed_)
            return;
        armed_ = false;
        held_ = true;
        cv_.notify_all();
        cv_.wait(lock, [&] { return released_; });
    }
    bool was_held()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return held_;
    }
    // True once a beginEdit is held; false after cap, which only guards
    // against a hang.
    bool wait_held(std::chrono::seconds cap)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, cap, [&] { return held_; });
    }
    // Lets the held call (or the next one) go; the gate is then disarmed.
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        armed_ = false;
        released_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool armed_ = true, held_ = false, released_ = false;
};
