// Classes in this file:
//   HugeRecord     - the bytes of a WM_COPYDATA record of any count a record can carry, in
//                    pages of their own: text from the start, zero bytes after it.
//   HugeRecordCase - a row of the huge-record tables.
#pragma once

#include "labelledrow.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

constexpr std::uint64_t kMiB = 1 << 20;
// What zel32 shows at most of a record: the text of its first MiB.
constexpr std::uint64_t kShownRecordBytes = kMiB;

class HugeRecord
{
public:
    // Commits `size` bytes and writes text into the first `textBytes` of them; the pages after
    // the text are never touched, so they cost no memory. Data() is null when this process
    // cannot have that much.
    HugeRecord(std::uint64_t size, std::uint64_t textBytes);

    const char* Data() const { return m_bytes.get(); }
    DWORD Size() const { return m_size; }

private:
    struct Release
    {
        void operator()(char* bytes) const { VirtualFree(bytes, 0, MEM_RELEASE); }
    };

    std::unique_ptr<char, Release> m_bytes;
    DWORD m_size = 0;
};

struct HugeRecordCase : testsupport::LabelledRow
{
    std::uint64_t cbData;
    std::uint64_t textBytes;
};

// What zel32 shows of the row's record: the text of its first MiB at most, the letters a to z
// again and again (the same in every ANSI code page).
std::wstring ShownText(const HugeRecordCase& row);
