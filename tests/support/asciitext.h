// Wide and Narrow: ASCII text between its narrow and wide forms, a character for a byte. For
// the suites' own names and texts, which are ASCII; any other text needs a code page.
#pragma once

#include <string>
#include <string_view>

namespace testsupport
{

inline std::wstring Wide(std::string_view ascii)
{
    return std::wstring(ascii.begin(), ascii.end());
}

inline std::string Narrow(std::wstring_view ascii)
{
    return std::string(ascii.begin(), ascii.end());
}

} // namespace testsupport
