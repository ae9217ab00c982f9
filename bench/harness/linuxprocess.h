// Classes in this file:
//   LinuxProcess - the Linux process under a program that Wine runs, and its CPU time.
// Wine runs each Windows process as a Linux process, and the drive Z: of a Wine prefix is the
// Linux root, so a benchmark reads the Linux scheduler's statistics through it: CPU time in
// nanoseconds, where GetThreadTimes under Wine counts in steps of 10 ms.
#pragma once

#include <string>

namespace bench
{

class LinuxProcess
{
public:
    LinuxProcess() = default;
    // The process whose command line has `argument` as one of its arguments; not found when
    // none has, or when there is no Linux /proc to read (not under Wine).
    static LinuxProcess WithArgument(const std::string& argument);
    // Wine's server. It opens the files that its clients ask for, so the Linux /proc/self that
    // a program opens is the server's; not found when that is not a wineserver.
    static LinuxProcess WineServer();

    bool IsFound() const { return m_pid != 0; }
    unsigned long Pid() const { return m_pid; }
    // Time on a CPU of all its threads so far, in microseconds; negative when it cannot be read.
    double CpuMicroseconds() const;

private:
    explicit LinuxProcess(unsigned long pid) : m_pid(pid) {}

    unsigned long m_pid = 0;
};

} // namespace bench
