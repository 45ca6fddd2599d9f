#include "win/HtmlText.h"

#include <algorithm>
#include <cwctype>

namespace
{
std::wstring Lower(std::wstring_view text)
{
    std::wstring lower(text);
    std::ranges::transform(lower, lower.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return lower;
}

std::wstring_view Trim(std::wstring_view text)
{
    constexpr std::wstring_view space = L" \t\r\n";
    const size_t start = text.find_first_not_of(space);
    if (start == text.npos)
        return {};
    return text.substr(start, text.find_last_not_of(space) - start + 1);
}

// The leading digits, as "12" of "12pt"; nothing when there are none.
std::optional<int> LeadingNumber(std::wstring_view text)
{
    int value = 0;
    size_t digits = 0;
    for (; digits < text.size() && std::iswdigit(text[digits]) && value < 100000; ++digits)
        value = value * 10 + (text[digits] - L'0');
    return digits ? std::optional(value) : std::nullopt;
}

// A tag's name, lower case, with a "/" before it for an end tag, and the value of its msg attribute.
struct Tag
{
    std::wstring name;
    std::optional<std::wstring> msg;
};

Tag ReadTag(std::wstring_view inside)
{
    Tag tag;
    size_t at = 0;
    const auto skipSpace = [&] {
        while (at < inside.size() && std::iswspace(inside[at]))
            ++at;
    };
    const auto readWord = [&] {
        const size_t start = at;
        while (at < inside.size() && !std::iswspace(inside[at]) && inside[at] != L'=' && inside[at] != L'/')
            ++at;
        return Lower(inside.substr(start, at - start));
    };

    skipSpace();
    const bool ends = at < inside.size() && inside[at] == L'/';
    at += ends ? 1 : 0;
    tag.name = (ends ? L"/" : L"") + readWord();
    while (at < inside.size())
    {
        skipSpace();
        if (at < inside.size() && inside[at] == L'/')
        {
            ++at;
            continue;
        }
        const std::wstring attribute = readWord();
        if (attribute.empty())
            break;
        skipSpace();
        std::wstring value;
        if (at < inside.size() && inside[at] == L'=')
        {
            ++at;
            skipSpace();
            const wchar_t quote = at < inside.size() && (inside[at] == L'"' || inside[at] == L'\'') ? inside[at] : 0;
            at += quote ? 1 : 0;
            const size_t start = at;
            while (at < inside.size() && (quote ? inside[at] != quote : !std::iswspace(inside[at])))
                ++at;
            value = inside.substr(start, at - start);
            at += quote && at < inside.size() ? 1 : 0;
        }
        if (attribute == L"msg")
            tag.msg = value;
    }
    return tag;
}

class HtmlReader
{
public:
    void AddText(std::wstring_view text)
    {
        for (const wchar_t c : text)
        {
            const bool space = std::iswspace(c) != 0;
            HtmlRun* const last = m_text.runs.empty() ? nullptr : &m_text.runs.back();
            // White space after a line break, or after other white space, adds nothing.
            if (space && (!last || last->lineBreak || last->text.ends_with(L' ')))
                continue;
            if (!last || last->lineBreak || last->bold != Bold() || last->link != m_link)
                m_text.runs.push_back({.text{}, .lineBreak = false, .bold = Bold(), .link = m_link});
            m_text.runs.back().text += space ? L' ' : c;
        }
    }

    void AddTag(const Tag& tag)
    {
        if (tag.name == L"br")
            m_text.runs.push_back({.text{}, .lineBreak = true, .bold = false, .link = -1});
        else if (tag.name == L"b")
            ++m_boldDepth;
        else if (tag.name == L"/b")
            m_boldDepth = std::max(m_boldDepth - 1, 0);
        else if (tag.name == L"a")
            OpenLink(tag);
        else if (tag.name == L"/a")
            m_link = -1;
    }

    HtmlText Take() { return std::move(m_text); }

private:
    bool Bold() const { return m_boldDepth > 0; }

    void OpenLink(const Tag& tag)
    {
        HtmlLink link;
        if (tag.msg)
            link.msg = LeadingNumber(*tag.msg).value_or(0);
        m_text.links.push_back(link);
        m_link = static_cast<int>(m_text.links.size()) - 1;
    }

    HtmlText m_text;
    int m_boldDepth = 0;
    int m_link = -1;
};

std::optional<COLORREF> ReadColor(std::wstring_view value)
{
    if (value.size() != 7 || value[0] != L'#' ||
        !std::ranges::all_of(value.substr(1), [](wchar_t c) { return std::iswxdigit(c) != 0; }))
        return std::nullopt;
    const unsigned long rgb = std::wcstoul(std::wstring(value.substr(1)).c_str(), nullptr, 16);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The first family of a list, without its quotes.
std::wstring ReadFamily(std::wstring_view value)
{
    std::wstring_view family = Trim(value.substr(0, value.find(L',')));
    if (family.size() >= 2 && (family.front() == L'"' || family.front() == L'\'') && family.back() == family.front())
        family = family.substr(1, family.size() - 2);
    return std::wstring(family);
}

void ApplyTextProperty(HtmlTextStyle& style, const std::wstring& name, std::wstring_view value)
{
    if (name == L"color")
        style.color = ReadColor(value).value_or(style.color);
    else if (name == L"text-decoration")
        style.underline = Lower(value) == L"underline";
}

void ApplyProperty(HtmlStyleSheet& sheet, const std::wstring& selector, const std::wstring& name,
                   std::wstring_view value)
{
    if (selector == L"body")
    {
        if (name == L"font-size")
            sheet.fontPoints = LeadingNumber(value).value_or(sheet.fontPoints);
        else if (name == L"font-family" && !ReadFamily(value).empty())
            sheet.fontFamily = ReadFamily(value);
        else if (name == L"margin")
            sheet.margin = LeadingNumber(value).value_or(sheet.margin);
        else
            ApplyTextProperty(sheet.body, name, value);
    }
    else if (selector == L"a:link")
    {
        ApplyTextProperty(sheet.link, name, value);
    }
    else if (selector == L"a:hover")
    {
        ApplyTextProperty(sheet.hover, name, value);
    }
}
} // namespace

HtmlText ParseHtml(std::wstring_view html)
{
    HtmlReader reader;
    while (!html.empty())
    {
        const size_t open = html.find(L'<');
        reader.AddText(html.substr(0, open));
        if (open == html.npos)
            break;
        const size_t close = html.find(L'>', open);
        if (close == html.npos)
            break; // a tag that never ends is dropped with what follows it
        reader.AddTag(ReadTag(html.substr(open + 1, close - open - 1)));
        html.remove_prefix(close + 1);
    }
    return reader.Take();
}

HtmlStyleSheet ParseStyleSheet(std::wstring_view css)
{
    HtmlStyleSheet sheet;
    while (!css.empty())
    {
        const size_t open = css.find(L'{');
        const size_t close = css.find(L'}', open);
        if (open == css.npos || close == css.npos)
            break;
        const std::wstring selector = Lower(Trim(css.substr(0, open)));
        std::wstring_view body = css.substr(open + 1, close - open - 1);
        while (!body.empty())
        {
            const size_t end = body.find(L';');
            const std::wstring_view declaration = body.substr(0, end);
            if (const size_t colon = declaration.find(L':'); colon != declaration.npos)
            {
                ApplyProperty(sheet, selector, Lower(Trim(declaration.substr(0, colon))),
                              Trim(declaration.substr(colon + 1)));
            }
            body.remove_prefix(end == body.npos ? body.size() : end + 1);
        }
        css.remove_prefix(close + 1);
    }
    return sheet;
}
