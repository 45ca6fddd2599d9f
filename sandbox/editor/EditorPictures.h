// The editor's own pictures, which the program carries; an editor without them draws none.
#pragma once

#define EDITOR_LOGO_PICTURE 100 // 24 x 24, in the frame's header
