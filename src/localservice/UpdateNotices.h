// The notices that the local service posts to the tracker window. Each handler takes over the record, which may be
// null, and gives it back as the library wants. For the user-interface thread.
#pragma once

#include "sdk/LocalService.h"

#include <string>
#include <utility>

void OnDocUpdateNotification(DocUpdateNoticeRecord* notice);
void OnShowDocUpdateBar(DocUpdateNoticeRecord* notice);
void OnUserTokenNotice(TokenNotice kind, UserTokenNoticeRecord* notice);
void OnServiceNotification(int untreatedCount, NotifyCountRecord* notice);

// A notice that the tracker window's end finds still queued: its record goes back as its handler would give it back,
// and nothing is shown.
void DropNotice(UINT message, WPARAM wParam, LPARAM lParam);

// What a page posts when its server no longer takes the user's sign-in: a notice of kind ServerError that names the
// page's server. The handler owns it.
struct PageServerNotice : UserTokenNoticeRecord
{
    explicit PageServerNotice(std::wstring pageServer) : UserTokenNoticeRecord{}, server(std::move(pageServer))
    {
        domain = server.data();
    }

    std::wstring server;
};
