// Classes in this file:
//   RecordFile - a file that lines are appended to, readable by others while it is open.
#pragma once

#include "win32/uniquehandle.h"

#include <windows.h>

#include <string>

// Appends whole lines. Nothing is buffered in this process: once Append returns, a reader
// sees the line.
class RecordFile
{
public:
    RecordFile() = default;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens or creates the file for appending. False when it cannot be opened.
    bool Open(const std::wstring& path);
    bool IsOpen() const { return m_file.IsValid(); }
    // Writes the line and a line end in one write. The line is taken, not copied: one made
    // with room for its end is written as it is. False when not open or the write fails.
    bool Append(std::string line);

private:
    win32::UniqueFileHandle m_file;
};
