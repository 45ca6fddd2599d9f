// The plug-in's dialog templates and their controls. The host's translations key dialogs by these numbers, so they
// never change.
#pragma once

#define IDD_OPEN_MESSAGE 101   // the open message's settings page
#define IDD_SERVICE_PAGE 104   // the service's settings, sign-in, about and first-use pages
#define IDD_PUBLISH_UPDATE 105 // the registration page of a new version
#define IDD_NO_OWNER 134       // whether to clone a document that has no owner

#define IDC_NO_OWNER_TEXT 2118
