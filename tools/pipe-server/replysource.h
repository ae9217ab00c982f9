// ReplySource: the bytes the server answers each request with.
#pragma once

#include "serveroptions.h"

#include <string>

// Makes the reply for the options' reply mode. A file reply is read once, at Load.
class ReplySource
{
public:
    explicit ReplySource(const ServerOptions& options);

    // Reads the reply file when there is one. False, with the reason in GetLastError,
    // when it cannot be read or is larger than kMaxMessageBytes.
    bool Load();

    // The reply to `request`, as bytes. Empty for the modes that send nothing.
    std::string For(const std::string& request) const;

private:
    const ServerOptions& m_options;
    std::string m_fixedReply;
};

// Bytes of UTF-16 little-endian text with `count` characters from `text`.
std::string Utf16Bytes(const wchar_t* text, size_t count);
