// What zel16 makes of one WM_COPYDATA: the line it records and the text it shows.
#pragma once

#include <windows.h>

#include <string>

// "dwData=D cbData=N wParam=0xH bytes=HEX" without a line end; the bytes are the cbData
// bytes at lpData, or "bytes=null" when lpData is null (then nothing is read). A message
// without a record gives "wParam=0xH record=null".
std::string FormatCopyDataRecord(WPARAM wParam, const COPYDATASTRUCT* data);

// The bytes up to the first zero byte among the cbData bytes, widened with the thread's
// ANSI code page; empty when there are none or they do not convert.
std::wstring ReceivedText(const COPYDATASTRUCT& data);
