// Implementation of the form, seed and figure helpers.
#include "soakform.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace reliability
{
namespace
{

std::string Environment(const char* name)
{
    char value[64] = {};
    DWORD length = GetEnvironmentVariableA(name, value, sizeof(value));
    return length > 0 && length < sizeof(value) ? std::string(value, length) : std::string();
}

} // namespace

bool IsLongForm()
{
    return Environment("RELIABILITY_LONG") == "1";
}

unsigned TestSeed()
{
    const std::string given = Environment("RELIABILITY_SEED");
    const unsigned seed =
        given.empty() ? static_cast<unsigned>(GetTickCount64() ^ (GetCurrentProcessId() << 16))
                      : static_cast<unsigned>(std::strtoul(given.c_str(), nullptr, 10));
    // Said before the test starts, so that a run that fails half-way still names its seed.
    std::printf("seed: %u (RELIABILITY_SEED=%u repeats this run)\n", seed, seed);
    std::fflush(stdout);
    return seed;
}

double SecondsSince(unsigned long long start)
{
    return (GetTickCount64() - start) / 1000.0;
}

void PrintFigure(const std::string& test, const std::string& text)
{
    std::printf("figure: %s: %s\n", test.c_str(), text.c_str());
    std::fflush(stdout);
}

} // namespace reliability
