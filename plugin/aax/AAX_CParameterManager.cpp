/*
 * Keeps two views of the same owned parameter pointers: a vector in insertion order, which gives
 * each parameter its index, and a map from identifier text to pointer for lookup. The two
 * containers are always changed together. AddParameter fills both and hands each new parameter the
 * automation delegate stored by Initialize, so Initialize has to run before any parameter is
 * added. RemoveAllParameters deletes every parameter and TakeAllParameters hands them all to the
 * caller; each empties both containers.
 */
#include "AAX_CParameterManager.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

void AAX_CParameterManager::AddParameter(AAX_IParameter* p)
{
    if (!p)
        return;
    // Taking ownership at once means every early return below deletes a refused parameter, unless
    // ownership is released first.
    std::unique_ptr<AAX_IParameter> owned(p);
    // The lookup is by identifier text, so a second, different object with an existing identifier
    // is deleted and the first one stays.
    auto found = m_byID.find(p->Identifier());
    if (found != m_byID.end()) {
        // Deleting here would leave dangling entries in both containers, so the very same pointer
        // is released and kept.
        if (found->second == p)
            owned.release();  // the same object twice: it is already ours
        return;
    }
    // If reserve throws, nothing has changed and owned deletes p. After the map entry exists,
    // push_back cannot reallocate or throw, so the two containers stay in step.
    m_parameters.reserve(m_parameters.size() + 1);
    m_byID.emplace(p->Identifier(), p);
    m_parameters.push_back(owned.release());
    p->SetAutomationDelegate(m_automation);
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID id)
{
    return const_cast<AAX_IParameter*>(std::as_const(*this).GetParameterByID(id));
}

const AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID id) const
{
    // A null id gets null back, because the map key is a std::string, which cannot be built from a
    // null pointer.
    if (!id)
        return nullptr;
    auto found = m_byID.find(id);
    return found == m_byID.end() ? nullptr : found->second;
}

int32_t AAX_CParameterManager::ControlIndexFromID(AAX_CParamID id) const
{
    if (!id)
        return -1;
    // A linear scan over the vector, so the result matches GetParameter's index. It returns -1
    // when no identifier matches.
    for (size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i] && std::strcmp(m_parameters[i]->Identifier(), id) == 0)
            return int32_t(i);
    return -1;
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index)
{
    return const_cast<AAX_IParameter*>(std::as_const(*this).GetParameter(index));
}

const AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const
{
    // Valid indices are 0 .. NumParameters() - 1; anything else gives null.
    if (index < 0 || index >= NumParameters())
        return nullptr;
    return m_parameters[size_t(index)];
}

void AAX_CParameterManager::RemoveAllParameters()
{
    // The manager owns each pointer, and its destructor runs this.
    for (AAX_IParameter* p : m_parameters)
        delete p;
    m_parameters.clear();
    m_byID.clear();
}

std::vector<std::unique_ptr<AAX_IParameter>> AAX_CParameterManager::TakeAllParameters()
{
    std::vector<std::unique_ptr<AAX_IParameter>> taken;
    taken.reserve(m_parameters.size());
    for (AAX_IParameter* p : m_parameters) {
        taken.emplace_back(p);
        p->SetAutomationDelegate(nullptr);
    }
    m_parameters.clear();
    m_byID.clear();
    return taken;
}
