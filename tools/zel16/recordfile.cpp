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

bool RecordFile::Append(const std::string& line)
{
    if (!IsOpen())
        return false;
    std::string whole = line + "\n";
    if (whole.size() > MAXDWORD)
        return false;
    DWORD written = 0;
    return WriteFile(m_file.Get(), whole.data(), static_cast<DWORD>(whole.size()), &written,
                     nullptr) &&
           written == whole.size();
}
