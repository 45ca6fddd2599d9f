// What work that may outlive the plug-in's unload holds for as long as it runs. The unload waits only so long for
// background work and then goes on, freeing what it made; work that is still running must find all that it touches
// in place. The thread helpers and the job framework take a keep-alive themselves, so that no work can forget it.
#pragma once

#include "win/Handle.h"

#include <atomic>
#include <memory>
#include <vector>

// One of the shared objects that background work reads, such as a service library. The plug-in fills it at start-up
// and empties it at unload. Work that runs under a keep-alive reads the object that was there when the work began,
// also after the unload emptied the slot; elsewhere, the slot's current object. A slot is a global of the module,
// made before the module's first thread starts.
template <typename T>
class SharedSlot;

class SharedSlotBase
{
public:
    SharedSlotBase(const SharedSlotBase&) = delete;
    SharedSlotBase& operator=(const SharedSlotBase&) = delete;

protected:
    SharedSlotBase();
    ~SharedSlotBase() = default;

    std::shared_ptr<void> Current() const;
    void Replace(std::shared_ptr<void> object) { m_object.store(std::move(object)); }

private:
    friend class KeepAlive;

    const size_t m_index;
    std::atomic<std::shared_ptr<void>> m_object;
};

// Holds this module loaded and each slot's object alive. It keeps no code of ours from being unmapped at its own
// end, so it ends only where something else holds the module: on a thread of StartThread, which lets go of the
// module last of all, or on the user-interface thread while the host has us loaded.
class KeepAlive
{
public:
    // Empty when the module could not be held.
    static KeepAlive Take();

    KeepAlive() = default;
    KeepAlive(KeepAlive&&) noexcept = default;
    KeepAlive& operator=(KeepAlive&&) noexcept = default;
    ~KeepAlive() = default;

    explicit operator bool() const { return static_cast<bool>(m_module); }

    // The objects go first. The module reference is the caller's, for FreeLibraryAndExitThread.
    [[nodiscard]] HMODULE ReleaseModule();

private:
    friend class SharedSlotBase;

    const std::shared_ptr<void>* Find(size_t index) const;

    UniqueModule m_module;
    std::vector<std::shared_ptr<void>> m_objects; // by slot
};

// Makes a keep-alive the calling thread's own while this lives: slots answer from it. Scopes nest.
class [[nodiscard]] KeepAliveScope
{
public:
    explicit KeepAliveScope(const KeepAlive& keepAlive);
    KeepAliveScope(const KeepAliveScope&) = delete;
    KeepAliveScope& operator=(const KeepAliveScope&) = delete;
    ~KeepAliveScope();

    // The calling thread's, or null.
    static const KeepAlive* Current();

private:
    const KeepAlive* const m_outer;
};

template <typename T>
class SharedSlot : public SharedSlotBase
{
public:
    SharedSlot() = default;

    std::shared_ptr<T> Get() const { return std::static_pointer_cast<T>(Current()); }

    // For the work that holds the object, and for the user-interface thread, whose unload alone empties the slot.
    T* operator->() const { return Get().get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return static_cast<bool>(Current()); }

    void Set(std::shared_ptr<T> object) { Replace(std::move(object)); }
    void Reset() { Replace(nullptr); }
};
