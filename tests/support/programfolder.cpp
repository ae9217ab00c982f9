// Implementation of ProgramPath.
#include "programfolder.h"

#include "win32/executablefolder.h"

#include <windows.h>

#include <algorithm>

namespace testsupport
{

std::wstring ProgramPath(const std::wstring& program, const wchar_t* folderVariable)
{
    const DWORD size = GetEnvironmentVariableW(folderVariable, nullptr, 0);
    if (size == 0)
        return win32::BesideExecutable(program);
    std::wstring folder(size, L'\0');
    folder.resize(GetEnvironmentVariableW(folderVariable, &folder[0], size));
    // The build passes the folder with forward slashes; LoadLibraryEx asks for backslashes.
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    return folder + L'\\' + program;
}

} // namespace testsupport
