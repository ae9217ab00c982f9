// What the zel32 suites send and expect: what arrives of a text through the thread's ANSI
// code page, the record line that the stand-in peer writes, and a WM_COPYDATA sent by the
// test itself.
#pragma once

#include "win32/textconversion.h"

#include <windows.h>

#include <string>

// What arrives of `text` after the trip through the code page.
std::wstring ThroughThreadAnsi(const std::wstring& text);

// The line that zel16 records for a message with dwData 0 from `sender` carrying `bytes`.
std::string Zel16RecordLine(HWND sender, const std::string& bytes);

constexpr UINT kCopyDataLimitMs = 10000;

// Sends WM_COPYDATA with a record from the test; true when the window handled it within the
// limit.
bool SendCopyData(HWND window, DWORD cbData, const void* lpData, UINT limitMs = kCopyDataLimitMs);
// Sends WM_COPYDATA with a record of the test's own making.
bool SendCopyDataRecord(HWND window, const COPYDATASTRUCT& record, UINT limitMs = kCopyDataLimitMs);
// Sends WM_COPYDATA without a record.
bool SendCopyDataWithoutRecord(HWND window);
