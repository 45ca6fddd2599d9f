// The application id that each domain gives this installation. An id counts only with the service's signature.
#pragma once

#include "base/ThreadJob.h"

#include <string>

// Puts the cached id into the domain's record. Without one it queues the job below, if it may and the host has not
// switched the service off.
void EnsureAppId(const std::wstring& domain, bool mayQueue);

// Registers with the domain's server, and stores the id in the domain's record and in the cache. It tries once.
class CKC_JobGetAppID : public CKC_ThreadJob
{
public:
    explicit CKC_JobGetAppID(std::wstring domain) : m_domain(std::move(domain)) {}

    void Run(CKC_Thread& worker) override;

private:
    std::wstring m_domain;
};
