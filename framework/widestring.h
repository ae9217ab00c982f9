// Classes in this file:
//   CString - the dialog programs' text: wide (UTF-16) characters, copied by value.
#pragma once

#include <windows.h>

// Wide text. Narrow text made into one is widened with the thread's ANSI code page.
// The characters live in a buffer of its own rather than in a std::wstring (see
// win32/codepages.h for why the programs hold no standard string). Like every allocation of
// the library, making room for a text may throw std::bad_alloc.
class CString
{
public:
    CString() = default;
    CString(const wchar_t* text);
    // At most `length` characters of `text`, zero characters included.
    CString(const wchar_t* text, int length);
    // Narrow text up to its first zero byte; null or unconvertible text gives empty. Explicit,
    // as every widening through the code page is: a narrow literal never becomes a CString
    // unseen, in an assignment or a comparison.
    explicit CString(const char* text);
    // Narrow text of at most `length` bytes, ending early at a zero byte among them.
    explicit CString(const char* text, int length);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const wchar_t* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const wchar_t* text);

    friend CString operator+(const CString& left, const CString& right);
    friend bool operator==(const CString& left, const CString& right);
    friend bool operator!=(const CString& left, const CString& right);
    // A null text compares as the empty text.
    friend bool operator==(const CString& left, const wchar_t* right);
    friend bool operator==(const wchar_t* left, const CString& right);
    friend bool operator!=(const CString& left, const wchar_t* right);
    friend bool operator!=(const wchar_t* left, const CString& right);

    int GetLength() const { return m_nLength; }
    bool IsEmpty() const { return m_nLength == 0; }
    void Empty();
    operator LPCWSTR() const { return m_pszData != nullptr ? m_pszData : L""; }

    // Room for `nMinBufLength` characters and a terminating null, the text kept at its start,
    // for a call that writes text. ReleaseBuffer must follow before any other use.
    LPWSTR GetBuffer(int nMinBufLength);
    // Takes `nNewLength` characters of the buffer as the text (at most its room); -1 takes
    // them up to the first null.
    void ReleaseBuffer(int nNewLength = -1);

    // Loads string resource `id` of the program; FALSE, and empty text, when it is missing.
    BOOL LoadString(UINT id);

private:
    void Assign(const wchar_t* text, int length);
    void Append(const wchar_t* text, int length);
    void AssignNarrow(const char* text, int length);

    wchar_t* m_pszData = nullptr; // null until text needs room
    int m_nLength = 0;
    int m_nCapacity = 0; // characters that fit before the terminating null
};
