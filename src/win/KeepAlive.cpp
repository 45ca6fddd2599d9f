#include "win/KeepAlive.h"

#include "win/Module.h"

#include <utility>

namespace
{
// Every slot of the module, by index. Filled while the module's globals are made, before any thread of ours.
std::vector<SharedSlotBase*>& Slots()
{
    static std::vector<SharedSlotBase*> slots;
    return slots;
}

// A plain pointer, so that the thread has nothing to destroy at its end.
thread_local const KeepAlive* t_keepAlive = nullptr;
} // namespace

SharedSlotBase::SharedSlotBase() : m_index(Slots().size())
{
    Slots().push_back(this);
}

std::shared_ptr<void> SharedSlotBase::Current() const
{
    if (const KeepAlive* const held = t_keepAlive)
    {
        if (const std::shared_ptr<void>* const object = held->Find(m_index))
            return *object;
    }
    return m_object.load();
}

KeepAlive KeepAlive::Take()
{
    KeepAlive keepAlive;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(ThisModule()),
                            keepAlive.m_module.Put()))
        return {};
    // Work that starts under a keep-alive holds what that one holds, even after the slots were emptied.
    keepAlive.m_objects.reserve(Slots().size());
    for (const SharedSlotBase* const slot : Slots())
        keepAlive.m_objects.push_back(slot->Current());
    return keepAlive;
}

HMODULE KeepAlive::ReleaseModule()
{
    m_objects.clear();
    return m_module.Release();
}

const std::shared_ptr<void>* KeepAlive::Find(size_t index) const
{
    return index < m_objects.size() ? &m_objects[index] : nullptr;
}

KeepAliveScope::KeepAliveScope(const KeepAlive& keepAlive) : m_outer(std::exchange(t_keepAlive, &keepAlive)) {}

KeepAliveScope::~KeepAliveScope()
{
    t_keepAlive = m_outer;
}

const KeepAlive* KeepAliveScope::Current()
{
    return t_keepAlive;
}
