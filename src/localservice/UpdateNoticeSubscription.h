// What the local service is told of the signed-in user and the open documents, so that it can send notices back.
// For the user-interface thread.
#pragma once

#include <windows.h>

#include <string>

void SubscribeUserid(const std::wstring& domain);
void UnSubscribeUserid(const std::wstring& domain);

// Each open tracked document whose domain has a user is subscribed to notices of its newer versions.
void AddUpdateNotificationDoc();
// The open documents of the domain, with the token that it held before its sign-out.
void DelUpdateNotificationDoc(const std::wstring& domain, const std::string& token);

// The window receives the library's notices.
void SubscribeDocSearchNotice(const std::wstring& domain, const std::string& token, HWND window);
