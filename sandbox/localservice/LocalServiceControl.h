#pragma once

#include "sandbox/common/LibraryEnd.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace sandbox
{
// What the stand-in posts in a DocUpdateNoticeRecord, whose two reserved texts it leaves empty.
struct DocUpdateNotice
{
    std::wstring message;
    std::wstring link;
    std::wstring noticeText;
    std::wstring docId;
    std::wstring versionId;
    std::wstring newVersionId;
    int linkType = 0;
};

// The back door of the stand-in LocalService.dll, for the editor, the service plug-in and the tests; its export
// GetLocalServiceControl gives it. Both sides come from one build and share a heap, so standard types can cross. Any
// thread may use it. An operation is named as its export in sdk/LocalService.h.
class LocalServiceControl
{
public:
    // The arguments of one call in UTF-8, with "(null)" for null. A record counts as its fields, a window as its
    // number.
    using Call = std::vector<std::string>;

    enum class State
    {
        Running,
        Stopped,
        NotInstalled, // the service plug-in can install it
        Gone,         // nothing brings it back
    };

    // What an operation gives when it is made to fail; KLS_SendStorageData gives SendFailed.
    static constexpr int FailureCode = 7;
    static constexpr int SendFailed = -2;

    // Anything but Running takes the link down. At first the service runs and is not linked.
    virtual void SetState(State state) = 0;
    virtual State CurrentState() = 0;
    virtual bool IsLinked() = 0;

    // After KLS_StartLocalService the service runs from this status query on, counted from the start: by default from
    // the first. With NeverRuns it stays stopped; only the service plug-in can then start it.
    static constexpr int NeverRuns = 0;
    virtual void RunFromStatusQuery(int query) = 0;

    // The next calls of the operation fail and change nothing. With 0 times it succeeds again. KLS_ReleaseBuffer
    // takes its record back all the same.
    virtual void Fail(const std::string& operation, int times = INT_MAX) = 0;

    virtual std::vector<Call> Calls(const std::string& operation) = 0;

    // While held, the operation's calls are noted and then wait, as for a service that does not answer; so are the
    // service plug-in's "startService" and "stopService". The waiting calls of an empty operation name are those of
    // every held operation.
    virtual void Hold(const std::string& operation, bool held) = 0;
    virtual int WaitingCalls(const std::string& operation) = 0;
    virtual void ReleaseHolds() = 0;

    // The library tells `end`, when it is unloaded, how many of its records were not given back. Null: nobody.
    virtual void ReportAtUnload(LibraryEnd* end) = 0;

    // Each send, as its domain and JSON, and whether the service took it or refused it, as a failure that was
    // arranged or a link that is down. The listener hears of it on the sender's thread.
    using SendListener = std::function<void(const std::string& domain, const std::string& json, bool taken)>;
    virtual void SetSendListener(SendListener listener) = 0;
    virtual std::vector<Call> Sent() = 0;

    // The listener hears of each KLS_ConnectLocalService once it is served, on the caller's thread.
    using ConnectListener = std::function<void()>;
    virtual void SetConnectListener(ConnectListener listener) = 0;

    // Post a notice, with its record, to the window of the last KLS_SubscribeDocSearchNotice. False when there is no
    // such window or the post failed; the record is then freed at once.
    virtual bool PostDocUpdateNotice(const DocUpdateNotice& notice, bool expectsReply) = 0;
    virtual bool PostUserTokenNotice(const std::wstring& token, const std::wstring& domain) = 0;
    virtual bool PostNotifyCount(int count, const std::wstring& domain) = 0;

    // The posted records that have not come back through KLS_ReleaseBuffer. A notice that expects no reply is the
    // receiver's to delete, and is not counted.
    virtual size_t OutstandingRecords() = 0;

    // The entries of the service plug-in, noted as "startService" and "stopService" because the plug-in may be
    // unloaded before a test looks. The start installs the service where it is not, and runs it, unless it is gone.
    virtual int ServicePluginStart(int mode, int reserved) = 0;
    virtual int ServicePluginStop() = 0;

protected:
    ~LocalServiceControl() = default;
};
} // namespace sandbox
