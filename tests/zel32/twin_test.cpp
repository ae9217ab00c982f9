// zel32's twin on plain Win32, which the benchmarks hold zel32 to, shows what zel32 shows where
// the benchmarks look: a text sent with "Send" from the first copy to the second. How it
// receives a record is the receive table's (receive_test.cpp), run against both.
#include "zel32/resource.h"
#include "win32/waituntil.h"
#include "zel32copy.h"
#include "win32/executablefolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Two copies of `program`: `text` typed into the first and sent with "Send". The text that
// the second's field then shows, or "<...>" when a step failed. Both copies are closed on
// return, so the instance marker is gone before the next pair starts.
std::wstring SendThrough(const wchar_t* program, const std::wstring& text)
{
    Zel32Copy first;
    Zel32Copy second;
    if (!first.Start(win32::BesideExecutable(program)) ||
        !second.Start(win32::BesideExecutable(program)) || first.Title() != L"ZEL32_1" ||
        second.Title() != L"ZEL32_2" || !first.SetEditText(text))
        return L"<not started>";
    first.Click(IDC_SEND);
    if (!win32::WaitUntil([&] { return !second.ReceivedText().empty(); }, Zel32Copy::kLimitMs))
        return L"<not received>";
    const std::wstring received = second.ReceivedText();
    return second.Close() && first.Close() ? received : L"<not closed>";
}

TEST(Zel32Twin, ShowsWhatZel32Shows)
{
    // A character that the ANSI code page has and one that it replaces.
    const std::wstring text = L"Gr\u00fc\u00dfe \u263a";
    const std::wstring byZel32 = SendThrough(L"zel32.exe", text);
    ASSERT_EQ(byZel32.size(), text.size());
    EXPECT_EQ(SendThrough(L"zel32twin.exe", text), byZel32);
}

} // namespace
