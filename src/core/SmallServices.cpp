// What the controller does for the features besides bringing them up and down.
#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/IdentityHelper.h"
#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "service/DeviceIdentity.h"
#include "service/RequestHeaders.h"

bool CGlobalHandler::ReloadCollectSettings()
{
    return HostAppCanCollectData() && CVeltraTipReg::GetCollectData();
}

void CGlobalHandler::ShowVeltraNotification(bool hasUnread)
{
    m_bHasUnreadNotification = hasUnread;
    for (int index = 0; index < HostAppGetFrameCount(); ++index)
    {
        const Frame frame = HostAppGetFrame(index);
        const RibbonBar ribbon = frame ? HostAppGetRibbonBar(frame) : nullptr;
        if (const RibbonElement element =
                ribbon ? HostRibbonFindElement(ribbon, "", "", "VeltraNotification") : nullptr)
            HostRibbonShowElement(element, !hasUnread, NoRibbonImage, hasUnread ? m_nNotificationImage : NoRibbonImage);
    }
}

void CGlobalHandler::SaveDeviceModel()
{
    // Asking WMI is slow, so its answer is kept for every later start.
    const std::wstring path = GetDeviceModelFilePath();
    std::string& model = GetIdentityHelper().deviceModel;
    model = ReadWholeFile(path).value_or("");
    model.resize(std::char_traits<char>::length(model.c_str()));
    if (model.empty())
    {
        model = GetBiosManufacturer();
        WriteWholeFile(path, model);
    }
}

void CGlobalHandler::BuildJsonRequestHeaders()
{
    RequestHeaders headers = MakeDownloadHeaders();
    const std::scoped_lock lock(m_headersMutex);
    m_strUserAgent = std::move(headers.userAgent);
    m_strRequestHeaders = std::move(headers.headerBlock);
}

std::wstring CGlobalHandler::GetUserAgent() const
{
    const std::scoped_lock lock(m_headersMutex);
    return m_strUserAgent;
}

std::wstring CGlobalHandler::GetRequestHeaders() const
{
    const std::scoped_lock lock(m_headersMutex);
    return m_strRequestHeaders;
}
