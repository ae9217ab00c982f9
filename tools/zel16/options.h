// Classes in this file:
//   PeerOptions - what the command line of zel16 asks for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct PeerOptions
{
    std::wstring recordPath; // empty: nothing is recorded
    std::wstring title = L"ZEL16";
    std::wstring readyEventName;     // empty: no event is set
    std::wstring holdUntilEventName; // empty: every message is answered at once
    std::wstring holdingEventName;   // empty: no event is set
    bool helpAsked = false;
};

extern const wchar_t kUsage[];

// Reads the arguments that follow the program's name. False, with `error` set, when an
// option is unknown, lacks its value or has a value that is not valid.
bool ParseOptions(const std::vector<std::wstring>& args, PeerOptions& options, std::wstring& error);
