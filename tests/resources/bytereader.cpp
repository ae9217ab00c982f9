// Bounded reads of resource data.
#include "bytereader.h"

// Reads little-endian numbers, strings and raw bytes from a vector, moving a position towards a
// fixed end. Take checks that enough bytes are left; a short read sets a failure flag that later
// reads keep, so they return zero or empty values. The vector is pointed to, not copied, so it
// must outlive the reader and every part made from it.
ByteReader::ByteReader(const std::vector<BYTE>& bytes) : ByteReader(bytes, 0, bytes.size()) {}

ByteReader ByteReader::At(const std::vector<BYTE>& bytes, size_t offset)
{
    ByteReader reader(bytes);
    // An offset past the end gives a reader that has already failed.
    reader.Skip(offset);
    return reader;
}

ByteReader::ByteReader(const std::vector<BYTE>& bytes, size_t position, size_t end)
    : m_bytes(&bytes), m_position(position), m_end(end)
{
}

bool ByteReader::Take(size_t count)
{
    // Compares with what is left, since adding a huge count to the position could overflow.
    if (m_failed || count > m_end - m_position)
    {
        m_failed = true;
        return false;
    }
    return true;
}

BYTE ByteReader::U8()
{
    if (!Take(1))
        return 0;
    return (*m_bytes)[m_position++];
}

WORD ByteReader::U16()
{
    if (!Take(2))
        return 0;
    WORD value = static_cast<WORD>((*m_bytes)[m_position] | (*m_bytes)[m_position + 1] << 8);
    m_position += 2;
    return value;
}

DWORD ByteReader::U32()
{
    DWORD low = U16();
    DWORD high = U16();
    // With three bytes left the low half is read and the high half fails; the result is then 0,
    // not half a number.
    return m_failed ? 0 : low | high << 16;
}

std::vector<BYTE> ByteReader::Bytes(size_t count)
{
    if (!Take(count))
        return std::vector<BYTE>();
    auto first = m_bytes->begin() + static_cast<std::ptrdiff_t>(m_position);
    m_position += count;
    return std::vector<BYTE>(first, first + static_cast<std::ptrdiff_t>(count));
}

template <typename Text, typename Unit> Text ByteReader::TextToNull(Unit (ByteReader::*read)())
{
    Text text;
    for (;;)
    {
        const Unit unit = (this->*read)();
        // Must come before the zero test: a failed read also returns 0 and would pass for the
        // terminator.
        if (m_failed)
            return Text();
        if (unit == 0)
            return text;
        text += static_cast<typename Text::value_type>(unit);
    }
}

std::wstring ByteReader::WideString()
{
    return TextToNull<std::wstring>(&ByteReader::U16);
}

std::string ByteReader::NarrowString()
{
    return TextToNull<std::string>(&ByteReader::U8);
}

std::wstring ByteReader::WideChars(size_t count)
{
    // Checked by division, because doubling a huge count could overflow, and before the loop, so a
    // false count costs nothing.
    if (count > Remaining() / 2)
    {
        m_failed = true;
        return std::wstring();
    }
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text += static_cast<wchar_t>(U16());
    return text;
}

void ByteReader::Skip(size_t count)
{
    if (Take(count))
        m_position += count;
}

void ByteReader::AlignTo4()
{
    if (m_failed)
        return;
    // Counts from the start of the vector, also inside a part: 5 becomes 8, and 8 stays. Padding
    // missing at the end is no failure.
    size_t aligned = (m_position + 3) & ~static_cast<size_t>(3);
    m_position = aligned < m_end ? aligned : m_end;
}

ByteReader ByteReader::Part(size_t count)
{
    if (!Take(count))
    {
        ByteReader failed(*m_bytes, m_position, m_position);
        failed.m_failed = true;
        return failed;
    }
    ByteReader part(*m_bytes, m_position, m_position + count);
    // Moves past the whole part, however much of it the caller goes on to read.
    m_position += count;
    return part;
}
