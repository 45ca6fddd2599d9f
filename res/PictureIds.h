// The plug-in's pictures. Each is drawn once, as an SVG source, and the build renders it to each size it is used in.
#pragma once

#define IDB_TRACKED_INDICATOR 3049       // 16 x 16
#define IDB_TRACKED_INDICATOR_LARGE 3063 // 24 x 24, for screens of 144 dots per inch
