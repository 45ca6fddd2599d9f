// What a user who meets the service for the first time is offered, with the runner of the page dialogs given.
#pragma once

#include "core/GlobalHandler.h"
#include "core/ServicePages.h"

#include <string>

FirstUseResult OnFirstUseEvent(const std::wstring& domain, const char* event, const PageDialogRunner& run);
void ShowInitPrompt(int type, int sizeX, int sizeY, const std::wstring& url, const PageDialogRunner& run);

// Takes from the service's request (UTF-8 JSON, or null) the members that it holds; the others keep their values.
void ParsePromptJson(const char* json, int& type, std::wstring& url, int& sizeX, int& sizeY);
