// ostrel: sends one message to the server of the named pipe "mynamedpipe" on this machine,
// prints its reply part by part and ends after a key press.
// stdio.h comes first: for 64-bit code <windows.h> includes the C++ library's configuration,
// which would switch printf and wprintf to MinGW's own versions.
#include <stdio.h>

#include <windows.h>

#include "exitstatus.h"
#include "win32/uniquehandle.h"

#include <conio.h>
#include <string.h>

namespace
{

const wchar_t kPipeName[] = L"\\\\.\\pipe\\mynamedpipe";
const wchar_t kDefaultMessage[] = L"Default message from client";
const DWORD kInstanceWaitMs = 20000;
const DWORD kBufferBytes = 1024;

// Each output is flushed at once, so that a console shows it before the key wait.
void PrintNarrow(const char* text)
{
    printf("%s", text);
    fflush(stdout);
}

// One part of the reply: its whole characters up to the first null among them. A last odd
// byte is not printed, nor anything beyond the bytes read.
void PrintReplyPart(const char* chBuf, DWORD cbRead)
{
    wchar_t part[kBufferBytes / sizeof(wchar_t) + 1];
    const DWORD cchWhole = cbRead / sizeof(wchar_t);
    memcpy(part, chBuf, cchWhole * sizeof(wchar_t));
    part[cchWhole] = L'\0';
    // "%ls" is wide text under both the C99 and the Microsoft conventions of wprintf. The
    // program never sets a locale, and in the C locale the system's wprintf turns a unit into a
    // byte only up to U+00FF: at the first unit above, it drops the rest of the part. The line
    // end has a call of its own, so it is printed all the same.
    wprintf(L"%ls", part);
    wprintf(L"\n");
    fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    const wchar_t* message = argc > 1 ? argv[1] : kDefaultMessage;

    win32::UniqueFileHandle pipe;
    for (;;)
    {
        // Identification only: a server that squats on the well-known name cannot act as us.
        HANDLE handle =
            CreateFileW(kPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                        SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (handle != INVALID_HANDLE_VALUE)
        {
            pipe.Reset(handle);
            break;
        }
        // The wait reserves nothing: another client may take the freed instance first.
        if (GetLastError() != ERROR_PIPE_BUSY || !WaitNamedPipeW(kPipeName, kInstanceWaitMs))
        {
            PrintNarrow("Could not open pipe");
            _getch();
            return kCouldNotOpen;
        }
    }

    DWORD dwMode = PIPE_READMODE_MESSAGE;
    if (!SetNamedPipeHandleState(pipe.Get(), &dwMode, nullptr, nullptr))
    {
        PrintNarrow("SetNamedPipeHandleState failed");
        return kReadModeRefused;
    }

    DWORD cbWritten = 0;
    const DWORD cbMessage = (lstrlenW(message) + 1) * sizeof(wchar_t);
    if (!WriteFile(pipe.Get(), message, cbMessage, &cbWritten, nullptr))
    {
        PrintNarrow("WriteFile failed");
        return kWriteFailed;
    }

    OstrelExitStatus status = kNoReply;
    char chBuf[kBufferBytes];
    for (;;)
    {
        DWORD cbRead = 0;
        const BOOL fSuccess = ReadFile(pipe.Get(), chBuf, kBufferBytes, &cbRead, nullptr);
        if (!fSuccess && GetLastError() != ERROR_MORE_DATA)
            break;
        PrintReplyPart(chBuf, cbRead);
        if (fSuccess)
        {
            status = kReplyRead;
            break;
        }
    }

    _getch();
    return status;
}
