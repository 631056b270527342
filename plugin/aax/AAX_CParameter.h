/*
 * A typed parameter keeps its value in real units and converts it through two cloned delegates:
 * the taper maps between 0..1 and real values, and the display maps between real values and text.
 * Every plug-in side change (a normalized set, the default, a step, a string or a typed setter)
 * goes into set_path. The host's answer arrives through UpdateNormalizedValue, which stores the
 * value and posts it back. The m_needNotify flag forces that post even when nothing changed, for
 * example after a taper swap or a direct set with no automation.
 */
#pragma once
// A parameter over a value type (float for the knobs and the switch, bool
// for the master bypass). Changes made by the plug-in go to the host's
// automation as touch / set request / release; the value itself changes
// only when the host answers through UpdateNormalizedValue, unless no
// automation is attached.
#include <cstring>
#include <map>
#include <memory>
#include <type_traits>

#include "AAX_HostWrappers.h"
#include "AAX_IParameter.h"
#include "host_value.h"

template <class T>
class AAX_CParameter final : public AAX_IParameter {
    // Only float and bool are allowed, and the typed accessors answer only for the exact value
    // type.
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, bool>);

public:
    AAX_CParameter(AAX_CParamID identifier, const AAX_CString& name, T defaultValue,
                   const AAX_ITaperDelegate<T>& taper, const AAX_IDisplayDelegate<T>& display,
                   bool automatable)
        : m_name(name), m_automatable(automatable), m_taper(taper.Clone()), m_display(display.Clone()),
          m_default(defaultValue)
    {
        std::strncpy(m_identifier, identifier ? identifier : "", sizeof m_identifier - 1);
        // m_type still holds its Continuous default here, so every new parameter starts with 128
        // steps; a later SetType does not change the count.
        SetNumberOfSteps(m_type == AAX_eParameterType_Continuous ? 128 : 2);
        // No automation is attached yet, so the default is stored directly and m_needNotify is
        // cleared.
        SetToDefaultValue();
    }

    // A parameter that is still attached unregisters itself, so the delegate must outlive it.
    ~AAX_CParameter() override
    {
        if (m_automation)
            m_automation->UnregisterParameter(m_identifier);
    }

    AAX_CParamID Identifier() const override { return m_identifier; }
    void SetName(const AAX_CString& name) override { m_name = name; }
    const AAX_CString& Name() const override { return m_name; }
    // Short names are keyed by length, so a second name of the same length replaces the first.
    void AddShortenedName(const AAX_CString& name) override { m_shortNames[name.Length()] = name; }
    void ClearShortenedNames() override { m_shortNames.clear(); }
    bool Automatable() const override { return m_automatable; }

    // Example with short names of lengths 3 and 6 and a 10-character full name: for length 4,
    // upper_bound finds 6 and steps back to the 3-character name. For length 2 it finds the first
    // key, so the 3-character name is returned even though it is longer.
    const AAX_CString& ShortenedName(int32_t length) const override
    {
        if (length < 0 || m_shortNames.empty() || m_name.Length() <= uint32_t(length))
            return m_name;
        auto above = m_shortNames.upper_bound(uint32_t(length));
        if (above == m_shortNames.begin())
            return above->second;  // every key is longer: the shortest one
        return std::prev(above)->second;
    }

    // Moves the registration from the old delegate to the new one; null detaches the parameter,
    // and sets then apply directly.
    void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) override
    {
        if (m_automation)
            m_automation->UnregisterParameter(m_identifier);
        m_automation = delegate;
        if (m_automation)
            m_automation->RegisterParameter(m_identifier);
    }

    void Touch() override
    {
        if (m_automation)
            m_automation->PostTouchRequest(m_identifier);
    }
    void Release() override
    {
        if (m_automation)
            m_automation->PostReleaseRequest(m_identifier);
    }

    // The value requested is the taper's real-and-back round trip of n, not n itself.
    void SetNormalizedValue(double n) override
    {
        set_path(m_taper->RealToNormalized(m_taper->NormalizedToReal(n)));
    }
    double GetNormalizedValue() const override { return m_taper->RealToNormalized(m_value); }
    // Only the stored default changes, constrained by the taper; the current value is untouched.
    void SetNormalizedDefaultValue(double n) override
    {
        m_default = m_taper->ConstrainRealValue(m_taper->NormalizedToReal(n));
    }
    double GetNormalizedDefaultValue() const override { return m_taper->RealToNormalized(m_default); }
    void SetToDefaultValue() override { set_path(m_taper->RealToNormalized(m_default)); }
    void SetNumberOfSteps(uint32_t steps) override { m_steps = steps; }
    uint32_t GetNumberOfSteps() const override { return m_steps; }

    // Example with 5 steps at 0.6: 0.6 / 0.25 = 2.4, plus 0.5 gives 2.9, truncated to step 2. A
    // NaN fails k > 0 and gives step 0, and anything past the top is held at 4.
    uint32_t GetStepValue() const override
    {
        if (m_steps < 2)
            return 0;
        double k = GetNormalizedValue() / (1.0 / double(m_steps - 1)) + 0.5;
        if (!(k > 0))
            k = 0;
        if (k > double(m_steps - 1))
            k = double(m_steps - 1);
        return uint32_t(k);
    }

    // Example with 5 steps: step 3 sets 0.75, and step 7 gives 1.75, which is clamped to 1.
    void SetStepValue(uint32_t step) override
    {
        if (m_steps < 2)
            return;
        double n = double(step) * (1.0 / double(m_steps - 1));
        SetNormalizedValue(vlt::params::clamp_unit(n));
    }

    bool GetValueString(AAX_CString* text) const override { return m_display->ValueToString(m_value, text); }
    bool GetValueString(int32_t maxChars, AAX_CString* text) const override
    {
        return m_display->ValueToString(m_value, maxChars, text);
    }

    // The normalized value is written before the range check, so a false return can still leave *n
    // set.
    bool GetNormalizedValueFromString(const AAX_CString& text, double* n) const override
    {
        T real{};
        if (!m_display->StringToValue(text, &real))
            return false;
        if (n)
            *n = m_taper->RealToNormalized(real);
        return in_range(real);
    }

    bool GetStringFromNormalizedValue(double n, AAX_CString& text) const override
    {
        const T real = m_taper->NormalizedToReal(n);
        return m_display->ValueToString(real, &text) && in_range(real);
    }

    bool GetStringFromNormalizedValue(double n, int32_t maxChars, AAX_CString& text) const override
    {
        const T real = m_taper->NormalizedToReal(n);
        return m_display->ValueToString(real, maxChars, &text) && in_range(real);
    }

    // Unlike the normalized string conversion, this does not check the range.
    bool SetValueFromString(const AAX_CString& text) override
    {
        T real{};
        if (!m_display->StringToValue(text, &real))
            return false;
        set_path(m_taper->RealToNormalized(real));
        return true;
    }

    // Each accessor succeeds only for T itself, so a float parameter refuses bool, int32 and
    // double, and a bool parameter refuses all but bool.
    bool GetValueAsBool(bool* v) const override { return get_as(v); }
    bool GetValueAsInt32(int32_t* v) const override { return get_as(v); }
    bool GetValueAsFloat(float* v) const override { return get_as(v); }
    bool GetValueAsDouble(double* v) const override { return get_as(v); }
    bool GetValueAsString(AAX_IString*) const override { return false; }
    bool SetValueWithBool(bool v) override { return set_as(v); }
    bool SetValueWithInt32(int32_t v) override { return set_as(v); }
    bool SetValueWithFloat(float v) override { return set_as(v); }
    bool SetValueWithDouble(double v) override { return set_as(v); }
    bool SetValueWithString(const AAX_IString&) override { return false; }

    void SetType(AAX_EParameterType type) override { m_type = type; }
    AAX_EParameterType GetType() const override { return m_type; }
    void SetOrientation(int32_t o) override { m_orientation = o; }
    int32_t GetOrientation() const override { return m_orientation; }

    // With preserveValue, the real value is kept and requested at the new taper's position through
    // set_path. Otherwise the old normalized position is kept and applied directly, with no touch
    // or set request. Setting m_needNotify first makes the host hear either result even if nothing
    // moved.
    void SetTaperDelegate(AAX_ITaperDelegateBase& taper, bool preserveValue) override
    {
        auto* typed = dynamic_cast<AAX_ITaperDelegate<T>*>(&taper);
        if (!typed)
            return;  // a taper over another value type cannot serve this parameter
        const double n = GetNormalizedValue();
        m_taper.reset(typed->Clone());
        m_needNotify = true;
        if (preserveValue)
            set_path(m_taper->RealToNormalized(m_value));
        else
            UpdateNormalizedValue(n);
    }

    // A new display does not change the value; the current value is posted again.
    void SetDisplayDelegate(AAX_IDisplayDelegateBase& display) override
    {
        auto* typed = dynamic_cast<AAX_IDisplayDelegate<T>*>(&display);
        if (!typed)
            return;
        m_display.reset(typed->Clone());
        if (m_automation)
            m_automation->PostCurrentValue(m_identifier, GetNormalizedValue());
    }

    // Called for the host's answer, for direct sets without automation, and by SetTaperDelegate.
    // Example: with m_value at the real value for 0.5 and no pending notify, n = 0.5 returns at
    // once, while n = 1.3 stores the taper's value for it and still posts.
    void UpdateNormalizedValue(double n) override
    {
        const T real = m_taper->NormalizedToReal(n);
        // A host's NaN, infinity or value beyond 0..1 is taken as the
        // nearer end (NaN as the minimum). The host is told what the
        // parameter holds, also when that did not change, so that it does
        // not keep a value the plug-in never took.
        const bool takenAsGiven = n >= 0.0 && n <= 1.0;
        if (!m_needNotify && real == m_value && takenAsGiven)
            return;
        m_value = real;
        if (m_automation)
            m_automation->PostCurrentValue(m_identifier, GetNormalizedValue());
        m_needNotify = false;
    }

    // Read by tests and by the editors' value pull.
    T Value() const { return m_value; }
    // True until the next store-and-post in UpdateNormalizedValue clears it.
    bool NeedsNotify() const { return m_needNotify; }

private:
    // With automation, the value does not change here; it changes when the host answers the
    // request. Without automation, m_needNotify forces UpdateNormalizedValue to store and post the
    // value.
    void set_path(double n)
    {
        if (m_automation) {
            Touch();
            // The host may end the effect inside the touch: the parameter
            // is then no longer its.
            if (m_automation)
                m_automation->PostSetValueRequest(m_identifier, n);
            Release();
            return;
        }
        m_needNotify = true;
        UpdateNormalizedValue(n);
    }

    // Both bounds are inclusive, and a NaN passes both negated tests.
    bool in_range(T real) const
    {
        return !(real > m_taper->GetMaximumValue()) && !(real < m_taper->GetMinimumValue());
    }

    template <class U>
    bool get_as(U* out) const
    {
        // The branch is chosen at compile time, so each mismatching instantiation reduces to a
        // plain false.
        if constexpr (std::is_same_v<U, T>) {
            if (out)
                *out = m_value;
            return true;
        }
        return false;
    }

    template <class U>
    bool set_as(U v)
    {
        if constexpr (std::is_same_v<U, T>) {
            set_path(m_taper->RealToNormalized(v));
            return true;
        }
        return false;
    }

    // Holds at most 31 characters: the zero fill and the copy limit keep it terminated, and longer
    // IDs are cut.
    char m_identifier[32] = {};
    AAX_CString m_name;
    std::map<uint32_t, AAX_CString> m_shortNames;
    bool m_automatable;
    uint32_t m_steps = 0;
    AAX_EParameterType m_type = AAX_eParameterType_Continuous;
    int32_t m_orientation = 0;
    std::unique_ptr<AAX_ITaperDelegate<T>> m_taper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> m_display;
    AAX_IAutomationDelegate* m_automation = nullptr;
    // Starts true, so the first stored value is always posted.
    bool m_needNotify = true;
    // m_value and m_default are held in real units, not normalized.
    T m_value{};
    T m_default;
};
