// Tables that plug-ins publish for each other.
#pragma once

#include "sdk/HostOp.h"

DECLARE_HOST_HANDLE(Hft);

inline constexpr HostOp<Table::Hft, Ours(0), Hft(int entryCount)> HostHftNewTable;
inline constexpr HostOp<Table::Hft, Ours(1), void(const char* name, int version, Hft)> HostHftPublishTable;
inline constexpr HostOp<Table::Hft, Ours(2), Hft(const char* name, int version)> HostHftFindTable;
inline constexpr HostOp<Table::Hft, Ours(3), void(Hft, int selector, void* proc)> HostHftSetEntry;
inline constexpr HostOp<Table::Hft, 4, void*(Hft, int selector)> HostHftGetEntry;

struct TableName
{
    const char* name;
    int version;
};

template <int Selector, typename Signature>
struct TableEntry;

// One entry of a plug-in's table, shared by the plug-in that sets it and those that call it.
template <int Selector, typename Result, typename... Args>
struct TableEntry<Selector, Result(Args...)>
{
    using Proc = Result (*)(Args...);

    void Set(Hft table, Proc proc) const { HostHftSetEntry(table, Selector, reinterpret_cast<void*>(proc)); }

    // Null when the table or the entry is absent.
    Proc Find(Hft table) const { return table ? reinterpret_cast<Proc>(HostHftGetEntry(table, Selector)) : nullptr; }

    // Zero when the table or the entry is absent.
    Result operator()(Hft table, Args... args) const
    {
        const Proc proc = Find(table);
        return proc ? proc(args...) : Result();
    }
};
