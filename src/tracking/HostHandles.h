// Owners of the host's objects that the work on tracking ids opens.
#pragma once

#include "sdk/HostFiles.h"
#include "sdk/HostPdfParser.h"
#include "sdk/HostTrackingIds.h"
#include "win/Handle.h"

using UniqueTrackingIds = UniqueHandle<TrackingIds, HostTrackIdClose>;
using UniquePdfParser = UniqueHandle<PdfParser, HostPdfParserRelease>;
using UniqueHostFile = UniqueHandle<HostFile, HostFileRelease>;
