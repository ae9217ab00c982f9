// Implementation of CString.
#include "widestring.h"

#include "win32/codepages.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

namespace
{

// A text longer than an int can count fails as an allocation that large would.
int CountOf(size_t length)
{
    // The limit is one below INT_MAX, so that a count plus its terminating null still fits an int.
    if (length > static_cast<size_t>(INT_MAX) - 1)
        throw std::bad_alloc();
    return static_cast<int>(length);
}

wchar_t* Allocate(int length)
{
    // The extra character is for the terminating null, which a capacity does not count.
    return new wchar_t[static_cast<size_t>(length) + 1];
}

} // namespace

// The member initialisers have already made an empty string, so the assignment finds no old
// buffer, and a null text leaves the string without one.
CString::CString(const wchar_t* text)
{
    *this = text;
}

CString::CString(const wchar_t* text, int length)
{
    // Assign casts its length to size_t, so a negative one must become 0 here.
    Assign(text, text != nullptr && length > 0 ? length : 0);
}

CString::CString(const char* text)
{
    AssignNarrow(text, text != nullptr ? CountOf(strlen(text)) : 0);
}

CString::CString(const char* text, int length)
{
    AssignNarrow(text, length);
}

CString::CString(const CString& other)
{
    Assign(other.m_pszData, other.m_nLength);
}

// Takes over the buffer and leaves the source with null and zeros, which is a valid empty string.
CString::CString(CString&& other) noexcept
    : m_pszData(std::exchange(other.m_pszData, nullptr)),
      m_nLength(std::exchange(other.m_nLength, 0)), m_nCapacity(std::exchange(other.m_nCapacity, 0))
{
}

CString::~CString()
{
    delete[] m_pszData;
}

CString& CString::operator=(const CString& other)
{
    Assign(other.m_pszData, other.m_nLength);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    // Without this test, a move onto itself would delete the buffer and then keep the pointer to
    // it.
    if (this != &other)
    {
        delete[] m_pszData;
        m_pszData = std::exchange(other.m_pszData, nullptr);
        m_nLength = std::exchange(other.m_nLength, 0);
        m_nCapacity = std::exchange(other.m_nCapacity, 0);
    }
    return *this;
}

CString& CString::operator=(const wchar_t* text)
{
    Assign(text, text != nullptr ? CountOf(wcslen(text)) : 0);
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    Append(other.m_pszData, other.m_nLength);
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    if (text != nullptr)
        Append(text, CountOf(wcslen(text)));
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
    // Comparing by count lets zero characters inside the texts take part. A string without a
    // buffer is read as L"" through the conversion.
    return left.m_nLength == right.m_nLength &&
           wmemcmp(left, right, static_cast<size_t>(left.m_nLength)) == 0;
}

bool operator!=(const CString& left, const CString& right)
{
    return !(left == right);
}

bool operator==(const CString& left, const wchar_t* right)
{
    const size_t length = static_cast<size_t>(left.m_nLength);
    const wchar_t* text = right != nullptr ? right : L"";
    // At most length + 1 characters of the text are scanned: against a string of 3, "abcdef"
    // counts 4 and differs. A string holding a zero character equals no such text, because the
    // scan stops at the first null.
    return wcsnlen(text, length + 1) == length && wmemcmp(left, text, length) == 0;
}

bool operator==(const wchar_t* left, const CString& right)
{
    return right == left;
}

bool operator!=(const CString& left, const wchar_t* right)
{
    return !(left == right);
}

bool operator!=(const wchar_t* left, const CString& right)
{
    return !(right == left);
}

void CString::Empty()
{
    m_nLength = 0;
    // The buffer and its capacity stay for the next text.
    if (m_pszData != nullptr)
        m_pszData[0] = L'\0';
}

LPWSTR CString::GetBuffer(int nMinBufLength)
{
    // A missing buffer is made even for a request of 0, since the caller needs writable memory and
    // not the shared L"".
    if (m_pszData == nullptr || nMinBufLength > m_nCapacity)
    {
        // The present length wins over a negative request on a string without a buffer, giving
        // capacity 0.
        const int capacity = nMinBufLength > m_nLength ? nMinBufLength : m_nLength;
        wchar_t* buffer = Allocate(capacity);
        // The null is copied too, so the new buffer holds a complete text before the caller
        // writes.
        wmemcpy(buffer, *this, static_cast<size_t>(m_nLength) + 1);
        delete[] m_pszData;
        m_pszData = buffer;
        m_nCapacity = capacity;
    }
    return m_pszData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (m_pszData == nullptr)
        return;
    // The scan ends at the capacity, so a buffer filled without a null yields its whole room.
    if (nNewLength < 0)
        nNewLength = static_cast<int>(wcsnlen(m_pszData, static_cast<size_t>(m_nCapacity)));
    // A count of 12 with a capacity of 8 becomes 8, and the null then goes into the extra
    // character.
    m_nLength = nNewLength < m_nCapacity ? nNewLength : m_nCapacity;
    m_pszData[m_nLength] = L'\0';
}

BOOL CString::LoadString(UINT id)
{
    // With a zero buffer size the call hands back a read-only pointer into the resource.
    const wchar_t* resource = nullptr;
    const int length =
        ::LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == nullptr)
    {
        Empty();
        return FALSE;
    }
    // The returned length is needed, as a string resource need not end with a null.
    Assign(resource, length);
    return TRUE;
}

// The text may lie in this string's own buffer: it is moved, not copied, when it fits, and
// read before the old buffer goes when it does not.
void CString::Assign(const wchar_t* text, int length)
{
    if (length > m_nCapacity || m_pszData == nullptr)
    {
        // Reached with length 0 just when there is no buffer; m_nLength is then 0 already.
        if (length == 0)
            return;
        // Allocated before any member changes, so a bad_alloc leaves the old text as it was.
        wchar_t* buffer = Allocate(length);
        wmemcpy(buffer, text, static_cast<size_t>(length));
        delete[] m_pszData;
        m_pszData = buffer;
        m_nCapacity = length;
    }
    else
    {
        wmemmove(m_pszData, text, static_cast<size_t>(length));
    }
    m_nLength = length;
    m_pszData[length] = L'\0';
}

void CString::Append(const wchar_t* text, int length)
{
    if (length <= 0)
        return;
    if (length > INT_MAX - 1 - m_nLength)
        throw std::bad_alloc();
    const int total = m_nLength + length;
    // A string without a buffer has no room.
    if (total > m_nCapacity)
    {
        wchar_t* buffer = Allocate(total);
        wmemcpy(buffer, *this, static_cast<size_t>(m_nLength));
        wmemcpy(buffer + m_nLength, text, static_cast<size_t>(length));
        delete[] m_pszData;
        m_pszData = buffer;
        m_nCapacity = total;
    }
    else
    {
        wmemmove(m_pszData + m_nLength, text, static_cast<size_t>(length));
    }
    m_nLength = total;
    m_pszData[total] = L'\0';
}

void CString::AssignNarrow(const char* text, int length)
{
    Empty();
    if (text == nullptr || length <= 0)
        return;
    const void* zero = memchr(text, '\0', static_cast<size_t>(length));
    if (zero != nullptr)
        length = static_cast<int>(static_cast<const char*>(zero) - text);
    if (length == 0)
        return;
    const int wideLength = win32::WidenInto(CP_THREAD_ACP, text, length, nullptr, 0);
    if (wideLength <= 0)
        return;
    // The same bytes convert to the same count; a failure gives 0, the empty text.
    ReleaseBuffer(win32::WidenInto(CP_THREAD_ACP, text, length, GetBuffer(wideLength), wideLength));
}
