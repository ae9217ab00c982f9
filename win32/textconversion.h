// ToThreadAnsi, FromThreadAnsi: text between UTF-16 and the thread's ANSI code page, the form
// a narrow peer sends and reads. CP_THREAD_ACP follows the thread's locale, not the system's
// code page. ToUtf8: text for a terminal or a log that a Linux reader reads.
#pragma once

#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

namespace win32
{

// Empty when the text is empty, longer than INT_MAX units or does not convert.
inline std::string FromUtf16(UINT codePage, std::wstring_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return std::string();
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(size), '\0');
    const int written =
        WideCharToMultiByte(codePage, 0, text.data(), length, &narrow[0], size, nullptr, nullptr);
    narrow.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return narrow;
}

// A character that the code page lacks becomes the conversion's own replacement.
inline std::string ToThreadAnsi(std::wstring_view text)
{
    return FromUtf16(CP_THREAD_ACP, text);
}

inline std::string ToUtf8(std::wstring_view text)
{
    return FromUtf16(CP_UTF8, text);
}

// Zero bytes are text like any other here; a caller that stops at one cuts the text first.
inline std::wstring FromThreadAnsi(std::string_view bytes)
{
    if (bytes.empty() || bytes.size() > INT_MAX)
        return std::wstring();
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(size), L'\0');
    const int written = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.data(), length, &wide[0], size);
    wide.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return wide;
}

} // namespace win32
