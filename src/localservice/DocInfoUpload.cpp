#include "localservice/DocInfoUpload.h"

#include "core/VeltraApp.h"
#include "localservice/PumpingWait.h"
#include "tracking/DocInfo.h"

void DocInfoUpload::UploadDocInfoSync(OperationInfo& info)
{
    // The thread never reads the open-document list: both copies are taken here.
    const auto outcome =
        m_thread.Start([info, record = theApp.GetDocRecord(info.doc)] { return UploadCDocInfo(info, record); });
    if (outcome)
        WaitPumpingMessages(outcome->done.Get());
    // However the pumping ended, the result is the thread's.
    m_thread.Join();
    info.uploadResult = outcome ? outcome->result : UploadResult::None;
}
