// The notices that the local service posts to the tracker window. Each handler takes over the record, which may be
// null, and gives it back as the library wants. For the user-interface thread.
#pragma once

#include "sdk/LocalService.h"

void OnDocUpdateNotification(DocUpdateNoticeRecord* notice);
void OnShowDocUpdateBar(DocUpdateNoticeRecord* notice);
void OnUserTokenNotice(TokenNotice kind, UserTokenNoticeRecord* notice);
void OnServiceNotification(int untreatedCount, NotifyCountRecord* notice);
