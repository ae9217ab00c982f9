// ExecutablePathInto, FileNameStart: the path of this process's executable into buffers of the
// caller's, and where a path's file name starts. The programs use these with their own text
// type; executablefolder.h builds the std::wstring forms on them.
#pragma once

#include <windows.h>

#include <cstddef>

namespace win32
{

// Writes the full path of this executable into the buffer that `buffer(size)` gives, a
// callable that returns room for `size` UTF-16 units, or null when it has none. A buffer that
// comes back full is asked again twice as large, up to the longest path the system gives.
// Returns the path's length; 0 when the system gives none or no buffer was given.
template <typename Buffer> DWORD ExecutablePathInto(Buffer buffer)
{
    constexpr DWORD kLongestPath = 32768;
    for (DWORD size = MAX_PATH; size <= kLongestPath; size *= 2)
    {
        wchar_t* room = buffer(size);
        if (room == nullptr)
            return 0;
        const DWORD length = GetModuleFileNameW(nullptr, room, size);
        if (length < size)
            return length;
    }
    return 0;
}

// The index after the last separator ('\' or '/') among the first `length` units of `path`;
// 0 when there is none.
inline size_t FileNameStart(const wchar_t* path, size_t length)
{
    while (length > 0 && path[length - 1] != L'\\' && path[length - 1] != L'/')
        --length;
    return length;
}

} // namespace win32
