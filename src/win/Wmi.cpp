#include "win/Wmi.h"

#include "win/Com.h"
#include "win/ScopeGuard.h"

#include <wbemidl.h>

namespace
{
ComPtr<IEnumWbemClassObject> RunQuery(const wchar_t* query)
{
    ComPtr<IWbemLocator> locator;
    ComPtr<IWbemServices> services;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator, &locator)) ||
        FAILED(locator->ConnectServer(MakeBstr(L"root\\CIMV2").Get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                      &services)) ||
        FAILED(CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                                 RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE)))
        return nullptr;

    ComPtr<IEnumWbemClassObject> results;
    services->ExecQuery(MakeBstr(L"WQL").Get(), MakeBstr(query).Get(),
                        WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr, &results);
    return results;
}

std::wstring ReadText(IWbemClassObject& object, const wchar_t* property)
{
    VARIANT value;
    VariantInit(&value);
    const ScopeGuard clear([&] { VariantClear(&value); });
    const bool isText = SUCCEEDED(object.Get(property, 0, &value, nullptr, nullptr)) && value.vt == VT_BSTR;
    return isText && value.bstrVal ? value.bstrVal : L"";
}
} // namespace

std::wstring QueryWmiText(const wchar_t* query, const wchar_t* property)
{
    const ComPtr<IEnumWbemClassObject> results = RunQuery(query);
    std::wstring text;
    while (results && text.empty())
    {
        ComPtr<IWbemClassObject> object;
        ULONG count = 0;
        if (FAILED(results->Next(static_cast<LONG>(WBEM_INFINITE), 1, &object, &count)) || count == 0)
            break;
        text = ReadText(*object.Get(), property);
    }
    return text;
}
