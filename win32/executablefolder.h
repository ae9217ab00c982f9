// ExecutablePath, ExecutableFolder, BesideExecutable: where this process's executable lies.
// The project's programs, tools, suites and benchmarks all land in one folder and find each
// other there.
#pragma once

#include "win32/modulepath.h"

#include <windows.h>

#include <string>

namespace win32
{

// Full path of this executable; empty when the system gives none.
inline std::wstring ExecutablePath()
{
    std::wstring path;
    const DWORD length = ExecutablePathInto(
        [&path](DWORD size)
        {
            path.resize(size);
            return &path[0];
        });
    path.resize(length);
    return path;
}

// The folder of this executable, with its closing separator; empty when there is none.
inline std::wstring ExecutableFolder()
{
    const std::wstring path = ExecutablePath();
    return path.substr(0, FileNameStart(path.c_str(), path.size()));
}

// Full path of a file in the folder of this executable.
inline std::wstring BesideExecutable(const std::wstring& fileName)
{
    return ExecutableFolder() + fileName;
}

} // namespace win32
