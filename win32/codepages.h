// NarrowInto, WidenInto: text between UTF-16 and a code page, into a buffer of the caller's.
// The programs convert with these: they hold no std::string, whose instantiations link in the
// C++ run time's exception texts, most of a small program's size. textconversion.h builds the
// std::string forms that tools, suites and benchmarks use on them.
#pragma once

#include <windows.h>

namespace win32
{

// `length` UTF-16 units of `text` in `codePage`, into `out` with room for `size` bytes, without
// a zero byte; with a null `out`, the bytes needed. 0 when the text is empty, does not convert
// or does not fit. A character that the code page lacks becomes the conversion's own
// replacement.
inline int NarrowInto(UINT codePage, const wchar_t* text, int length, char* out, int size)
{
    if (text == nullptr || length <= 0)
        return 0;
    const int written = WideCharToMultiByte(codePage, 0, text, length, out,
                                            out != nullptr ? size : 0, nullptr, nullptr);
    return written > 0 ? written : 0;
}

// `count` bytes of `codePage` text, zero bytes included, into `out` with room for `room`
// UTF-16 units, without a zero unit; with a null `out`, the units needed. 0 when there are no
// bytes, they do not convert or they do not fit.
inline int WidenInto(UINT codePage, const char* bytes, int count, wchar_t* out, int room)
{
    if (bytes == nullptr || count <= 0)
        return 0;
    const int written =
        MultiByteToWideChar(codePage, 0, bytes, count, out, out != nullptr ? room : 0);
    return written > 0 ? written : 0;
}

} // namespace win32
