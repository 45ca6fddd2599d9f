#include "win/Guard.h"

#include <atomic>
#include <exception>

namespace
{
std::atomic<ExceptionReporter> g_reporter = nullptr;

const char* DescribeCurrentException()
{
    try
    {
        throw;
    }
    catch (const std::exception& exception)
    {
        return exception.what(); // the caller's catch block keeps the exception alive
    }
    catch (...)
    {
        return "unknown exception";
    }
}
} // namespace

void SetExceptionReporter(ExceptionReporter reporter)
{
    g_reporter = reporter;
}

void ReportCurrentException(const char* where) noexcept
{
    try
    {
        if (const ExceptionReporter reporter = g_reporter)
            reporter(where, DescribeCurrentException());
    }
    catch (...)
    {
        // Out of memory, most likely, and there is nobody left to tell.
    }
}
