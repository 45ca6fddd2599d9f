// The upload of a newly registered document's information, for the user-interface thread, which goes on pumping
// messages meanwhile.
#pragma once

#include "localservice/BackgroundCall.h"
#include "tracking/Operations.h"

class DocInfoUpload
{
public:
    // Works on copies of `info` and of the document's record, and puts the result into `info`.
    void UploadDocInfoSync(OperationInfo& info);

private:
    // At most one upload thread runs; the window's end waits for it.
    BackgroundCall<UploadResult> m_thread{UploadResult::None};
};
