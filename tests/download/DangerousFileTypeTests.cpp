#include "base/Text.h"
#include "download/DangerousFileType.h"

#include <gmock/gmock.h>

namespace
{
// Wine's system list rates nothing dangerous, so these show the list that stands in for it.
TEST(DangerousFileType, IsAProgramScriptShortcutOrInstallerButNoDocument)
{
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"C:\\Downloads\\setup.exe", true},
        {L"C:\\Downloads\\Run.CMD", true},
        {L"install.bat", true},
        {L"tool.js", true},
        {L"macro.vbs", true},
        {L"page.hta", true},
        {L"script.ps1", true},
        {L"package.msi", true},
        {L"saver.scr", true},
        {L"shortcut.lnk", true},
        {L"site.url", true},
        {L"settings.reg", true},
        {L"report.pdf.exe", true},
        {L"setup.exe. .", true}, // the name that Windows opens is setup.exe
        {L".js", true},
        {L"report.pdf", false},
        {L"REPORT.PDF", false},
        {L"notes.txt", false},
        {L"setup.exe.pdf", false},
        {L"C:\\tools.exe\\readme", false},
        {L"setup", false},
        {L"setup.", false},
        {L"", false},
    };
    for (const auto& [path, dangerous] : cases)
        EXPECT_EQ(IsDangerousFileType(path), dangerous) << WideToUtf8String(path);
}
} // namespace
