// Implementation of Rounds.
#include "rounds.h"

#include <windows.h>

#include <cwchar>

namespace bench
{
namespace
{

int PercentFromEnvironment()
{
    wchar_t value[16];
    const DWORD length = GetEnvironmentVariableW(L"BENCH_ROUNDS_PERCENT", value, 16);
    if (length == 0 || length >= 16)
        return 100;
    wchar_t* end = nullptr;
    const unsigned long percent = std::wcstoul(value, &end, 10);
    return *end == L'\0' && percent >= 1 && percent <= 100 ? static_cast<int>(percent) : 100;
}

} // namespace

int Rounds(int rounds)
{
    static const int percent = PercentFromEnvironment();
    const int scaled = rounds * percent / 100;
    if (scaled < 3)
        return 3;
    return scaled % 2 == 0 ? scaled + 1 : scaled;
}

} // namespace bench
