// The host's load sequence: PlugInMain, setup, handshake, and then the callbacks that the handshake registered.
#pragma once

#include "sdk/HostOp.h"
#include "sdk/HostUi.h"

// The version of the load sequence, and that of the host tables for which the plug-in is written.
inline constexpr int HandshakeVersion = 0x10000;
inline constexpr int DeclaredSdkVersion = 0x0A010000;

struct KR_PluginSetupData;
struct KR_HandshakeData;

// Each of these gives 1 for success.
using PluginStepProc = int (*)();
using PluginHandshakeProc = int (*)(int version, KR_HandshakeData*);
using PluginSetupProc = int (*)(int version, KR_PluginSetupData*);
using PluginMainProc = int (*)(int* version, PluginSetupProc* setup);

struct KR_PluginSetupData
{
    void* reserved[2];
    void (*setHandshake)(KR_PluginSetupData*, PluginHandshakeProc);
    const HftManager* (*getHftManager)();
    int (*getPluginId)(KR_PluginSetupData*);
    void (*setSdkVersion)(KR_PluginSetupData*, int version);
};
static_assert(offsetof(KR_PluginSetupData, setHandshake) == 0x08);
static_assert(offsetof(KR_PluginSetupData, setSdkVersion) == 0x14);

// Valid only during the call that hands it over.
struct KR_UICallbacksRec
{
    int size = sizeof(*this);
    void (*ignoredEvents[4])(){}; // the host calls these without a test for null
    void (*uiCreated)(){};
    int (*frameCreated)(Frame){};
    void (*frameDestroyed)(Frame){};
    void* reserved{};
};
static_assert(sizeof(KR_UICallbacksRec) == 0x24);
static_assert(offsetof(KR_UICallbacksRec, uiCreated) == 0x14);
static_assert(offsetof(KR_UICallbacksRec, frameDestroyed) == 0x1C);

struct KR_HandshakeData
{
    void* reserved[3];
    void (*setNames)(KR_HandshakeData*, const char* name, const wchar_t* displayName);
    void (*setPublish)(KR_HandshakeData*, PluginStepProc);
    void (*setImport)(KR_HandshakeData*, PluginStepProc);
    void (*setInit)(KR_HandshakeData*, PluginStepProc);
    void (*setUiCallbacks)(KR_HandshakeData*, const KR_UICallbacksRec*);
    void (*setUnload)(KR_HandshakeData*, PluginStepProc);
};
static_assert(offsetof(KR_HandshakeData, setNames) == 0x0C);
static_assert(offsetof(KR_HandshakeData, setUnload) == 0x20);
