// The controller's prompts that the user can silence.
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "res/StringIds.h"

namespace
{
// Shows the text with a "Don't show again" box, whose tick sets the flag whatever the answer. Gives the button that
// was pressed, or `silentAnswer` when the flag is set already.
int PromptUnlessSilenced(const std::wstring& text, UINT type, const wchar_t* flag, int silentAnswer = IDOK)
{
    const CVeltraTipReg flags;
    if (flags.Read(flag) == 1u)
        return silentAnswer;

    const std::wstring label = LoadHostCString(IDS_DONT_SHOW_AGAIN);
    KR_CheckBoxRec checkBox{.label = label.c_str()};
    const int answer = HostMessageBoxWithTitle(text, type, HostAppGetMainFrameWindow(), &checkBox);
    if (checkBox.ticked)
        flags.Write(flag, 1);
    return answer;
}
} // namespace

bool CGlobalHandler::PromptForkDoc()
{
    const std::wstring question = LoadHostCString(IDS_CLONE_QUESTION);
    return PromptUnlessSilenced(question, MB_YESNO | MB_ICONQUESTION, UserFlag::NotPromptForkDoc, IDYES) == IDYES;
}

void CGlobalHandler::PromptForkDocResult(bool cloned)
{
    if (cloned)
        PromptWithDontShowAgain(LoadHostCString(IDS_CLONE_SUCCEEDED), UserFlag::PromptResultForkDoc);
    else
        HostMessageBoxById(IDS_CLONE_FAILED, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
}

void CGlobalHandler::PromptWithDontShowAgain(const std::wstring& text, const wchar_t* flag)
{
    PromptUnlessSilenced(text, MB_ICONINFORMATION, flag);
}
