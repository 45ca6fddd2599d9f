// Where the plug-in keeps its files. Each function makes the missing folders, and none touches the file itself.
#pragma once

#include <string>

// The folder of the trace log, with a backslash at its end.
std::wstring GetLogFolder();

std::wstring GetTimingLogFilePath();
std::wstring GetAppIdFilePath();
std::wstring GetDeviceModelFilePath();
std::wstring GetDocIdFilePath();
std::wstring GetDownloadHistoryFilePath();

// The strategy of one server, or with an empty address the default strategy.
std::wstring GetCollectStrategyFilePath(const std::wstring& serverAddress);
