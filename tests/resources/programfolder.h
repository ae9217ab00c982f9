// ProgramPath: where the resource suites find the programs they read.
#pragma once

#include <string>

// `program` in the folder that PROGRAMS_DIR names, or beside this executable when it is unset.
// A 64-bit suite reads the 32-bit build's files that way: a file read as data need not match
// the reader's architecture.
std::wstring ProgramPath(const std::wstring& program);
