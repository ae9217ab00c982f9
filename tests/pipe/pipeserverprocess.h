// Classes in this file:
//   PipeServerProcess - the pipe server tool started for a test, listening once started.
#pragma once

#include "capturedprocess.h"
#include "win32/executablefolder.h"

#include <string>

class PipeServerProcess
{
public:
    // Starts pipe-server.exe (the one beside the suite, or `program`) on `pipeName` with
    // further options, and waits until its first instance listens. False when it ends or does
    // not get there within the limit.
    bool Start(const std::wstring& pipeName, const testsupport::RoleArgs& options = {},
               const std::wstring& program = win32::BesideExecutable(L"pipe-server.exe"));

    HANDLE Handle() const { return m_process.Handle(); }
    // Waits for its end: the exit status, or win32::kChildTimedOut.
    DWORD Wait(DWORD milliseconds) { return m_process.Wait(milliseconds); }
    // What it wrote, for messages of failed tests.
    std::string Log() const { return m_process.Output() + m_process.Errors(); }

private:
    testsupport::CapturedProcess m_process;
};

// A unique pipe name for tests that do not run the client under test.
std::wstring UniquePipeName();
