// The string type and the reference-counted base.
#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_CString.h"
#include "CACFUnknown.h"

namespace {

// Each case appends a number at a fixed count of decimals: -0.004 at precision 2 keeps its sign as
// "-0.00", and 12.345 at precision 0 gives "12" with no decimal point.
TEST(AaxString, AppendNumberUsesFixedNotation)
{
    struct Case {
        double value;
        int32_t precision;
        const char* text;
    } cases[] = {
        {1.5, 2, "1.50"}, {-0.004, 2, "-0.00"}, {12.345, 0, "12"}, {-20.0, 2, "-20.00"}, {5.75, 2, "5.75"}};
    for (const Case& c : cases) {
        AAX_CString s("x=");
        s.AppendNumber(c.value, c.precision);
        EXPECT_EQ(s.StdString(), std::string("x=") + c.text);
    }
}

TEST(AaxString, SubStringComparisonAndNull)
{
    AAX_CString threshold("Threshold"), out;
    // SubString writes into out, which is reused across calls; each call must replace the earlier
    // contents.
    threshold.SubString(0, 3, &out);
    EXPECT_STREQ(out.Get(), "Thr");
    // A length running past the end is clamped, so asking for 20 characters of a 9-character
    // string yields the whole string.
    threshold.SubString(0, 20, &out);
    EXPECT_STREQ(out.Get(), "Threshold");
    // A start beyond the end yields an empty string rather than failing.
    threshold.SubString(50, 2, &out);
    EXPECT_STREQ(out.Get(), "");
    EXPECT_TRUE(AAX_CString("On") == AAX_CString("On"));
    // Comparison is case-sensitive.
    EXPECT_TRUE(AAX_CString("On") != AAX_CString("on"));
    // Constructing from a null pointer gives an empty, readable string instead of holding null.
    AAX_CString empty(static_cast<const char*>(nullptr));
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_STREQ(empty.Get(), "");
    EXPECT_EQ(empty.MaxLength(), 0xFFFFFFFEu);
    // Assigning null through the base interface reference must also leave an empty string.
    AAX_IString& asInterface = out;
    asInterface = static_cast<const char*>(nullptr);
    EXPECT_STREQ(out.Get(), "");
}

class Counted final : public CACFUnknown {
public:
    explicit Counted(std::atomic<int>& deletions) : m_deletions(deletions) {}
    // The shared counter lets the test observe that the final release deleted the object.
    ~Counted() override { ++m_deletions; }

private:
    std::atomic<int>& m_deletions;
};

TEST(AaxUnknown, QueryInterfaceAndLiveCount)
{
    std::atomic<int> deleted{0};
    const uint32_t before = CACFUnknown::GetActiveObjectCount();
    auto* object = new Counted(deleted);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), before + 1);
    void* out = nullptr;
    // The query counts as a reference, which is why the AddRef below returns 2.
    ASSERT_EQ(object->InternalQueryInterface(IID_IACFUnknown, &out), 0);
    EXPECT_EQ(out, object->GetPrivateUnknown());
    // The out pointer starts non-null so the test can show that a failed query clears it.
    void* none = &out;
    EXPECT_EQ(uint32_t(object->InternalQueryInterface(IID_IAAXEffectGUIV1, &none)), 0x80000004u);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(object->GetPrivateUnknown()->AddRef(), 2u);
    EXPECT_EQ(object->GetPrivateUnknown()->Release(), 1u);
    // Releasing the reference taken by the query drops the count to zero, which deletes the object
    // and restores the live count.
    EXPECT_EQ(static_cast<IACFUnknown*>(out)->Release(), 0u);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(CACFUnknown::GetActiveObjectCount(), before);
}

// Counts how often the object would have been deleted instead of deleting it.
class Reclaimed final : public CACFUnknown {
public:
    // Counting here instead of deleting keeps the object alive, since the Pair's unique_ptr still
    // owns it.
    void ReclaimMemory() override { ++reclaims; }
    std::atomic<int> reclaims{0};
};

TEST(AaxUnknown, ConcurrentReleasesReclaimOnce)
{
    // Two threads drop an object's last two references at once; exactly
    // one of them may reclaim it. Pairs of threads do so side by side, each
    // pair meeting only its own partner, so a round waits for two threads
    // to get a core, not for all of them.
    constexpr int kPairs = 4, kRounds = 30000;
    struct Pair {
        std::unique_ptr<Reclaimed> object;
        int wrong = 0;
        // Checks that the previous object was reclaimed exactly once, then installs a fresh one
        // holding two references, one for each thread of the pair.
        void next() noexcept
        {
            if (object && object->reclaims != 1)
                ++wrong;
            object = std::make_unique<Reclaimed>();
            object->InternalAddRef();
            object->InternalAddRef();
        }
    };
    struct NextObject {
        Pair* pair;
        // The barrier runs this once per round, after both partners arrive and before either
        // resumes. The next round therefore always finds a new object, and the last object is
        // still checked after the final round.
        void operator()() noexcept { pair->next(); }
    };
    std::vector<Pair> pairs(kPairs);
    std::vector<std::unique_ptr<std::barrier<NextObject>>> meet;
    for (Pair& p : pairs) {
        p.next();
        meet.push_back(std::make_unique<std::barrier<NextObject>>(2, NextObject{&p}));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 2 * kPairs; ++t)
        threads.emplace_back([&, t] {
            Pair& p = pairs[t / 2];
            for (int round = 0; round < kRounds; ++round) {
                // Each thread drops one reference per round, so the two releases race to reach
                // zero.
                p.object->InternalRelease();
                meet[t / 2]->arrive_and_wait();
            }
        });
    for (std::thread& t : threads)
        t.join();
    int wrong = 0;
    for (const Pair& p : pairs)
        wrong += p.wrong;
    EXPECT_EQ(wrong, 0) << "objects reclaimed more or less than once";
}

TEST(AaxUnknown, EmptyHostPointerThrowsAndSlotsCatchIt)
{
    ACFPtr<AAX_IACFController> empty;
    // Dereferencing an empty ACFPtr throws an int32_t.
    EXPECT_THROW(empty->SetSignalLatency(0), int32_t);
    // aax_guarded catches that throw and returns a failure code instead.
    EXPECT_EQ(uint32_t(aax_guarded([&] { return empty->SetSignalLatency(0); })), 0x8000FFFFu);
}

}  // namespace
