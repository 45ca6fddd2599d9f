/*
 * Paints the active document's message bars and a card of its facts, and turns clicks on bar
 * buttons into calls of the plug-in's procedures. Nothing about the document is kept here: each
 * paint reads it anew through the editor's handles. The buttons are real child windows, so
 * PlaceBarButtons has to run again after the bars change, and it walks the shown bars with the
 * same heights and widths as Paint to keep buttons and bands aligned. A click comes back as
 * WM_COMMAND, whose id leads to the entry in m_buttons and from there to the bar.
 */
#include "sandbox/editor/DocumentArea.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"
#include "win/PaintDC.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sandbox
{
namespace
{
constexpr int Margin = 24;
constexpr int LineHeight = 22;
constexpr int LabelWidth = 130;
constexpr int BarHeight = 30;
constexpr COLORREF Page = RGB(0xD9, 0xDD, 0xE3);
constexpr COLORREF BarColour = RGB(0xFF, 0xF4, 0xC2);
constexpr COLORREF Faint = RGB(0x60, 0x68, 0x74);
constexpr COLORREF Card = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF Rule = RGB(0xB8, 0xC0, 0xCC);
constexpr int CardWidth = 720;
constexpr int ButtonWidth = 110;
constexpr int ButtonMargin = 4;
// A button's id is this plus its position in m_buttons, and OnMessage subtracts it again. Lower
// ids are left to the base class.
constexpr int FirstButtonId = 100;

std::wstring Shown(const std::string& text)
{
    return text.empty() ? L"(none)" : Utf8ToWideString(text);
}

// An entry that is missing or is not a string reads as "(none)", and one that cannot be resolved
// as "(damaged)", so a bad file does not stop the painting.
std::wstring InfoText(const PdfContent& pdf, const char* key)
{
    if (!pdf.info)
        return L"(none)";
    const PdfDictionaryContent& info = TheEditor().handles[pdf.info];
    try
    {
        const pdf::Object* const value = info.entries.Find(key);
        // The value may be a reference to another object, which only the file can resolve. Without
        // a file the entry is taken as it stands.
        const pdf::Object text = value && info.file ? info.file->Resolve(*value) : value ? *value : pdf::Object{};
        return text.As<pdf::String>() ? pdf::DecodeText(text.As<pdf::String>()->bytes) : L"(none)";
    }
    catch (const pdf::Malformed&)
    {
        return L"(damaged)";
    }
}

std::vector<std::pair<std::wstring, std::wstring>> FactsOf(const OpenDocument& document)
{
    // These are the ids as the plug-in last set them, committed or not, so they can differ from
    // those in the file.
    const PdfContent& pdf = TheEditor().handles[document.pdf];
    const pdf::TrackingIds& ids = pdf.tracking.ids;
    std::wstring state = document.changed ? L"changed" : L"saved";
    if (pdf.tracking.committed)
        state += L", with ids to be written";
    return {
        {L"File", document.path},
        {L"Pages", std::to_wstring(document.pageCount)},
        {L"Author", InfoText(pdf, "Author")},
        {L"Created", InfoText(pdf, "CreationDate")},
        {L"Encryption", document.securityHandler.empty() ? L"(none)" : document.securityHandler},
        {L"State", state},
        {L"Domain", Shown(ids.domain)},
        {L"Document id", Shown(ids.document.first)},
        {L"Version id", Shown(ids.version.first)},
        {L"Marked new", ids.markedNew ? L"yes" : L"no"},
    };
}
} // namespace

void DocumentArea::Open(HWND frame)
{
    if (!Create({.className = L"LumoraDocumentArea", .style = WS_CHILD | WS_VISIBLE, .parent = frame}))
        Fault("the editor's document area could not be made");
}

void DocumentArea::PlaceBarButtons()
{
    // Destroys the old button windows too, since each entry owns its own. With no active document
    // the area is then left without buttons.
    m_buttons.clear();
    const Document active = TheEditor().activeDocument;
    if (!Handle() || !active)
        return;
    RECT area;
    GetClientRect(Handle(), &area);
    int top = 0;
    for (const MessageBar& bar : TheEditor().handles[active].bars)
    {
        // A hidden bar takes no height, here as in Paint.
        if (!bar.shown)
            continue;
        int right = area.right - Margin;
        // Placed from the last button to the first, so that the last one ends at the right margin.
        // In an area 800 wide, the last spans 666 to 776 and the one before it 552 to 662. The
        // index is unsigned, so it is tested before it is decremented.
        for (size_t index = bar.buttons.size(); index-- > 0;)
        {
            // Ids follow the order of creation: of two buttons in the first bar, the right one
            // gets 100 and the left one 101.
            const int id = FirstButtonId + static_cast<int>(m_buttons.size());
            const HWND button =
                CreateWindowW(L"BUTTON", bar.buttons[index].title.c_str(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              right - ButtonWidth, top + ButtonMargin, ButtonWidth, BarHeight - 2 * ButtonMargin,
                              Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
            if (!button)
                Fault("a message bar's button could not be made");
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
            // Keeps the bar's name and the button's index, not pointers, which would dangle once
            // the plug-in changes the bars.
            m_buttons.push_back({UniqueHandle<HWND, DestroyWindow>(button), bar.name, index});
            right -= ButtonWidth + ButtonMargin;
        }
        top += BarHeight;
    }
}

// As the host does: the bar's procedure with its client data. It may show modal windows, and change the bars.
void DocumentArea::Press(size_t button) const
{
    const Document active = TheEditor().activeDocument;
    // The buttons may be older than the bars, so the bar is looked up by name and the index
    // checked again. When nothing matches, the click does nothing.
    if (button >= m_buttons.size() || !active)
        return;
    for (const MessageBar& bar : TheEditor().handles[active].bars)
    {
        if (bar.name == m_buttons[button].bar && m_buttons[button].index < bar.buttons.size())
        {
            // Both are copied out first, and the loop ends right after the call, because the
            // procedure may change the bars and leave the reference and the iteration invalid.
            const MessageBarButtonProc proc = bar.buttons[m_buttons[button].index].proc;
            void* const clientData = bar.clientData;
            proc(clientData);
            return;
        }
    }
}

LRESULT DocumentArea::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= FirstButtonId)
    {
        Press(LOWORD(wParam) - FirstButtonId);
        return 0;
    }
    if (message != WM_PAINT)
        return Window::OnMessage(message, wParam, lParam);
    const PaintDC dc(Handle());
    Paint(dc.Get());
    return 0;
}

void DocumentArea::Paint(HDC dc) const
{
    RECT area;
    GetClientRect(Handle(), &area);
    Fill(dc, area, Page);
    constexpr UINT line = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    const Document active = TheEditor().activeDocument;
    if (!active)
    {
        Write(dc, L"No document is open.", area, line | DT_CENTER);
        return;
    }

    const OpenDocument& document = TheEditor().handles[active];
    int top = 0;
    for (const MessageBar& bar : document.bars)
    {
        if (!bar.shown)
            continue;
        const RECT band{0, top, area.right, top + BarHeight};
        Fill(dc, band, BarColour);
        const std::wstring text = bar.title.empty() ? bar.message : bar.title + L": " + bar.message;
        // Keeps the text clear of the buttons. Two buttons take 228, so in an area 800 wide the
        // text ends at 548, just left of the first button at 552.
        const int buttons = static_cast<int>(bar.buttons.size()) * (ButtonWidth + ButtonMargin);
        Write(dc, text, {Margin, band.top, band.right - Margin - buttons, band.bottom}, line);
        top = band.bottom;
    }

    // A card with the name over the facts, as wide as the area allows.
    const auto facts = FactsOf(document);
    const int cardTop = top + Margin;
    // The card is at most 720 wide and shrinks with a narrower area.
    const int right = std::min<int>(area.right - Margin, Margin + CardWidth);
    // Must match the steps below. Ten facts give 48 for the margins, 22 for the name, 12 for the
    // gap and 220 for the lines, 302 in all.
    const int cardBottom = cardTop + 2 * Margin + LineHeight + Margin / 2 + static_cast<int>(facts.size()) * LineHeight;
    Fill(dc, {Margin, cardTop, right, cardBottom}, Card);
    const int left = 2 * Margin;
    top = cardTop + Margin;
    // Without a separator the search gives npos, and adding 1 wraps to 0, so the whole path is the
    // name.
    const std::wstring name = document.path.substr(document.path.find_last_of(L"\\/") + 1);
    Write(dc, name, {left, top, right - Margin, top + LineHeight}, line);
    Fill(dc, {left, top + LineHeight + 2, right - Margin, top + LineHeight + 3}, Rule);
    top += LineHeight + Margin / 2;
    for (const auto& [label, value] : facts)
    {
        Write(dc, label, {left, top, left + LabelWidth, top + LineHeight}, line, Faint);
        Write(dc, value, {left + LabelWidth, top, right - Margin, top + LineHeight}, line);
        top += LineHeight;
    }
}
} // namespace sandbox
