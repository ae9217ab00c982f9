// Classes in this file:
//   Zel16Peer - a running zel16.exe whose record file and window a test reads.
#pragma once

#include "childprocess.h"
#include "tempfile.h"
#include "win32/executablefolder.h"

#include <windows.h>

#include <string>
#include <vector>

// Starts the stand-in peer with a record file of its own and waits until its window exists.
// Ending the object ends the process and deletes the record file.
class Zel16Peer
{
public:
    Zel16Peer() = default;
    ~Zel16Peer();
    Zel16Peer(const Zel16Peer&) = delete;
    Zel16Peer& operator=(const Zel16Peer&) = delete;

    // Starts zel16.exe (the one beside the suite, or `program`) with `args` (besides --record
    // and --ready-event, which this adds) and finds its window by `windowTitle`. False when it
    // does not start, or its window is not found within the limit.
    bool Start(const testsupport::RoleArgs& args, const std::wstring& windowTitle,
               const std::wstring& program = win32::BesideExecutable(L"zel16.exe"));

    HWND Window() const { return m_window; }
    win32::ChildProcess& Process() { return m_process; }
    bool IsRunning() const { return m_process.IsRunning(); }

    // The record file's lines, without their line ends.
    std::vector<std::string> RecordLines() const;
    // The text the window shows.
    std::wstring ShownText() const;

private:
    win32::ChildProcess m_process;
    testsupport::TempFile m_record{L"zel16record"};
    HWND m_window = nullptr;
};
