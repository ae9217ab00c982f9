// lumora's twin on plain Win32, which the benchmarks hold lumora to, shows what lumora shows
// where the benchmarks look: a text put into one copy's data edit, read back by a second
// copy's timer.
#include "lumoradriving.h"
#include "lumora/resource.h"
#include "win32/waituntil.h"
#include "win32/executablefolder.h"
#include "waitlimit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

constexpr DWORD kLimitMs = testsupport::kWaitLimitMs;

// Two copies of `program` on the default region, the reader's timer on.
bool StartWriterAndReader(const wchar_t* program, reliability::StartedLumora& writer,
                          reliability::StartedLumora& reader)
{
    return reliability::StartLumora(writer, kLimitMs, win32::BesideExecutable(program)) &&
           reliability::StartLumora(reader, kLimitMs, win32::BesideExecutable(program)) &&
           reliability::StartLumoraTimer(reader.dialog);
}

// Two copies of `program` on the default region: the second's timer on, `text` pasted into the
// first's data edit. The text that the second then shows, or "<...>" when a step failed. The
// copies are ended on return, so the region is gone before the next pair opens it.
std::wstring ReadBackThrough(const wchar_t* program, const std::wstring& text)
{
    reliability::StartedLumora writer;
    reliability::StartedLumora reader;
    if (!StartWriterAndReader(program, writer, reader))
        return L"<not started>";
    // A fresh region reads as empty text: the reader's ticks show that first.
    auto shown = [&] { return reader.dialog.Text(IDC_EDIT_DATA).value_or(L"<no answer>"); };
    if (!win32::WaitUntil([&] { return shown().empty(); }, kLimitMs))
        return L"<region not empty>";
    if (!writer.dialog.SetText(IDC_EDIT_DATA, text) ||
        !win32::WaitUntil([&] { return !shown().empty(); }, kLimitMs))
        return L"<not read back>";
    return shown();
}

TEST(LumoraTwin, ReadsBackWhatLumoraReadsBack)
{
    // Longer than the 511 bytes that the region holds, with a character that the narrow form
    // keeps and one that it replaces.
    const std::wstring text = L"Gr\u00fc\u00dfe \u263a " + std::wstring(600, L'x');
    const std::wstring byLumora = ReadBackThrough(L"lumora.exe", text);
    ASSERT_EQ(byLumora.size(), 511u) << testing::PrintToString(byLumora.substr(0, 40));
    EXPECT_EQ(ReadBackThrough(L"lumoratwin.exe", text), byLumora);
}

// Two copies of `program` on the default region, the second's timer on: the first writes
// "from the writer"; with the second's timer stopped, so that no tick falls between, its own
// edit is changed (which writes that text to the region) and the first writes its text again
// with "Set"; the timer goes on again. What the second shows at the end,
// or "<...>" when a step failed. A reader that took its edit's text for the one it last set
// would keep showing the changed text.
std::wstring ShownAfterOwnEditChanged(const wchar_t* program)
{
    reliability::StartedLumora writer;
    reliability::StartedLumora reader;
    if (!StartWriterAndReader(program, writer, reader))
        return L"<not started>";
    const std::wstring written = L"from the writer";
    if (!writer.dialog.SetText(IDC_EDIT_DATA, written) ||
        !reader.dialog.WaitForText(IDC_EDIT_DATA, written, kLimitMs))
        return L"<not read back>";
    const std::wstring changed = L"changed in the reader";
    if (!reader.dialog.Click(IDC_GET_TIMER) || !reader.dialog.SetText(IDC_EDIT_DATA, changed) ||
        !writer.dialog.Click(IDC_SET_DATA) || !reliability::StartLumoraTimer(reader.dialog))
        return L"<not changed>";
    std::optional<std::wstring> shown;
    reader.dialog.WaitForText(IDC_EDIT_DATA, written, kLimitMs, &shown);
    return shown.value_or(L"<no answer>");
}

TEST(LumoraTwin, ShowsTheRegionAgainAfterItsOwnEditChanged)
{
    for (const wchar_t* program : {L"lumora.exe", L"lumoratwin.exe"})
        EXPECT_EQ(ShownAfterOwnEditChanged(program), L"from the writer")
            << testing::PrintToString(std::wstring(program));
}

} // namespace
