#pragma once

#include "sdk/ServiceClient.h"

#include <json/forwards.h>

#include <list>
#include <string>

// A document's information in the form that the service client library takes, with the texts to which that points.
class DocVersionRecord
{
public:
    explicit DocVersionRecord(const Json::Value& docInfo);
    DocVersionRecord(const DocVersionRecord&) = delete;
    DocVersionRecord& operator=(const DocVersionRecord&) = delete;

    const DocVersionInfo& Get() const { return m_info; }

private:
    std::list<std::wstring> m_texts;
    DocVersionInfo m_info{};
};
