#pragma once

#include <memory>
#include <string>

// The record end point: the service's host for documents that name none, by group policy or else by the library's
// configuration.
class CMethodManager
{
public:
    // Asks the library, from any thread. Empty when it names none.
    static std::wstring GetRecordEndPoint();

    // Asks until there is an answer, and then keeps that for the run. For the user-interface thread.
    const std::wstring& GetCachedRecordEndPoint();

    // The same, but asks only when nobody has asked yet, for a caller that runs at every refresh of the host's ribbon
    // on a machine that may have no end point. For the user-interface thread.
    const std::wstring& GetRecordEndPointAskedOnce();

private:
    std::wstring m_recordEndPoint;
    bool m_bAsked = false;
};

// Exists between CGlobalHandler::Init and UnInit.
inline std::unique_ptr<CMethodManager> g_pRecordEndPoint;

// The cached record end point; empty when there is none.
std::wstring GetRecordEndPointText();
std::wstring GetRecordEndPointTextAskedOnce();
