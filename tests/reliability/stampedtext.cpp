// Implementation of the stamped texts.
#include "stampedtext.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace reliability
{
namespace
{

// Counted from Header's format: "W1 " takes 3 characters, "S00000001 " 10 and "L400 " 5, so "C"
// stands at 18 and its digits at 19 to 26. Change this together with the format.
constexpr size_t kChecksumField = 19; // offset of the checksum's digits, after "C"
constexpr size_t kChecksumDigits = 8;

// The remainders keep each field at its width, so the header is 28 characters for any input;
// writer 12 is written as 2.
std::string Header(unsigned writer, unsigned sequence, size_t length, uint32_t checksum)
{
    char header[kStampHeaderLength + 1];
    std::snprintf(header, sizeof(header), "W%1u S%08u L%03u C%08x ", writer % 10,
                  sequence % 100000000, static_cast<unsigned>(length % 1000),
                  static_cast<unsigned>(checksum));
    return header;
}

// FNV-1a over the text with the checksum's digits left out.
uint32_t Checksum(const std::string& text)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Skipping the field gives the same hash whether it holds zeros or the final digits, so
        // maker and reader agree.
        if (i >= kChecksumField && i < kChecksumField + kChecksumDigits)
            continue;
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    }
    return hash;
}

} // namespace

std::string MakeStampedText(unsigned writer, unsigned sequence, size_t length, std::mt19937& rng)
{
    std::uniform_int_distribution<int> printable(0x20, 0x7E);
    // A zero checksum holds the place until the random content is known.
    std::string text = Header(writer, sequence, length, 0);
    while (text.size() < length)
        text += static_cast<char>(printable(rng));
    const std::string stamped = Header(writer, sequence, length, Checksum(text));
    text.replace(0, stamped.size(), stamped);
    return text;
}

size_t RandomStampedLength(std::mt19937& rng)
{
    return std::uniform_int_distribution<size_t>(kStampHeaderLength, kMaxStampedLength)(rng);
}

std::optional<Stamp> ReadStamp(const std::string& text)
{
    if (text.size() < kStampHeaderLength || text.size() > kMaxStampedLength)
        return std::nullopt;
    unsigned writer = 0;
    unsigned sequence = 0;
    unsigned length = 0;
    unsigned checksum = 0;
    // sscanf is lenient: "S42 " parses as 42, though Header would write "S00000042 ". The
    // comparison below refuses such a text.
    if (std::sscanf(text.c_str(), "W%1u S%8u L%3u C%8x ", &writer, &sequence, &length, &checksum) !=
        4)
        return std::nullopt;
    // The header must read back byte for byte, so no other text can pass for it.
    if (text.compare(0, kStampHeaderLength, Header(writer, sequence, length, checksum)) != 0)
        return std::nullopt;
    // A 300-byte text cut to 299 still says L300 and fails here before its checksum is computed.
    if (length != text.size() || checksum != Checksum(text))
        return std::nullopt;
    return Stamp{writer, sequence};
}

} // namespace reliability
