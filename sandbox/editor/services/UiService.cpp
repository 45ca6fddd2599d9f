#include "base/Text.h"
#include "sandbox/editor/Pictures.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFurniture.h"

namespace sandbox
{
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
    tables.Serve(HostUiMessageBox, ShowMessage);
    tables.Serve(HostBitmapLoadResource, [](HINSTANCE module, WORD id) {
        UniqueBitmap picture = LoadPicture(module, id);
        return picture ? Give<HostBitmap>(std::move(picture)) : nullptr;
    });
    tables.Serve(HostBitmapRelease, Release);
    // A copy that the caller owns, as a device-independent bitmap that keeps the picture's alpha channel.
    tables.Serve(HostBitmapToIconBitmap, [](HostBitmap bitmap, HDC) {
        return static_cast<HBITMAP>(CopyImage(ObjectOf(bitmap).Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    });
}
} // namespace sandbox
