// The entries of the published table that read and set tracking ids (sdk/VeltraTable.h). For the user-interface
// thread.
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"

void NewTrackingId(ByteString* out);
void GetViewDocIdURL(Document doc, ByteString* out);
void GetViewVersionIdURL(Document doc, ByteString* out);
int IsTrackedDocument(Document doc);
void SetDocIdFromURL(Document doc, ByteString url, int updateRecord);
void SetVersionIdFromURL(Document doc, ByteString url);
void GetDocIdURL(PdfDocument pdf, ByteString* out);
void GetVersionIdURL(PdfDocument pdf, ByteString* out);
void GetDocIdPath(ByteString* out);
void GetVersionIdPath(ByteString* out);
void GetRecordEndPointEntry(Document doc, ByteString* out);
void GetDocRecordEndPointEntry(PdfDocument pdf, ByteString* out);
