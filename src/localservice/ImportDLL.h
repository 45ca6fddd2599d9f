#pragma once

#include "win/Handle.h"
#include "win/KeepAlive.h"
#include "win/Module.h"

#include <memory>

// What a call gives when the library, or its export, is not there.
inline constexpr int LibraryNotAvailable = -2;

// A library beside the host's executable, and never from anywhere else. A derived class holds its exports, each null
// when it is missing. Nothing changes after construction, so any thread may call through it.
class ImportDLL
{
public:
    bool IsLoaded() const { return static_cast<bool>(m_module); }

protected:
    explicit ImportDLL(const wchar_t* fileName);

    template <typename Signature>
    Signature* Resolve(const char* name) const
    {
        return FindExport<Signature>(m_module.Get(), name);
    }

private:
    UniqueModule m_module;
};

// Declares the member for an export whose signature has the same name in the namespace `Api`.
#define IMPORTED_EXPORT(Api, Name) Api::Name* const Name = Resolve<Api::Name>(#Name) // NOLINT(bugprone-macro-*)

// Calls an export of a process-wide import: CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_UpLoadVTL,
// ...).
// The library stays held for the whole call.
template <typename Import, typename Export, typename... Args>
int CallExport(const SharedSlot<Import>& slot, Export Import::*member, Args... args)
{
    const std::shared_ptr<Import> import = slot.Get();
    const Export proc = import ? (*import).*member : nullptr;
    return proc ? proc(args...) : LibraryNotAvailable;
}
