#pragma once

#include <string>

// The first text that is not empty in that property of the query's results, from root\CIMV2; empty on any failure.
// The calling thread must have initialised COM.
std::wstring QueryWmiText(const wchar_t* query, const wchar_t* property);
