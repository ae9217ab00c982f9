// Conversions and messages of the zel32 suites.
#include "copydatatext.h"

#include "win32/windowprober.h"

#include <cstdio>

namespace
{

// Sends WM_COPYDATA from the test itself and works out the text and record line to expect from
// given bytes. The public senders differ only in the record they hand to this function, down to a
// null one; wParam is 0 in all of them, so they name no sender window.
bool SendCopyDataMessage(HWND window, const COPYDATASTRUCT* pRecord, UINT limitMs)
{
    return win32::SendWithLimit(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(pRecord), limitMs);
}

} // namespace

std::wstring ThroughThreadAnsi(const std::wstring& text)
{
    return win32::FromThreadAnsi(win32::ToThreadAnsi(text));
}

std::string Zel16RecordLine(HWND sender, const std::string& bytes)
{
    char head[96];
    // The longest head takes 69 characters, with 20 digits of count and 16 of handle, so 96 is
    // enough.
    std::snprintf(head, sizeof(head), "dwData=0 cbData=%zu wParam=0x%llx bytes=", bytes.size(),
                  static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(sender)));
    std::string line = head;
    // Unsigned, so that a byte such as 0xDF gives "df" and not a negative index.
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

bool SendCopyDataRecord(HWND window, const COPYDATASTRUCT& record, UINT limitMs)
{
    return SendCopyDataMessage(window, &record, limitMs);
}

bool SendCopyDataWithoutRecord(HWND window)
{
    return SendCopyDataMessage(window, nullptr, kCopyDataLimitMs);
}
