// How a call reaches the host: a table number and a selector name one procedure of the host's table manager.
#pragma once

#include "sdk/HostGate.h"

#include <cstddef>

static_assert(sizeof(void*) == 4, "The host and all of its records are 32-bit.");

// Declares a handle of the host as a pointer type of its own, so that one kind cannot be passed for another.
#define DECLARE_HOST_HANDLE(Name) using Name = struct Name##Tag* // NOLINT(bugprone-macro-parentheses)

enum class Table
{
    Hft = 0,
    Bitmap = 2,
    StringMap = 3,
    File = 14,
    ByteString = 17,
    WideString = 18,
    App = 20,
    Language = 21,
    Progress = 22,
    Document = 26,
    Ui = 30,
    Xml = 126,
    Extension = 149,
    StatusBar = 182,
    TrackingId = 183,
    DocIdFile = 185,
    MessageBar = 188,

    // The host fixes the numbers of each group below. Which number has which role is our choice.
    PdfDocument = 31,
    PdfDictionary = 34,
    DocumentView = 67,
    PdfParser = 91,

    Encoder = 123,
    Decoder = 124,
    Crypto = 142,
    PublicKey = 143,

    RenderDevice = 95,
    Drawing = 97,

    RibbonBar = 151,
    RibbonCategory = 152,
    RibbonPanel = 153,
    RibbonElement = 154,
    RibbonButton = 155,

    Tabs = 146,
    TabWindow = 172,
};

// Marks a selector that we chose and that must be matched to a real editor. They lie above the ones that the host is
// known to use.
consteval int Ours(int number)
{
    return 200 + number;
}

struct HftManager
{
    int size;
    void* (*getEntry)(Table table, int selector, int pluginId);
};
static_assert(offsetof(HftManager, getEntry) == 4);

// Set once by PISetup, before the plug-in has a thread of its own.
inline const HftManager* g_hHftManager = nullptr;
inline int g_pluginId = 0;

template <Table TableNumber, int Selector, typename Signature>
struct HostOp;

// One operation of the host, called like a function. Where the host does not serve it, or the gate is closed to the
// calling thread, the result is zero.
template <Table TableNumber, int Selector, typename Result, typename... Args>
struct HostOp<TableNumber, Selector, Result(Args...)>
{
    using Proc = Result (*)(Args...);

    Result operator()(Args... args) const
    {
        const HostGate::Pass pass;
        void* const entry =
            pass && g_hHftManager ? g_hHftManager->getEntry(TableNumber, Selector, g_pluginId) : nullptr;
        return entry ? reinterpret_cast<Proc>(entry)(args...) : Result();
    }
};

// For a callback slot that must not be null. The caller removes the arguments, so this suits any event.
inline void IgnoreEvent() noexcept {}
