// Classes in this file:
//   ByteReader - reads little-endian fields from a block of bytes, never beyond its end.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// A cursor over a part of a buffer. A read that would pass the end fails the reader: it
// returns zero or empty, and every later read fails too. Alignment counts from the start of
// the whole buffer, as resource formats do (resource data starts on a DWORD boundary).
class ByteReader
{
public:
    explicit ByteReader(const std::vector<BYTE>& bytes);
    // A reader at `offset` of the bytes; failed when the offset lies beyond their end.
    static ByteReader At(const std::vector<BYTE>& bytes, size_t offset);

    bool Ok() const { return !m_failed; }
    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_failed ? 0 : m_end - m_position; }

    BYTE U8();
    WORD U16();
    DWORD U32();
    short S16() { return static_cast<short>(U16()); }
    std::vector<BYTE> Bytes(size_t count);
    // UTF-16 text up to its terminating null, which is read but not returned.
    std::wstring WideString();
    // 8-bit text up to its terminating null, which is read but not returned.
    std::string NarrowString();
    // Exactly `count` UTF-16 units, nulls included.
    std::wstring WideChars(size_t count);
    void Skip(size_t count);
    // Moves to the next multiple of four; at most to the end, where padding may be left out.
    void AlignTo4();
    // A reader over the next `count` bytes, which this reader then skips.
    ByteReader Part(size_t count);

private:
    ByteReader(const std::vector<BYTE>& bytes, size_t position, size_t end);
    bool Take(size_t count);
    // Units read with `read` up to a null one, which is read but not returned.
    template <typename Text, typename Unit> Text TextToNull(Unit (ByteReader::*read)());

    const std::vector<BYTE>* m_bytes;
    size_t m_position;
    size_t m_end;
    bool m_failed = false;
};
