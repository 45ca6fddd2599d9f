#pragma once

#include "base/Thread.h"

class CKC_ThreadController;

// The worker, which runs the jobs of its controller's queue one after another.
class CKC_ThreadCommon : public CKC_Thread
{
public:
    explicit CKC_ThreadCommon(CKC_ThreadController& owner) : m_owner(owner) {}
    ~CKC_ThreadCommon() override { Stop(); }

private:
    void Run() override;

    CKC_ThreadController& m_owner;
};
