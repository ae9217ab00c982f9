// Implementation of EnvironmentNumber.
#include "environment.h"

#include <windows.h>

#include <cwchar>

namespace bench
{

// Reads the variable into a small fixed buffer and accepts it only if the whole text parses and
// lies in range.
unsigned long EnvironmentNumber(const wchar_t* name, unsigned long lowest, unsigned long highest,
                                unsigned long fallback)
{
    wchar_t value[16];
    const DWORD length = GetEnvironmentVariableW(name, value, 16);
    if (length == 0 || length >= 16)
        return fallback;
    wchar_t* end = nullptr;
    const unsigned long number = std::wcstoul(value, &end, 10);
    // "50x" stops at the x and "" parses nothing, so both give the fallback.
    return end != value && *end == L'\0' && number >= lowest && number <= highest ? number
                                                                                  : fallback;
}

} // namespace bench
