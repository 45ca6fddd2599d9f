#include "download/DangerousFileType.h"

#include "base/Files.h"
#include "base/Text.h"

#include <windows.h>

#include <shlwapi.h>

#include <algorithm>
#include <string>

namespace
{
// The types that Windows itself rates dangerous. The system's own answer comes first; this list stands in where the
// system's is a stub, as Wine's is, which rates no type dangerous.
constexpr std::wstring_view DangerousTypes[] = {
    L".ade",     L".adp",        L".app",           L".application", L".appref-ms",
    L".appx",    L".asp",        L".asx",           L".bas",         L".bat",
    L".cer",     L".chm",        L".cmd",           L".cnt",         L".com",
    L".cpl",     L".crt",        L".csh",           L".der",         L".diagcab",
    L".exe",     L".fxp",        L".gadget",        L".grp",         L".hlp",
    L".hpj",     L".hta",        L".htc",           L".inf",         L".ins",
    L".isp",     L".its",        L".jar",           L".jnlp",        L".js",
    L".jse",     L".ksh",        L".library-ms",    L".lnk",         L".mad",
    L".maf",     L".mag",        L".mam",           L".maq",         L".mar",
    L".mas",     L".mat",        L".mau",           L".mav",         L".maw",
    L".mcf",     L".mda",        L".mdb",           L".mde",         L".mdt",
    L".mdw",     L".mdz",        L".msc",           L".msh",         L".msh1",
    L".msh1xml", L".msh2",       L".msh2xml",       L".mshxml",      L".msi",
    L".msix",    L".msixbundle", L".msp",           L".mst",         L".msu",
    L".ops",     L".pcd",        L".pif",           L".pl",          L".plg",
    L".prf",     L".prg",        L".printerexport", L".ps1",         L".ps1xml",
    L".ps2",     L".ps2xml",     L".psc1",          L".psc2",        L".psd1",
    L".psdm1",   L".pssc",       L".pst",           L".py",          L".pyc",
    L".pyo",     L".pyw",        L".pyz",           L".pyzw",        L".reg",
    L".scf",     L".scr",        L".sct",           L".search-ms",   L".settingcontent-ms",
    L".shb",     L".shs",        L".theme",         L".tmp",         L".url",
    L".vb",      L".vbe",        L".vbp",           L".vbs",         L".vhd",
    L".vhdx",    L".vsmacros",   L".vsw",           L".webpnp",      L".website",
    L".ws",      L".wsc",        L".wsf",           L".wsh",         L".xbap",
    L".xll",     L".xnk",
};
} // namespace

bool IsDangerousFileType(std::wstring_view path)
{
    path = path.substr(0, path.find_last_not_of(L". ") + 1);
    const std::wstring type = GetFileExtension(path);
    if (type.empty())
        return false;
    if (AssocIsDangerous(type.c_str()))
        return true;
    return std::ranges::any_of(DangerousTypes,
                               [&](std::wstring_view listed) { return EqualsIgnoringCase(listed, type); });
}
