// The baseline of the ostrel benchmark: the same calls as ostrel, in one plain function,
// with nothing around them.
// stdio.h comes first: for 64-bit code <windows.h> includes the C++ library's configuration,
// which would switch printf and wprintf to MinGW's own versions.
#include <stdio.h>

#include <windows.h>

#include "win32/uniquehandle.h"

#include <conio.h>

int wmain()
{
    const wchar_t pipeName[] = L"\\\\.\\pipe\\mynamedpipe";
    const wchar_t message[] = L"Default message from client";

    win32::UniqueFileHandle pipe;
    for (;;)
    {
        pipe.Reset(CreateFileW(pipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe.IsValid())
            break;
        if (GetLastError() != ERROR_PIPE_BUSY || !WaitNamedPipeW(pipeName, 20000))
        {
            printf("Could not open pipe");
            fflush(stdout);
            _getch();
            return 1;
        }
    }

    DWORD mode = PIPE_READMODE_MESSAGE;
    DWORD written = 0;
    if (!SetNamedPipeHandleState(pipe.Get(), &mode, nullptr, nullptr) ||
        !WriteFile(pipe.Get(), message, sizeof(message), &written, nullptr))
        return 2;

    wchar_t buffer[513];
    BOOL lastPart = FALSE;
    for (;;)
    {
        DWORD read = 0;
        lastPart = ReadFile(pipe.Get(), buffer, 1024, &read, nullptr);
        if (!lastPart && GetLastError() != ERROR_MORE_DATA)
            break;
        buffer[read / sizeof(wchar_t)] = L'\0';
        wprintf(L"%ls", buffer);
        wprintf(L"\n");
        fflush(stdout);
        if (lastPart)
            break;
    }
    _getch();
    return lastPart ? 0 : 3;
}
