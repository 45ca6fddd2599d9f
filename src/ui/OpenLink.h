#pragma once

// The link procedure of a view's callbacks: every link that a page follows opens in the user's browser instead, when
// it is a web or mail address, and never in the view.
int OpenLinkCallback(void* clientData, int reserved, const wchar_t* url, int* handled);
