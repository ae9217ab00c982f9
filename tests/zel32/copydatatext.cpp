// Conversions and messages of the zel32 suites.
#include "copydatatext.h"

#include <cstdio>

namespace
{

bool SendCopyDataMessage(HWND window, const COPYDATASTRUCT* pRecord, UINT limitMs)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(pRecord),
                               SMTO_NORMAL, limitMs, &result) != 0;
}

} // namespace

std::string ToThreadAnsi(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, &narrow[0], size, nullptr,
                            nullptr);
    return narrow;
}

std::wstring FromThreadAnsi(const std::string& bytes)
{
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), length, nullptr, 0);
    std::wstring wide(size > 0 ? static_cast<size_t>(size) : 0, L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), length, &wide[0], size);
    return wide;
}

std::wstring ThroughThreadAnsi(const std::wstring& text)
{
    return FromThreadAnsi(ToThreadAnsi(text));
}

std::string Zel16RecordLine(HWND sender, const std::string& bytes)
{
    char head[96];
    std::snprintf(head, sizeof(head), "dwData=0 cbData=%zu wParam=0x%llx bytes=", bytes.size(),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(sender)));
    std::string line = head;
    for (unsigned char byte : bytes)
    {
        line += "0123456789abcdef"[byte >> 4];
        line += "0123456789abcdef"[byte & 0x0F];
    }
    return line;
}

bool SendCopyData(HWND window, DWORD cbData, const void* lpData, UINT limitMs)
{
    COPYDATASTRUCT record{0, cbData, const_cast<void*>(lpData)};
    return SendCopyDataMessage(window, &record, limitMs);
}

bool SendCopyDataWithoutRecord(HWND window)
{
    return SendCopyDataMessage(window, nullptr, kCopyDataLimitMs);
}
