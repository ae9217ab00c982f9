// Record line and shown text of a received WM_COPYDATA.
#include "copydatarecord.h"

#include "win32/textconversion.h"

#include <cstdio>
#include <cstring>

std::string FormatCopyDataRecord(WPARAM wParam, const COPYDATASTRUCT* data)
{
    char head[96];
    if (data == nullptr)
    {
        std::snprintf(head, sizeof(head), "wParam=0x%llx record=null",
                      static_cast<unsigned long long>(wParam));
        return head;
    }
    std::snprintf(head, sizeof(head), "dwData=%llu cbData=%lu wParam=0x%llx bytes=",
                  static_cast<unsigned long long>(data->dwData), data->cbData,
                  static_cast<unsigned long long>(wParam));
    std::string line = head;
    if (data->lpData == nullptr)
        return line + "null";

    static const char kDigits[] = "0123456789abcdef";
    const auto* bytes = static_cast<const unsigned char*>(data->lpData);
    line.reserve(line.size() + 2 * static_cast<size_t>(data->cbData));
    for (DWORD i = 0; i < data->cbData; ++i)
    {
        line += kDigits[bytes[i] >> 4];
        line += kDigits[bytes[i] & 0x0F];
    }
    return line;
}

std::wstring ReceivedText(const COPYDATASTRUCT& data)
{
    if (data.lpData == nullptr || data.cbData == 0)
        return std::wstring();
    const auto* bytes = static_cast<const char*>(data.lpData);
    const void* zero = std::memchr(bytes, 0, data.cbData);
    const size_t length = zero ? static_cast<const char*>(zero) - bytes : data.cbData;
    return win32::FromThreadAnsi(std::string_view(bytes, length));
}
