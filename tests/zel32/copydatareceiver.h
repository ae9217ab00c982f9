// Classes in this file:
//   CopyDataReceiver - a running program that shows the text of each WM_COPYDATA it receives:
//                      zel32.exe, its twin on plain Win32 (zel32twin.exe) or the stand-in peer
//                      zel16.exe, so one table of records runs against each.
#pragma once

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>

class CopyDataReceiver
{
public:
    enum class Kind
    {
        Zel32,
        Twin,
        Zel16,
    };

    virtual ~CopyDataReceiver() = default;

    // Starts the program and finds the window that receives; false when it does not show.
    virtual bool Start() = 0;
    virtual HWND Window() const = 0;
    // The text that the program shows of the last record.
    virtual std::wstring ShownText() const = 0;
    virtual bool IsRunning() const = 0;

    static std::unique_ptr<CopyDataReceiver> Make(Kind kind);
};

const char* KindName(CopyDataReceiver::Kind kind);

inline std::ostream& operator<<(std::ostream& out, CopyDataReceiver::Kind kind)
{
    return out << KindName(kind);
}
