// Record line and shown text of a received WM_COPYDATA.
#include "copydatarecord.h"

#include <climits>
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
    size_t length = zero ? static_cast<const char*>(zero) - bytes : data.cbData;
    // Beyond INT_MAX bytes the conversion cannot take the text at all.
    if (length == 0 || length > INT_MAX)
        return std::wstring();

    int narrowLength = static_cast<int>(length);
    int wideLength = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes, narrowLength, nullptr, 0);
    if (wideLength <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(wideLength), L'\0');
    if (MultiByteToWideChar(CP_THREAD_ACP, 0, bytes, narrowLength, &text[0], wideLength) !=
        wideLength)
        return std::wstring();
    return text;
}
