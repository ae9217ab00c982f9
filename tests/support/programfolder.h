// ProgramPath: where a suite finds the programs it starts or reads, when they are not beside it.
#pragma once

#include <string>

namespace testsupport
{

// `program` in the folder that the environment variable `folderVariable` names, or beside
// this executable when it is unset. A 64-bit suite reads the 32-bit build's files that way (a
// file read as data need not match the reader's architecture), and a 32-bit suite starts the
// 64-bit build's programs.
std::wstring ProgramPath(const std::wstring& program,
                         const wchar_t* folderVariable = L"PROGRAMS_DIR");

} // namespace testsupport
