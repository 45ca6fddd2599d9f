#include "tracking/ServerList.h"

#include "base/Json.h"
#include "base/Text.h"
#include "service/CloudLogin.h"
#include "tracking/DomainApiRecordMap.h"

std::wstring ServerListToJson()
{
    Json::Value list;
    for (const AccountServer& server : CCloudLogin::GetServers())
    {
        const auto record = DomainApiRecordMap::GetInstance().Find(Utf8ToWideString(server.address));
        if (!record || record->userid.empty() || record->useremail.empty() || record->usertoken.empty())
            continue;

        Json::Value& element = list.append(Json::objectValue);
        element["name"] = server.name;
        element["url"] = server.address;
        element["bDefault"] = server.defaultFlag;
        element["userid"] = JsonString(MultiByteToWideString(record->userid));
        element["useremail"] = JsonString(MultiByteToWideString(record->useremail));
        element["usertoken"] = JsonString(MultiByteToWideString(record->usertoken));
        element["untreatedNotify"] = record->untreatedNotify;
    }
    return Utf8ToWideString(WriteCompactJson(list));
}
