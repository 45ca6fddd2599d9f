// The little HTML and style sheet that the tooltips write: text, <br>, <b> and links <a msg="N">, styled by the rules
// of body, a:link and a:hover. Anything else is read past.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A stretch of text in one style, or a line break. Runs of white space are one space.
struct HtmlRun
{
    std::wstring text;
    bool lineBreak = false;
    bool bold = false;
    int link = -1; // an index into HtmlText::links
};

struct HtmlLink
{
    std::optional<int> msg; // what a click on the link notifies; a link without one only looks like a link
};

struct HtmlText
{
    std::vector<HtmlRun> runs;
    std::vector<HtmlLink> links;
};

HtmlText ParseHtml(std::wstring_view html);

struct HtmlTextStyle
{
    COLORREF color;
    bool underline;
};

struct HtmlStyleSheet
{
    int fontPoints = 9;
    std::wstring fontFamily = L"Arial";
    int margin = 0; // in pixels, on every side
    HtmlTextStyle body{RGB(0, 0, 0), false};
    HtmlTextStyle link{RGB(0, 0, 0xFF), true};
    HtmlTextStyle hover{RGB(0, 0, 0xFF), true};
};

// What the sheet does not set keeps its default.
HtmlStyleSheet ParseStyleSheet(std::wstring_view css);
