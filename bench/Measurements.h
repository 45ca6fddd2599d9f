// The measurements; each prints its figures.
#pragma once

#include <string>

// The editor's start to its script's first line, with the plug-in and without it.
void MeasureStartup();

// The plug-in's operation queue: the editor thread's cost of an operation, and the rate at which it is sent.
void MeasureQueue();

// A large download through the plug-in's task against a bare loop of the same shape and against a bare synchronous
// one with large reads, and the plug-in's growth meanwhile.
void MeasureDownload();
