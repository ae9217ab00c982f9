// HugeRecord.
#include "hugerecord.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace
{

const std::uint64_t kLetters = 26;

char LetterAt(std::uint64_t index)
{
    return static_cast<char>('a' + index % kLetters);
}

} // namespace

HugeRecord::HugeRecord(std::uint64_t size, std::uint64_t textBytes)
{
    assert(size <= MAXDWORD && textBytes <= size);
    m_bytes.reset(static_cast<char*>(VirtualAlloc(nullptr, static_cast<SIZE_T>(size),
                                                  MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)));
    // A size of 0 ends here as well as a failed allocation, since VirtualAlloc refuses it; m_size
    // then stays 0 beside the null pointer.
    if (!m_bytes)
        return;
    m_size = static_cast<DWORD>(size);
    // One round of the letters, then ever longer copies of whole rounds.
    char* const bytes = m_bytes.get();
    std::uint64_t written = 0;
    for (; written < textBytes && written < kLetters; ++written)
        bytes[written] = LetterAt(written);
    while (written < textBytes)
    {
        // Here written is a multiple of 26, so a copy from the start continues the cycle, and
        // count never exceeds written, so the ranges cannot overlap. For 100 bytes, written goes
        // 26, 52, 100.
        const std::uint64_t count = std::min(written, textBytes - written);
        memcpy(bytes + written, bytes, static_cast<size_t>(count));
        written += count;
    }
}

std::wstring ShownText(const HugeRecordCase& row)
{
    // The smallest bound wins: a count of MAXDWORD with 64 MiB of text gives 1,048,576 letters.
    const std::uint64_t bytes = std::min({row.cbData, row.textBytes, kShownRecordBytes});
    std::wstring text(static_cast<size_t>(bytes), L'\0');
    for (std::uint64_t i = 0; i < bytes; ++i)
        text[static_cast<size_t>(i)] = static_cast<wchar_t>(LetterAt(i));
    return text;
}
