// Implementation of CString.
#include "widestring.h"

#include <cstring>

CString::CString(const wchar_t* text)
{
    *this = text;
}

CString::CString(const char* text)
{
    *this = text;
}

CString::CString(const char* text, int length)
{
    AssignNarrow(text, length);
}

CString& CString::operator=(const wchar_t* text)
{
    if (text == nullptr)
        m_text.clear();
    else
        m_text = text;
    return *this;
}

CString& CString::operator=(const char* text)
{
    AssignNarrow(text, text == nullptr ? 0 : static_cast<int>(strlen(text)));
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    m_text += other.m_text;
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    if (text != nullptr)
        m_text += text;
    return *this;
}

CString operator+(const CString& left, const CString& right)
{
    CString result = left;
    result += right;
    return result;
}

bool operator==(const CString& left, const CString& right)
{
    return left.m_text == right.m_text;
}

bool operator!=(const CString& left, const CString& right)
{
    return !(left == right);
}

BOOL CString::LoadString(UINT id)
{
    // With a zero buffer size the call hands back a read-only pointer into the resource.
    const wchar_t* resource = nullptr;
    int length =
        ::LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == nullptr)
    {
        m_text.clear();
        return FALSE;
    }
    m_text.assign(resource, static_cast<size_t>(length));
    return TRUE;
}

void CString::AssignNarrow(const char* text, int length)
{
    m_text.clear();
    if (text == nullptr || length <= 0)
        return;
    const void* zero = memchr(text, '\0', static_cast<size_t>(length));
    if (zero != nullptr)
        length = static_cast<int>(static_cast<const char*>(zero) - text);
    if (length == 0)
        return;
    int wideLength = MultiByteToWideChar(CP_THREAD_ACP, 0, text, length, nullptr, 0);
    if (wideLength <= 0)
        return;
    m_text.resize(static_cast<size_t>(wideLength));
    if (MultiByteToWideChar(CP_THREAD_ACP, 0, text, length, &m_text[0], wideLength) != wideLength)
        m_text.clear();
}
