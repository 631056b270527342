#pragma once
// The VST3 bundle as a macOS host opens it, for the AddressSanitizer view
// tests: loaded through its bundle, entered (bundleEntry), its factory at
// hand and controllers made from its second class; leave() gives the
// factory back and calls bundleExit.
#include <string>

#include "bundle_loader.h"
#include "ipluginbase.h"
#include "ivsteditcontroller.h"

class EnteredVst3Bundle {
public:
    explicit EnteredVst3Bundle(const std::string& folder) : bundle_(mac_host::load_bundle(folder))
    {
        if (!bundle_) {
            error_ = bundle_.error();
            return;
        }
        auto enter = reinterpret_cast<bool (*)(CFBundleRef)>(bundle_.symbol("bundleEntry"));
        exit_ = reinterpret_cast<bool (*)()>(bundle_.symbol("bundleExit"));
        auto factory_of =
            reinterpret_cast<Steinberg::IPluginFactory* (*)()>(bundle_.symbol("GetPluginFactory"));
        if (!enter || !exit_ || !factory_of)
            error_ = "an entry point is missing";
        else if (!enter(bundle_.ref()))
            error_ = "bundleEntry failed";
        else
            factory_ = factory_of();
    }
    explicit operator bool() const { return factory_ != nullptr; }
    const std::string& error() const { return error_; }

    // A new controller, not yet initialised; null when the factory refuses.
    Steinberg::Vst::IEditController* make_controller() const
    {
        Steinberg::PClassInfo info{};
        void* obj = nullptr;
        if (!factory_ || factory_->getClassInfo(1, &info) != Steinberg::kResultOk ||
            factory_->createInstance(info.cid, Steinberg::Vst::IEditController::iid, &obj) !=
                Steinberg::kResultOk)
            return nullptr;
        return static_cast<Steinberg::Vst::IEditController*>(obj);
    }
    // What bundleExit answers.
    bool leave()
    {
        if (factory_)
            factory_->release();
        factory_ = nullptr;
        return exit_ && exit_();
    }

private:
    mac_host::LoadedBundle bundle_;
    bool (*exit_)() = nullptr;
    Steinberg::IPluginFactory* factory_ = nullptr;
    std::string error_;
};
