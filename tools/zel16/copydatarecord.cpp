// Record line and shown text of a received WM_COPYDATA.
#include "copydatarecord.h"

#include "win32/textconversion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// How many of a record's bytes are read: any program may send it, so it is not trusted.
DWORD ReadableBytes(const COPYDATASTRUCT& data)
{
    // A null lpData counts as 0 bytes whatever cbData claims, so neither caller below reads
    // through it.
    return data.lpData == nullptr ? 0 : std::min(data.cbData, kMaxRecordedBytes);
}

} // namespace

std::string FormatCopyDataRecord(WPARAM wParam, const COPYDATASTRUCT* data)
{
    // The longest head fits: the dwData, cbData and wParam fields take at most 72 characters with
    // 64-bit values, and "recorded=1048576 " adds 17. As nothing is cut off, the lengths snprintf
    // returns are the lengths really written, which the append of headLength characters relies on.
    char head[128];
    if (data == nullptr)
    {
        std::snprintf(head, sizeof(head), "wParam=0x%llx record=null",
                      static_cast<unsigned long long>(wParam));
        return head;
    }
    const DWORD count = ReadableBytes(*data);
    int headLength = std::snprintf(head, sizeof(head), "dwData=%llu cbData=%lu wParam=0x%llx ",
                                   static_cast<unsigned long long>(data->dwData), data->cbData,
                                   static_cast<unsigned long long>(wParam));
    // The null test keeps "recorded=0" out of a line that ends in "bytes=null".
    if (count < data->cbData && data->lpData != nullptr)
        headLength +=
            std::snprintf(head + headLength, sizeof(head) - headLength, "recorded=%lu ", count);
    const char kBytes[] = "bytes=";
    std::string line;
    // The hex digits or "null", and the line end.
    line.reserve(headLength + sizeof(kBytes) + std::max<size_t>(2 * static_cast<size_t>(count), 4) +
                 1);
    line.append(head, headLength);
    line += kBytes;
    if (data->lpData == nullptr)
    {
        line += "null";
        return line;
    }

    static const char kDigits[] = "0123456789abcdef";
    // Unsigned, because a plain char of 0x80 or more may be negative, and its shift would then
    // index before kDigits.
    const auto* bytes = static_cast<const unsigned char*>(data->lpData);
    for (DWORD i = 0; i < count; ++i)
    {
        // High half first: the byte 0xA7 gives "a7".
        line += kDigits[bytes[i] >> 4];
        line += kDigits[bytes[i] & 0x0F];
    }
    return line;
}

std::wstring ReceivedText(const COPYDATASTRUCT& data)
{
    const DWORD count = ReadableBytes(data);
    if (count == 0)
        return std::wstring();
    const auto* bytes = static_cast<const char*>(data.lpData);
    // The search is bounded by count since a record need not end in a zero byte. The five bytes
    // "Hi", 0, "xx" give length 2; without a zero the length is count.
    const void* zero = std::memchr(bytes, 0, count);
    const size_t length = zero ? static_cast<const char*>(zero) - bytes : count;
    return win32::FromThreadAnsi(std::string_view(bytes, length));
}
