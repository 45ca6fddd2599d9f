// The host's ribbon: a bar of categories, each of panels that hold buttons. A button has an element, which carries its
// pictures, tooltip, procedures and client data. Texts cross as host wide strings that the caller made; the host copies
// them. The host owns every handle here.
#pragma once

#include "sdk/HostStrings.h"
#include "sdk/HostUi.h"

DECLARE_HOST_HANDLE(RibbonBar);
DECLARE_HOST_HANDLE(RibbonCategory);
DECLARE_HOST_HANDLE(RibbonPanel);
DECLARE_HOST_HANDLE(RibbonButton);
DECLARE_HOST_HANDLE(RibbonElement);

// The host asks for pictures only when it first draws an element or a panel, and may ask again.
using RibbonElementImageProc = void (*)(RibbonElement);
using RibbonPanelImageProc = void (*)(RibbonPanel);
// These take the element's client data.
using RibbonClickProc = void (*)(void* clientData);
using RibbonStateProc = int (*)(void* clientData); // 1: enabled
using RibbonClientDataDeleter = void (*)(void* clientData);

inline constexpr int NoRibbonImage = -1;

// Null for a frame without a ribbon.
inline constexpr HostOp<Table::App, Ours(13), RibbonBar(Frame)> HostAppGetRibbonBar;

inline constexpr HostOp<Table::RibbonBar, Ours(1), RibbonCategory(RibbonBar, const char* name)> HostRibbonFindCategory;
inline constexpr HostOp<Table::RibbonBar, Ours(2), RibbonCategory(RibbonBar, const char* name, WideString title)>
    HostRibbonAddCategory;
// A button that sits on the bar beside the category tabs.
inline constexpr HostOp<Table::RibbonBar, Ours(3),
                        RibbonButton(RibbonBar, int reserved, const char* name, WideString title, int reserved2)>
    HostRibbonAddCategoryButton;
// With an empty category and panel the whole ribbon is searched.
inline constexpr HostOp<Table::RibbonBar, Ours(0),
                        RibbonElement(RibbonBar, const char* category, const char* panel, const char* name)>
    HostRibbonFindElement;

inline constexpr HostOp<Table::RibbonCategory, Ours(0), RibbonPanel(RibbonCategory, const char* name)>
    HostRibbonFindPanel;
inline constexpr HostOp<Table::RibbonCategory, Ours(1),
                        RibbonPanel(RibbonCategory, const char* name, WideString title, int reserved)>
    HostRibbonAddPanel;

// The last argument is the button's place; -1 appends it.
inline constexpr HostOp<Table::RibbonPanel, Ours(0),
                        RibbonButton(RibbonPanel, int kind, const char* name, WideString label, int place)>
    HostRibbonAddButton;
inline constexpr HostOp<Table::RibbonPanel, Ours(1), void(RibbonPanel, RibbonPanelImageProc)>
    HostRibbonSetPanelImageCallback;
// The host copies the bitmap.
inline constexpr HostOp<Table::RibbonPanel, Ours(2), void(RibbonPanel, HostBitmap)> HostRibbonSetPanelImage;

inline constexpr HostOp<Table::RibbonButton, Ours(0), RibbonElement(RibbonButton)> HostRibbonGetElement;
// The window drops down under the button when the button is clicked; null takes it away. The host owns the window
// while it is shown and destroys it when the drop-down closes.
inline constexpr HostOp<Table::RibbonButton, Ours(1), void(RibbonButton, HWND popup)> HostRibbonButtonSetPopup;
inline constexpr HostOp<Table::RibbonButton, Ours(2), void(RibbonButton)> HostRibbonButtonClosePopup;
inline constexpr HostOp<Table::RibbonButton, 1, void(RibbonButton, int flag)> HostRibbonButtonSetFlag;

inline constexpr HostOp<Table::RibbonElement, Ours(1), RibbonButton(RibbonElement)> HostRibbonGetButton;
// Where the element is on the screen.
inline constexpr HostOp<Table::RibbonElement, Ours(11), void(RibbonElement, RECT*)> HostRibbonGetElementRect;
inline constexpr HostOp<Table::RibbonElement, Ours(2), void(RibbonElement, RibbonElementImageProc)>
    HostRibbonSetImageCallback;
inline constexpr HostOp<Table::RibbonElement, Ours(3), void(RibbonElement, WideString)> HostRibbonSetTooltipTitle;
inline constexpr HostOp<Table::RibbonElement, Ours(4), void(RibbonElement, WideString)> HostRibbonSetTooltipText;
// Either bitmap may be null. The host copies them.
inline constexpr HostOp<Table::RibbonElement, Ours(5), void(RibbonElement, HostBitmap large, HostBitmap small)>
    HostRibbonSetImages;
// The picture of a button drawn large where the element has no large image of its own.
inline constexpr HostOp<Table::RibbonElement, Ours(6), void(RibbonElement, HostBitmap)> HostRibbonSetExtraImage;
// Adds a picture to those that the element can be shown with; the second out value is its index.
inline constexpr HostOp<Table::RibbonElement, Ours(7),
                        void(RibbonElement, int reserved, HostBitmap, int* largeIndex, int* smallIndex)>
    HostRibbonAddImage;
// Shows the element plain, or with images that were added to it.
inline constexpr HostOp<Table::RibbonElement, Ours(0), void(RibbonElement, int plain, int largeImage, int smallImage)>
    HostRibbonShowElement;
inline constexpr HostOp<Table::RibbonElement, Ours(8), void(RibbonElement, RibbonClickProc)> HostRibbonSetClickProc;
inline constexpr HostOp<Table::RibbonElement, Ours(9), void(RibbonElement, RibbonStateProc)> HostRibbonSetStateProc;
// The host owns the data from here on, and gives it to the deleter when the element goes.
inline constexpr HostOp<Table::RibbonElement, Ours(10), void(RibbonElement, void* data, RibbonClientDataDeleter)>
    HostRibbonSetClientData;
// The procedure of a button that opens something of its own instead of a drop-down.
inline constexpr HostOp<Table::RibbonElement, 38, void(RibbonElement, RibbonClickProc)> HostRibbonSetButtonProc;
