// The plug-in's dialog templates and their controls. The host's translations key dialogs by these numbers, so they
// never change.
#pragma once

#define IDD_OPEN_MESSAGE 101       // the open message's settings page
#define IDD_DOWNLOAD_FILE 102      // where a new download goes
#define IDD_DOWNLOAD_LIST 103      // the running and finished downloads
#define IDD_SERVICE_PAGE 104       // the service's settings, sign-in, about and first-use pages
#define IDD_PUBLISH_UPDATE 105     // the registration page of a new version
#define IDD_PREFERENCE_PAGE 106    // the plug-in's page in the host's preferences dialog
#define IDD_TAB_OR_BROWSER 107     // whether the service's pages open in a host tab or in the user's browser
#define IDD_NO_OWNER 134           // whether to clone a document that has no owner
#define IDD_NOTIFICATION_PANEL 137 // the service's notifications, dropped down from the ribbon

#define IDC_NO_OWNER_TEXT 2118

// The Download File dialog's controls.
#define IDC_DOWNLOAD_FOLDER_LABEL 1027
#define IDC_DOWNLOAD_NAME_LABEL 1028
#define IDC_DOWNLOAD_OPEN 1025
#define IDC_DOWNLOAD_SAVE 1033
#define IDC_DOWNLOAD_NAME 1034
#define IDC_DOWNLOAD_FOLDER 1035
#define IDC_DOWNLOAD_BROWSE 1036

// The download list's controls.
#define IDC_DOWNLOAD_LIST_EMPTY 1024
#define IDC_DOWNLOAD_LIST_OK 1037
#define IDC_DOWNLOAD_LIST_ROWS 1039
#define IDC_DOWNLOAD_LIST_CLEAR_ALL 1040

// The tab-or-browser question's controls.
#define IDC_TAB_OR_BROWSER_TEXT 1010
#define IDC_TAB_OR_BROWSER_TAB_PICTURE 1011
#define IDC_TAB_OR_BROWSER_BROWSER_PICTURE 1012
#define IDC_TAB_OR_BROWSER_TAB 1013 // the first of the radio group; the index of the checked one is the choice
#define IDC_TAB_OR_BROWSER_BROWSER 1014
#define IDC_TAB_OR_BROWSER_REMEMBER 1015

// The preference page's controls.
#define IDC_PREF_OFFICE_AUTO_CONVERT 1003
#define IDC_PREF_AUTO_CONVERT 1009
#define IDC_PREF_PAGES_IN_HOST 1013 // the first of the radio group; the index of the checked one is the choice
#define IDC_PREF_PAGES_IN_BROWSER 1014
#define IDC_PREF_FORMAT_GROUP 1016
#define IDC_PREF_PAGES_GROUP 1017
#define IDC_PREF_ALLOW_REGISTER_NEW_VERSION 1018
#define IDC_PREF_ALLOW_START_REVIEW 1019
#define IDC_PREF_PERMISSIONS_GROUP 1020
#define IDC_PREF_PERMISSIONS_TEXT 1021
