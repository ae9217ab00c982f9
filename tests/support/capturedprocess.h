// Classes in this file:
//   CapturedProcess - a program run without a console, its standard output and error collected.
#pragma once

#include "childprocess.h"
#include "win32/uniquehandle.h"

#include <string>

namespace testsupport
{

// Standard input is the null device, so a key wait of the program returns at once. Output
// collects in pipes of 1 MiB: a program that writes more blocks until its time limit ends.
class CapturedProcess
{
public:
    // A start that the platform ended is made again (win32::ChildProcess::Start).
    static CapturedProcess Start(const std::wstring& program, const RoleArgs& args = {});

    bool IsStarted() const { return m_child.IsStarted(); }
    // Why the last attempt did not start the program (0 when it did), and how many were made.
    DWORD StartError() const { return m_startError; }
    int StartAttempts() const { return m_child.StartAttempts(); }
    HANDLE Handle() const { return m_child.Handle(); }

    // Waits up to `milliseconds` for the end and returns the exit status, or kChildTimedOut
    // after killing the program. What it wrote is then in Output() and Errors(). Once it has
    // ended, every further call returns the same status at once.
    DWORD Wait(DWORD milliseconds);
    const std::string& Output() const { return m_output; }
    const std::string& Errors() const { return m_errors; }

private:
    static void Drain(HANDLE pipe, std::string& text);

    win32::ChildProcess m_child;
    DWORD m_startError = 0;
    bool m_ended = false;
    DWORD m_status = win32::kChildTimedOut;
    win32::UniqueFileHandle m_outputPipe;
    win32::UniqueFileHandle m_errorPipe;
    std::string m_output;
    std::string m_errors;
};

} // namespace testsupport
