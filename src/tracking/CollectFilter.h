// The one gate of every user operation: whether the user, the host and the service's strategy let it be collected.
#pragma once

#include "tracking/Operations.h"

#include <string>

// Queues the operation for the communication thread, unless the filter refuses it. For the user-interface thread.
void AddUserOperation(const TrackedDocRecord& record, OperationDesc operation);

bool IsOperationCollected(Document doc, const std::wstring& operatorType, const std::wstring& operatorName);
bool MatchCollectStrategy(const std::wstring& domain, const std::wstring& operatorType,
                          const std::wstring& operatorName);

// Whether the service wants a save of a tracked document to make a new version.
bool IsAutoCreateVersionCollected(const std::wstring& domain);
