#include "localservice/DocInfoUpload.h"

#include "core/VeltraApp.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/PumpingWait.h"
#include "tracking/DocInfo.h"

void DocInfoUpload::UploadDocInfoSync(OperationInfo& info)
{
    // The thread never reads the open-document list: both copies are taken here.
    const auto outcome = m_thread.Start([info, record = theApp.GetDocRecord(info.doc)] {
        // Our own reference keeps the library loaded while the upload waits in it, also past the plug-in's unload.
        const ServiceLibraryScope library(g_pKVTSDKImport.load());
        return UploadCDocInfo(info, record);
    });
    if (!outcome)
    {
        info.uploadResult = UploadResult::None;
        return;
    }

    // The editor that quits meanwhile does not wait for a service that does not answer: the upload is left to end
    // on its own, and the document takes no new ids.
    if (WaitPumpingMessages(outcome->done.Get()) == PumpingWaitEnd::Quit &&
        WaitForSingleObject(outcome->done.Get(), 0) != WAIT_OBJECT_0)
    {
        m_thread.Abandon();
        info.uploadResult = UploadResult::None;
        return;
    }
    // However else the pumping ended, the result is the thread's.
    m_thread.Join();
    info.uploadResult = outcome->result;
}
