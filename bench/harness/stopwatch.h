// Classes in this file:
//   Stopwatch - wall time elapsed since it was started, read from the performance counter.
#pragma once

#include <windows.h>

namespace bench
{

// Measures one stretch of wall time; the counter's resolution is well below a microsecond.
class Stopwatch
{
public:
    Stopwatch() { Restart(); }

    void Restart() { QueryPerformanceCounter(&m_start); }

    double ElapsedMicroseconds() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1e6 / Frequency();
    }

private:
    static double Frequency()
    {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart);
    }

    LARGE_INTEGER m_start;
};

} // namespace bench
