#pragma once

#include "sandbox/common/Fault.h"
#include "sandbox/common/LibraryEnd.h"
#include "sandbox/localservice/LocalServiceControl.h"
#include "sdk/LocalService.h"
#include "win/Handle.h"
#include "win/Module.h"

namespace sandbox
{
// The stand-in LocalService.dll from the executable's folder, for the editor and the tests. It stays loaded as long
// as this holds it. Once the plug-in has loaded it too, the editor lets go, so that the plug-in's FreeLibrary really
// unmaps it; the library then reports what it still had out as it goes.
class LocalServiceLibrary
{
public:
    static constexpr wchar_t FileName[] = L"LocalService.dll";

    LocalServiceLibrary() : m_library(LoadLibraryW((GetExecutableFolder() + L"\\" + FileName).c_str()))
    {
        if (!Loaded())
            Fault("the stand-in LocalService.dll is missing");
    }
    LocalServiceLibrary(const LocalServiceLibrary&) = delete;
    LocalServiceLibrary& operator=(const LocalServiceLibrary&) = delete;

    // A library that the process unloads later must not report to this.
    ~LocalServiceLibrary()
    {
        if (LocalServiceControl* const control = Loaded())
            control->ReportAtUnload(nullptr);
    }

    // A fault once the library is gone.
    LocalServiceControl& Control() const
    {
        LocalServiceControl* const control = Loaded();
        if (!control)
            Fault("the stand-in LocalService.dll was used after it was unloaded");
        return *control;
    }

    // Null once the library is gone.
    LocalServiceControl* Loaded() const
    {
        const auto getControl =
            FindExport<LocalServiceControl*()>(GetModuleHandleW(FileName), "GetLocalServiceControl");
        return getControl ? getControl() : nullptr;
    }

    // Links the library to the running service, as the plug-in's start does: until then the service's calls fail.
    void Link() const
    {
        const auto connect =
            FindExport<LocalServiceApi::KLS_ConnectLocalService>(GetModuleHandleW(FileName), "KLS_ConnectLocalService");
        if (!connect || connect(ConnectMode::Installed) != 0)
            Fault("the stand-in LocalService.dll could not be linked");
    }

    void LetGo()
    {
        Control().ReportAtUnload(&m_end);
        m_library.Reset();
    }

    // The records that were not given back: those that the library reported at its end, once it is gone.
    size_t OutstandingRecords() const
    {
        LocalServiceControl* const control = Loaded();
        return control ? control->OutstandingRecords() : m_end.left.load();
    }

private:
    UniqueModule m_library;
    LibraryEnd m_end;
};
} // namespace sandbox
