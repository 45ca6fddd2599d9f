#include "base/Text.h"
#include "sandbox/editor/Pictures.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
template <>
struct ObjectBehind<HostBitmap>
{
    using Type = UniqueBitmap;
};

namespace
{
int ShowMessage(const wchar_t* text, UINT type, const wchar_t* caption, KR_CheckBoxRec* checkBox, HWND parent)
{
    TheEditor().events.Emit("message " + WideToUtf8String(text));
    return TheEditor().answerMessage({text, type, caption, checkBox, parent});
}
} // namespace

void ServeUi(HostTables& tables)
{
    tables.Serve(HostAppGetMainFrameWindow, [] { return TheEditor().frame.Handle(); });
    // The frame has no client window of its own.
    tables.Serve(HostAppGetMainWindow, [] { return TheEditor().frame.Handle(); });
    tables.Serve(HostUiMessageBox, ShowMessage);
    tables.Serve(HostBitmapLoadResource, [](HINSTANCE module, WORD id) {
        UniqueBitmap picture = LoadPicture(module, id);
        return picture ? Give<HostBitmap>(std::move(picture)) : nullptr;
    });
    tables.Serve(HostBitmapRelease, Release);
}
} // namespace sandbox
