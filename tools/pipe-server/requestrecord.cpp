// The record of requests of the pipe server tool.
#include "requestrecord.h"

// Writes requests to a file as hex text: Open has to succeed first, then each Append adds one
// line.
bool RequestRecord::Open(const std::wstring& path)
{
    m_file.Reset(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return m_file.IsValid();
}

bool RequestRecord::Append(const std::string& request)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string line;
    line.reserve(request.size() * 2 + 1);
    // Unsigned, so the shift gives an index from 0 to 15: byte 0xe9 becomes "e9".
    for (unsigned char byte : request)
    {
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0f];
    }
    line += '\n';
    DWORD written = 0;
    // A short write counts as a failure too.
    return WriteFile(m_file.Get(), line.data(), static_cast<DWORD>(line.size()), &written,
                     nullptr) &&
           written == line.size();
}
