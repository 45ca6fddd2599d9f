#include "core/VeltraApp.h"

#include "base/ImportedTable.h"
#include "base/ThreadController.h"
#include "core/PluginInterface.h"
#include "localservice/ServicePluginRecord.h"
#include "service/CloudLogin.h"

#include <tuple>

CVeltraApp theApp;

CVeltraApp::CVeltraApp() = default;

CVeltraApp::~CVeltraApp()
{
    // The controller is still here only when the host ends without unloading us. We are then under the loader lock,
    // where neither its thread can be waited for nor the host be called, so it is left to the end of the process.
    std::ignore = m_pThreadController.release();
}
