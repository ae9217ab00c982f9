// ReadFileBytes: a whole file in memory, for the parsers of this folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Empty when the file cannot be read.
std::vector<BYTE> ReadFileBytes(const std::wstring& path);
