// What zel16 makes of one WM_COPYDATA: the line it records and the text it shows.
#pragma once

#include <windows.h>

#include <string>

// Of a record, zel16 reads its first MiB at most, as zel32 does: a peer's text is far shorter
// (a 16-bit one's fits its 64 KiB segment), and a larger record comes from elsewhere. So what
// one message makes it hold is bounded: its line, two hex digits a byte, about 2 MiB, and its
// shown text, 1 Mi characters at most.
constexpr DWORD kMaxRecordedBytes = 1 << 20;

// "dwData=D cbData=N wParam=0xH bytes=HEX" without a line end; the bytes are the cbData bytes
// at lpData, or "bytes=null" when lpData is null (then nothing is read). Of a record longer than
// kMaxRecordedBytes the first ones are given, said by "recorded=M" before "bytes=". A message
// without a record gives "wParam=0xH record=null". The line is made once, with room for the line
// end that the record file adds.
std::string FormatCopyDataRecord(WPARAM wParam, const COPYDATASTRUCT* data);

// The bytes up to the first zero byte among the first cbData ones (kMaxRecordedBytes at most),
// widened with the thread's ANSI code page; empty when there are none or they do not convert.
std::wstring ReceivedText(const COPYDATASTRUCT& data);
