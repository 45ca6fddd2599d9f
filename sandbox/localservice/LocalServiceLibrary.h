#pragma once

#include "sandbox/common/Fault.h"
#include "sandbox/localservice/LocalServiceControl.h"
#include "win/Handle.h"
#include "win/Module.h"

namespace sandbox
{
// The stand-in LocalService.dll from the executable's folder, for the editor and the tests. It stays loaded as long
// as this lives, so that its records can be counted after the plug-in has let go of it.
class LocalServiceLibrary
{
public:
    LocalServiceLibrary() : m_library(LoadLibraryW((GetExecutableFolder() + L"\\LocalService.dll").c_str()))
    {
        const auto getControl = FindExport<LocalServiceControl*()>(m_library.Get(), "GetLocalServiceControl");
        if (!getControl)
            Fault("the stand-in LocalService.dll is missing");
        m_control = getControl();
    }

    LocalServiceControl& Control() const { return *m_control; }

private:
    UniqueModule m_library;
    LocalServiceControl* m_control;
};
} // namespace sandbox
