// No exception leaves the DLL: every procedure that outside code calls runs inside one of these guards.
#pragma once

#include <type_traits>

using ExceptionReporter = void (*)(const char* where, const char* what);

// Sets who is told of the exceptions that the guards catch. Until then they are dropped.
void SetExceptionReporter(ExceptionReporter reporter);

// For a catch block only.
void ReportCurrentException(const char* where) noexcept;

// Gives the result of `body`. When that throws, reports it and gives `failure`, by default zero.
template <typename Body, typename... Failure>
auto Guard(const char* where, Body&& body, Failure... failure) noexcept
{
    using Result = std::invoke_result_t<Body>;
    try
    {
        return body();
    }
    catch (...)
    {
        ReportCurrentException(where);
        return Result(failure...);
    }
}

template <auto Proc, auto... Failure>
struct GuardedProc;

template <typename Result, typename... Args, Result (*Proc)(Args...), auto... Failure>
struct GuardedProc<Proc, Failure...>
{
    static Result Call(Args... args) noexcept
    {
        return Guard(
            __PRETTY_FUNCTION__, [&] { return Proc(args...); }, Failure...);
    }
};

// The procedure to hand out in place of `Proc`: Guarded<PIInit>, or with a failure value, Guarded<Dispatch, -1>.
template <auto Proc, auto... Failure>
inline constexpr auto Guarded = &GuardedProc<Proc, Failure...>::Call;
