#include "localservice/DocInfoUpload.h"

#include "core/VeltraApp.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/PumpingWait.h"
#include "tracking/DocInfo.h"

void DocInfoUpload::UploadDocInfoSync(OperationInfo& info)
{
    // The thread never reads the open-document list: both copies are taken here.
    const auto outcome =
        m_thread.Start([info, record = theApp.GetDocRecord(info.doc)] { return UploadCDocInfo(info, record); });
    if (!outcome)
    {
        info.uploadResult = UploadResult::None;
        return;
    }

    // An editor that quits meanwhile leaves the upload to end on its own, and the document takes no new ids.
    const PumpingWaitEnd end = WaitPumpingMessages(outcome->done.Get());
    info.uploadResult = m_thread.JoinUnlessQuit(end, *outcome) ? outcome->result : UploadResult::None;
}
