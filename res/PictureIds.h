// The plug-in's pictures. Each is drawn once, as an SVG source, and the build renders it to each size it is used in.
// The host's translations and themes key pictures by these numbers, so they never change.
#pragma once

#define IDB_TRACKED_INDICATOR 3049       // 16 x 16
#define IDB_TRACKED_INDICATOR_LARGE 3063 // 24 x 24, for screens of 144 dots per inch

// The icons of the tabs that show the service's pages: 16 x 16, or 24 x 24 on screens of 144 dots per inch.
#define IDB_WEB_PAGE_TAB 3050
#define IDB_WEB_PAGE_TAB_LARGE 3062
#define IDB_MESSAGE_CENTER_TAB 3051
#define IDB_MESSAGE_CENTER_TAB_LARGE 3064

// Ribbon buttons: small 16 and large 32 pixels, or 24 and 48 on screens of 144 dots per inch. A button without a
// large picture has an extra one of the large size.
#define IDB_CONVERT_16 3023
#define IDB_CONVERT_24 3002
#define IDB_CONVERT_32 3001
#define IDB_CONVERT_48 3024
#define IDB_REGISTER_VERSION_16 3014
#define IDB_REGISTER_VERSION_24 3015
#define IDB_REGISTER_VERSION_32 3016
#define IDB_REGISTER_VERSION_48 3017
#define IDB_OPEN_MESSAGE_16 3065
#define IDB_OPEN_MESSAGE_24 3066
#define IDB_OPEN_MESSAGE_32 3067
#define IDB_OPEN_MESSAGE_48 3068
#define IDB_CLONE_16 3025
#define IDB_CLONE_24 3004
#define IDB_CLONE_32 3003
#define IDB_CLONE_48 3026
#define IDB_HOMEPAGE_16 3029
#define IDB_HOMEPAGE_24 3008
#define IDB_HOMEPAGE_32 3009
#define IDB_HOMEPAGE_48 3030
#define IDB_VERSION_HISTORY_16 3031
#define IDB_VERSION_HISTORY_24 3012
#define IDB_VERSION_HISTORY_32 3013
#define IDB_VERSION_HISTORY_48 3032
#define IDB_RELATED_PEOPLE_16 3033
#define IDB_RELATED_PEOPLE_24 3010
#define IDB_RELATED_PEOPLE_32 3011
#define IDB_RELATED_PEOPLE_48 3034
#define IDB_TUTORIALS_16 3052
#define IDB_TUTORIALS_24 3053
#define IDB_TUTORIALS_32 3054
#define IDB_TUTORIALS_48 3055

// The notification button on the ribbon's bar, plain and with unread notifications; 16 x 16.
#define IDB_NOTIFICATIONS 136
#define IDB_NOTIFICATIONS_UNREAD 138

// The no-owner question's picture, 32 x 32.
#define IDB_NO_OWNER 135

// The tab-or-browser question's pictures: a page in a tab of the host, 192 x 149, and in the user's browser, 194 x 150.
#define IDB_PAGES_IN_TAB 3056
#define IDB_PAGES_IN_BROWSER 3057

// The download list: the icons of a row's actions, 16 x 16; the file's icon in the full editor and in others, 32 x 32;
// the picture of the empty list, 96 x 96; the window's icon, 32 x 32; the status-bar button's picture, 16 x 16.
#define IDB_DOWNLOAD_REMOVE 3069
#define IDB_DOWNLOAD_SHOW_IN_FOLDER 3070
#define IDB_DOWNLOAD_OPEN 3071
#define IDB_DOWNLOAD_START 3072
#define IDB_DOWNLOAD_STOP 3073
#define IDB_DOWNLOAD_FILE_FULL 3074
#define IDB_DOWNLOAD_LIST_BUTTON 3077
#define IDB_DOWNLOAD_FILE 3078
#define IDI_DOWNLOAD_LIST 3079
#define IDB_DOWNLOAD_LIST_EMPTY 3080

// The animation that plays at the frame's bottom right when a download is added: a GIF resource.
#define IDB_DOWNLOADING 3075
