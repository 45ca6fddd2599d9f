#include "tracking/DocEventHandler.h"
#include "win/Guard.h"

KR_DocEventCallbacksRec MakeDocEventCallbacks(void* clientData)
{
    return {
        .clientData = clientData,
        .didOpen = Guarded<CDocEventHandler::OnDocDidOpen>,
        .didSave = Guarded<CDocEventHandler::OnDocVersionNotice>,
        .willClose = Guarded<CDocEventHandler::OnDocWillClose>,
        .refresh = Guarded<CDocEventHandler::OnDocRefresh>,
        .didRender = Guarded<CDocEventHandler::KRDocOnFinishRender>,
        .operation = Guarded<CDocEventHandler::OnDocOperation>,
        .fileOpened = Guarded<CDocEventHandler::OnDocAddRecord>,
        .willSave = Guarded<CDocEventHandler::OnDocRegister>,
    };
}
