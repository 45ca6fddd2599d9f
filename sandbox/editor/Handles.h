#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace sandbox
{
// Specialised beside each service: what stands behind a kind of handle.
template <typename Handle>
struct ObjectBehind;

// The handles that the editor gives out. A handle is a number that is never used again, so one that is stale, released
// twice or of another kind is always a fault. Any thread may use this.
class Handles
{
public:
    // A handle that the plug-in must release.
    template <typename Handle>
    Handle Give(typename ObjectBehind<Handle>::Type object)
    {
        return Add<Handle>(std::move(object), true);
    }

    // A handle that stays the editor's.
    template <typename Handle>
    Handle Lend(typename ObjectBehind<Handle>::Type object)
    {
        return Add<Handle>(std::move(object), false);
    }

    template <typename Handle>
    typename ObjectBehind<Handle>::Type& operator[](Handle handle)
    {
        const std::scoped_lock lock(m_mutex);
        return *static_cast<typename ObjectBehind<Handle>::Type*>(Find(handle, typeid(Handle))->second.object.get());
    }

    template <typename Handle>
    void Release(Handle handle)
    {
        const std::scoped_lock lock(m_mutex);
        m_entries.erase(Find(handle, typeid(Handle)));
    }

    // What the plug-in has not released, such as "2 WideString"; empty when there is nothing.
    std::string Outstanding() const;

private:
    struct Entry
    {
        const std::type_info* kind;
        std::shared_ptr<void> object;
        bool given;
    };
    using Entries = std::map<const void*, Entry>;

    template <typename Handle, typename Object>
    Handle Add(Object object, bool given)
    {
        const std::scoped_lock lock(m_mutex);
        const auto handle = reinterpret_cast<Handle>(++m_lastNumber);
        m_entries[handle] = {&typeid(Handle), std::make_shared<Object>(std::move(object)), given};
        return handle;
    }

    Entries::iterator Find(const void* handle, const std::type_info& kind);

    mutable std::mutex m_mutex; // guards the two below, but not the objects
    Entries m_entries;
    std::uintptr_t m_lastNumber = 0;
};
} // namespace sandbox
