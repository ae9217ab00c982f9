// Classes in this file:
//   CString - the dialog programs' text: wide (UTF-16) characters, copied by value.
#pragma once

#include <windows.h>

#include <string>

// Wide text. Narrow text assigned to it is widened with the thread's ANSI code page.
class CString
{
public:
    CString() = default;
    CString(const wchar_t* text);
    // Narrow text up to its first zero byte; null or unconvertible text gives empty.
    CString(const char* text);
    // Narrow text of at most `length` bytes, ending early at a zero byte among them.
    CString(const char* text, int length);

    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);

    friend CString operator+(const CString& left, const CString& right);
    friend bool operator==(const CString& left, const CString& right);
    friend bool operator!=(const CString& left, const CString& right);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    operator LPCWSTR() const { return m_text.c_str(); }

    // Loads string resource `id` of the program; FALSE, and empty text, when it is missing.
    BOOL LoadString(UINT id);

private:
    void AssignNarrow(const char* text, int length);

    std::wstring m_text;
};
