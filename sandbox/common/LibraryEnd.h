#pragma once

#include <atomic>
#include <cstddef>

namespace sandbox
{
// What a stand-in library that the plug-in loads and frees reports as it is unloaded: what it still had out. It lives
// in the editor, which holds no reference of its own to the library.
struct LibraryEnd
{
    void Report(size_t outstanding)
    {
        left = outstanding;
        unloaded = true;
    }

    std::atomic<bool> unloaded = false;
    std::atomic<size_t> left = 0;
};
} // namespace sandbox
