// Effect parameters whose host ends them from inside a call that reaches
// the host through a parameter: the automation's touch request that a set
// sends first (the editor's drag, or the host's own set) uninitialises the
// effect, and in one row releases it too. The set finishes on live
// objects, sends the host nothing more, and the host's references come
// back balanced; under AddressSanitizer a freed parameter, wrapper or
// effect reached afterwards stops the test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CEffectParameters.h"
#include "AAX_CParameter.h"
#include "fake_host.h"

namespace {

class OneParameter final : public AAX_CEffectParameters {
public:
    AAX_Result EffectInit() override
    {
        mParameterManager.AddParameter(new AAX_CParameter<float>(
            "Gain", AAX_CString("Gain"), 0.0f, AAX_CLinearTaperDelegate<float, 0>(0, 1),
            AAX_CBinaryDisplayDelegate<float>("0", "1"), true));
        return AAX_SUCCESS;
    }
};

TEST(EffectEndedInsideAHostCall, TheSetFinishesOnLiveObjectsAndSendsNothingMore)
{
    const struct {
        const char* name;
        bool release;
    } rows[] = {{"uninitialised", false}, {"uninitialised and released", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fake::Host host;
        auto* effect = new OneParameter();
        IACFUnknown* reference = effect->GetPrivateUnknown();
        reference->AddRef();  // the host's
        ASSERT_EQ(effect->Initialize(&host), 0);
        host.automation.take();
        bool ended = false;
        host.automation.onTouch = [&] {
            if (ended)
                return;
            ended = true;
            effect->Uninitialize();
            if (row.release) {
                reference->Release();
                reference = nullptr;
            }
        };
        EXPECT_EQ(effect->SetParameterNormalizedValue("Gain", 0.5), 0);
        host.automation.onTouch = nullptr;
        EXPECT_TRUE(ended) << "the set sent no touch";
        EXPECT_EQ(host.automation.take(), (std::vector<std::string>{"touch Gain", "unregister Gain"}));
        if (reference)
            reference->Release();
        EXPECT_TRUE(host.balanced());
    }
}

}  // namespace
