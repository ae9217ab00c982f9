// A file of record lines.
#include "recordfile.h"

bool RecordFile::Open(const std::wstring& path)
{
    if (IsOpen())
        return false;
    // Readers may open, and tests delete, the file while it is being written.
    m_file.Reset(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return IsOpen();
}

bool RecordFile::Append(std::string line)
{
    if (!IsOpen())
        return false;
    line += '\n';
    if (line.size() > MAXDWORD)
        return false;
    DWORD written = 0;
    return WriteFile(m_file.Get(), line.data(), static_cast<DWORD>(line.size()), &written,
                     nullptr) &&
           written == line.size();
}
