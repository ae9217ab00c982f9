// Classes in this file:
//   TConvert - a zero-terminated narrow copy of a wide text, owned for one expression.
#pragma once

#include <windows.h>

#include <cassert>
#include <cwchar>

// Makes the narrow form that the shared region stores: one byte per UTF-16 code unit.
// Units up to U+00FF keep their value; every unit from U+0100 up (each half of a surrogate
// pair included) becomes '?', so the copy keeps the whole text in its length + 1 bytes.
// The C run time's wcstombs would stop at such a unit, so it is not used.
class TConvert
{
public:
    TConvert(const wchar_t* wszText, BOOL bOwnsBuffer) : m_bOwnsBuffer(bOwnsBuffer)
    {
        assert(wszText);
        const size_t length = wcslen(wszText);
        m_szBuffer = new char[length + 1];
        for (size_t i = 0; i <= length; ++i)
        {
            const wchar_t unit = wszText[i];
            m_szBuffer[i] = unit <= 0xFF ? static_cast<char>(unit) : '?';
        }
    }

    ~TConvert()
    {
        if (m_bOwnsBuffer)
        {
            assert(m_szBuffer);
            delete[] m_szBuffer;
        }
    }

    TConvert(const TConvert&) = delete;
    TConvert& operator=(const TConvert&) = delete;

    operator const char*() const
    {
        assert(m_szBuffer);
        return m_szBuffer;
    }

private:
    BOOL m_bOwnsBuffer;
    char* m_szBuffer;
};
