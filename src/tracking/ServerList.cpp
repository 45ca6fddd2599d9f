#include "tracking/ServerList.h"

#include "base/Json.h"
#include "base/Text.h"
#include "service/CloudLogin.h"
#include "service/ServiceUrls.h"
#include "tracking/DomainAccess.h"
#include "tracking/DomainApiRecordMap.h"

std::wstring ServerListToJson(const std::wstring* viewServer)
{
    Json::Value list;
    for (const AccountServer& server : CCloudLogin::GetServers())
    {
        const std::wstring address = Utf8ToWideString(server.address);
        const auto record = DomainApiRecordMap::GetInstance().Find(FindDomainOfSite(address).value_or(address));
        if (!record || record->userid.empty() || record->useremail.empty() || record->usertoken.empty())
            continue;

        Json::Value& element = list.append(Json::objectValue);
        element["name"] = server.name;
        element["url"] = server.address;
        element["bDefault"] = viewServer ? (IsOnServer(address, *viewServer) ? 1 : 0) : server.defaultFlag;
        element["userid"] = JsonString(MultiByteToWideString(record->userid));
        element["useremail"] = JsonString(MultiByteToWideString(record->useremail));
        element["usertoken"] = JsonString(MultiByteToWideString(record->usertoken));
        element["untreatedNotify"] = record->untreatedNotify;
    }
    return Utf8ToWideString(WriteCompactJson(list));
}
