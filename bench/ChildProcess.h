// A program beside this one, run as a part of a measurement, that talks to us through its standard streams.
#pragma once

#include "win/Handle.h"

#include <optional>
#include <string>

struct ChildProcess
{
    UniqueKernelHandle process;
    UniqueKernelHandle output; // our end of its standard output
    UniqueKernelHandle input;  // our end of its standard input; closing it tells the program to end
};

// Starts PROGRAM, from our own folder, with the arguments; its standard error is ours. Faults when it does not start.
ChildProcess StartBeside(const std::wstring& program, const std::wstring& arguments);

// The next line that the program wrote, without its line end; none once its output has ended.
std::optional<std::string> ReadLine(HANDLE output);
