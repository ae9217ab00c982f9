// ToThreadAnsi, FromThreadAnsi: text between UTF-16 and the thread's ANSI code page, the form
// a narrow peer sends and reads. CP_THREAD_ACP follows the thread's locale, not the system's
// code page. ToUtf8: text for a terminal or a log that a Linux reader reads. The std::string
// forms of codepages.h, for tools, suites and benchmarks.
#pragma once

#include "win32/codepages.h"

#include <windows.h>

#include <climits>
#include <string>
#include <string_view>

namespace win32
{

// Empty when the text is empty, longer than INT_MAX units or does not convert.
inline std::string FromUtf16(UINT codePage, std::wstring_view text)
{
    if (text.size() > INT_MAX)
        return std::string();
    const int length = static_cast<int>(text.size());
    const int size = NarrowInto(codePage, text.data(), length, nullptr, 0);
    std::string narrow(static_cast<size_t>(size), '\0');
    if (size > 0)
        narrow.resize(
            static_cast<size_t>(NarrowInto(codePage, text.data(), length, &narrow[0], size)));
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
    if (bytes.size() > INT_MAX)
        return std::wstring();
    const int count = static_cast<int>(bytes.size());
    const int size = WidenInto(CP_THREAD_ACP, bytes.data(), count, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    if (size > 0)
        wide.resize(
            static_cast<size_t>(WidenInto(CP_THREAD_ACP, bytes.data(), count, &wide[0], size)));
    return wide;
}

} // namespace win32
