// VeltraBench startup|queue|download: sets the plug-in against a bare counterpart within this one run, and prints
// each figure as a line "name value", the value a ratio unless its name says otherwise. Progress goes to standard
// error. VeltraBench serve: the download's files, for the run that measures it.
#include "bench/FileServer.h"
#include "bench/Measurements.h"
#include "sandbox/common/Fault.h"

#include <string_view>

int wmain(int argc, wchar_t** argv)
{
    sandbox::ReportCrashes();
    const std::wstring_view what = argc == 2 ? argv[1] : L"";
    if (what == L"startup")
        MeasureStartup();
    else if (what == L"queue")
        MeasureQueue();
    else if (what == L"download")
        MeasureDownload();
    else if (what == L"serve")
        ServeFiles();
    else
        sandbox::Fault("usage: VeltraBench startup|queue|download|serve");
    return 0;
}
