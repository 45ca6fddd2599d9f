#pragma once

class CKC_Thread;

// Work that may block and must therefore stay off the user-interface thread (see CKC_ThreadController). A job carries
// copies of all that it needs, and hands its result back by posting a message or by changing a locked record.
class CKC_ThreadJob
{
public:
    CKC_ThreadJob() = default;
    CKC_ThreadJob(const CKC_ThreadJob&) = delete;
    CKC_ThreadJob& operator=(const CKC_ThreadJob&) = delete;
    virtual ~CKC_ThreadJob() = default;

    // Called once, on the worker.
    virtual void Run(CKC_Thread& worker) = 0;
};
