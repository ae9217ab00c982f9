// RequestRecord: a file that holds every request's bytes, one line of hex digits each.
#pragma once

#include "win32/uniquehandle.h"

#include <string>

// Lines are written straight to the file, so another process can read them at once.
class RequestRecord
{
public:
    // Creates or empties the file. False, with the reason in GetLastError, on failure.
    bool Open(const std::wstring& path);
    bool IsOpen() const { return m_file.IsValid(); }

    // One line: two lowercase hex digits per byte, then a line feed.
    bool Append(const std::string& request);

private:
    win32::UniqueFileHandle m_file;
};
