// The peer's window run in this process, so that the allocations of its handler can be failed
// one at a time: each failure leaves the record and the shown text as they were, the message
// is answered FALSE, and the window takes the next one.
#include "failingallocation.h"
#include "peerwindow.h"
#include "recordfile.h"

#include "childprocess.h"
#include "tempfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Long enough that both its line and its text are allocated.
const char kPayload[] = "a payload beyond the room of a short string";

// Allocates nothing itself, so that the allocations counted are the handler's.
LRESULT SendRecord(HWND window, const char* text)
{
    COPYDATASTRUCT record{0, static_cast<DWORD>(std::strlen(text)), const_cast<char*>(text)};
    return SendMessageW(window, WM_COPYDATA, 0x1234, reinterpret_cast<LPARAM>(&record));
}

std::wstring Shown(HWND text)
{
    wchar_t shown[64] = {};
    GetWindowTextW(text, shown, 64);
    return shown;
}

ULONGLONG FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return ~0ull;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

TEST(PeerWindow, EveryFailedAllocationOfAMessageLeavesNothingChanged)
{
    const testsupport::TempFile recordFile(L"peerwindow");
    const std::wstring& path = recordFile.Path();
    ASSERT_FALSE(path.empty());
    const std::wstring title = testsupport::UniqueName(L"ZEL16peerwindow");
    size_t failurePoints = 0;
    {
        RecordFile record;
        ASSERT_TRUE(record.Open(path));
        PeerWindow peer(record);
        ASSERT_TRUE(peer.Create(GetModuleHandleW(nullptr), title, SW_HIDE));
        const HWND window = FindWindowW(nullptr, title.c_str());
        const HWND text = FindWindowExW(window, nullptr, L"Static", nullptr);
        ASSERT_NE(text, nullptr);

        for (size_t failAt = 1;; ++failAt)
        {
            ASSERT_EQ(SendRecord(window, "before"), TRUE)
                << "after failing allocation " << failAt - 1;
            ASSERT_EQ(Shown(text), L"before");
            const ULONGLONG recorded = FileSize(path);
            LRESULT answer = 0;
            bool failed = false;
            {
                const allocfail::FailingAllocation failing(GetCurrentThreadId(),
                                                           static_cast<long>(failAt));
                answer = SendRecord(window, kPayload);
                failed = failing.Failed();
            }
            if (!failed)
            {
                EXPECT_EQ(answer, TRUE);
                EXPECT_EQ(Shown(text), L"a payload beyond the room of a short string");
                EXPECT_GT(FileSize(path), recorded);
                break;
            }
            ++failurePoints;
            EXPECT_EQ(answer, FALSE) << "allocation " << failAt;
            EXPECT_EQ(Shown(text), L"before") << "allocation " << failAt;
            EXPECT_EQ(FileSize(path), recorded) << "allocation " << failAt;
        }
    }
    // The window's end posted a quit message to this thread; later tests need none.
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    EXPECT_GE(failurePoints, 2u);
    std::printf("failure points of one message: %zu\n", failurePoints);
}

} // namespace
