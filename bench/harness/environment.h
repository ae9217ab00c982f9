// EnvironmentNumber: a whole number that the environment gives a benchmark run.
#pragma once

namespace bench
{

// The value of the environment variable `name` when it is a whole number from `lowest` to
// `highest`; `fallback` when it is unset or anything else.
unsigned long EnvironmentNumber(const wchar_t* name, unsigned long lowest, unsigned long highest,
                                unsigned long fallback);

} // namespace bench
