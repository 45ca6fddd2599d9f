#pragma once

#include <string>
#include <utility>
#include <vector>

enum class InitState
{
    NotInitialised = -2,
    Failed = -1,
    Initialised = 0,
};

enum class LocalServiceState
{
    NotAsked = -2,
    Starting = -1,
    Failed = 0,
    Linked = 1,
};

// The operations that the service wants, as pairs of operator type and operator.
using CollectStrategy = std::vector<std::pair<std::wstring, std::wstring>>;

// What the plug-in learns about one service domain while it runs.
struct DomainApiRecord
{
    std::wstring domain{};
    std::wstring cAppID{};
    InitState initState = InitState::NotInitialised;
    char* initPromptText = nullptr; // the service client library's; copies share it, and the map gives it back
    LocalServiceState lsState = LocalServiceState::NotAsked;

    // The signed-in user, in the ANSI code page. The token must never be logged.
    std::string userid{};
    std::string usertoken{};
    std::string useremail{};
    std::wstring accountText{};

    std::string collectStrategyText{};
    CollectStrategy collectStrategy{};
    int untreatedNotify = 0;
};
