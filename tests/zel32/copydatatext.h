// What the zel32 suites send and expect: narrow text in the thread's ANSI code page, the
// record line that the stand-in peer writes, and a WM_COPYDATA sent by the test itself.
#pragma once

#include <windows.h>

#include <string>

// The text in the thread's ANSI code page, as the sender makes it; a character that the code
// page lacks becomes the conversion's replacement.
std::string ToThreadAnsi(const std::wstring& text);
// The narrow bytes widened with the thread's ANSI code page.
std::wstring FromThreadAnsi(const std::string& bytes);
// What arrives of `text` after the trip through the code page.
std::wstring ThroughThreadAnsi(const std::wstring& text);

// The line that zel16 records for a message with dwData 0 from `sender` carrying `bytes`.
std::string Zel16RecordLine(HWND sender, const std::string& bytes);

constexpr UINT kCopyDataLimitMs = 10000;

// Sends WM_COPYDATA with a record from the test; true when the window handled it within the
// limit.
bool SendCopyData(HWND window, DWORD cbData, const void* lpData, UINT limitMs = kCopyDataLimitMs);
// Sends WM_COPYDATA without a record.
bool SendCopyDataWithoutRecord(HWND window);
