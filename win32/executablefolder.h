// ExecutablePath, ExecutableFolder, BesideExecutable: where this process's executable lies.
// The project's programs, tools, suites and benchmarks all land in one folder and find each
// other there.
#pragma once

#include <windows.h>

#include <string>

namespace win32
{

// Full path of this executable; empty when the system gives none. A buffer that comes back
// full is doubled, up to the longest path the system gives.
inline std::wstring ExecutablePath()
{
    constexpr DWORD kLongestPath = 32768;
    std::wstring path;
    for (DWORD size = MAX_PATH; size <= kLongestPath; size *= 2)
    {
        path.resize(size);
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], size);
        if (length < size)
        {
            path.resize(length);
            return path;
        }
    }
    return std::wstring();
}

// The folder of this executable, with its closing separator.
inline std::wstring ExecutableFolder()
{
    const std::wstring path = ExecutablePath();
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator + 1);
}

// Full path of a file in the folder of this executable.
inline std::wstring BesideExecutable(const std::wstring& fileName)
{
    return ExecutableFolder() + fileName;
}

} // namespace win32
