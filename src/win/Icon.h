#pragma once

#include "win/Handle.h"

// Empty for an empty bitmap, and when the icon cannot be made.
UniqueIcon CreateIconFromBitmap(UniqueBitmap bitmap);
