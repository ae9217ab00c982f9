// Byte forms of texts as they travel through the pipe, and the requests as the server records them.
#pragma once

#include <string>
#include <vector>

// UTF-16 little-endian bytes of `text`; a std::wstring may hold nulls of its own.
inline std::string Utf16(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// `count` characters `ch`, for replies of a given size.
inline std::wstring CharRun(size_t count, wchar_t ch)
{
    return std::wstring(count, ch);
}

// A part of a reply as the client prints it: `count` characters `ch` and a line end.
inline std::string PrintedLine(size_t count, char ch)
{
    return std::string(count, ch) + "\r\n";
}

// The requests in a record of the pipe server tool: one line of hex digits each. A line that
// is not hex comes back as it is, so that a comparison shows it.
std::vector<std::string> RecordedRequests(const std::string& record);
