// Functions in this file: texts that carry their own writer, sequence number, length and
// checksum, so a reader can tell one whole text from a mix of two.
#pragma once

#include <cstddef>
#include <optional>
#include <random>
#include <string>

namespace reliability
{

// "W<writer> S<sequence> L<length> C<checksum> " then printable ASCII up to the length.
// The checksum covers every byte but its own field.
constexpr size_t kStampHeaderLength = 28;
constexpr size_t kMaxStampedLength = 511; // the 512-byte region with its zero byte

struct Stamp
{
    unsigned writer;
    unsigned sequence;
};

// A text of `length` bytes (kStampHeaderLength to kMaxStampedLength) with random content.
std::string MakeStampedText(unsigned writer, unsigned sequence, size_t length, std::mt19937& rng);

// A random length from the header's to kMaxStampedLength.
size_t RandomStampedLength(std::mt19937& rng);

// The stamp when `text` is exactly one text that MakeStampedText made, else nothing.
std::optional<Stamp> ReadStamp(const std::string& text);

} // namespace reliability
