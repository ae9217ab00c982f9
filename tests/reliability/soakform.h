// Functions in this file: the short form (./test.sh) or the long form (soak) of the suite,
// the seed of its random input, and the figures each test prints.
#pragma once

#include <string>

namespace reliability
{

// True when RELIABILITY_LONG=1 is set: the soak run.
bool IsLongForm();

template <typename T> T ByForm(T shortForm, T longForm)
{
    return IsLongForm() ? longForm : shortForm;
}

// A short-form size that a 32-bit build cuts to `size32`: that build's suites run in an
// emulated machine, where starting a process or passing a message takes about ten times as
// long as on the machine that builds.
template <typename T> constexpr T ShortForm(T size, T size32)
{
    return sizeof(void*) == 4 ? size32 : size;
}

// RELIABILITY_SEED when set, else one from the clock; printed at once, so a failing run can
// be repeated with the same input.
unsigned TestSeed();

// Seconds from a GetTickCount64() reading until now, for the figures.
double SecondsSince(unsigned long long start);

// Prints "figure: <test>: <text>", the lines that the soak script collects.
void PrintFigure(const std::string& test, const std::string& text);

} // namespace reliability
