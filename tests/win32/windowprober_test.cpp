// Reading windows of other threads: one time limit for a whole text, however many messages it
// takes, and a title search that finds a window whose thread does not answer.
#include "win32/uniquehandle.h"
#include "win32/windowprober.h"

#include "childprocess.h"
#include "waitlimit.h"
#include "windowobject.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace
{

using testsupport::kWaitLimitMs;

// What the window of a ForeignWindow does until it is released.
enum class Behaviour
{
    Answers,
    Hangs,        // its thread answers no message
    GrowsItsText, // its text grows each time its length is asked, so a read never settles
};

// A window made and run by a thread of its own: messages the test sends it cross threads, as to
// another program's window, so their time limits apply. Released when the object ends.
class ForeignWindow
{
public:
    ForeignWindow(const std::wstring& title, Behaviour behaviour)
        : m_title(title), m_behaviour(behaviour),
          m_ready(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_thread([this] { Run(); })
    {
        WaitForSingleObject(m_ready.Get(), kWaitLimitMs);
    }
    ~ForeignWindow()
    {
        Release();
        if (m_window != nullptr)
            PostMessageW(m_window, WM_CLOSE, 0, 0);
        m_thread.join();
    }
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    HWND Window() const { return m_window; }
    // From now on the window answers, and its text stays as it is.
    void Release()
    {
        m_released = true;
        SetEvent(m_release.Get());
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = testsupport::WindowObject<ForeignWindow>(window, message, lParam);
        if (self != nullptr && self->m_behaviour == Behaviour::GrowsItsText)
        {
            if (message == WM_GETTEXTLENGTH)
            {
                const LRESULT length = static_cast<LRESULT>(self->m_text.size());
                if (!self->m_released)
                    self->m_text.append(8, L'+');
                return length;
            }
            if (message == WM_GETTEXT && wParam != 0)
            {
                const size_t copied = std::min<size_t>(wParam - 1, self->m_text.size());
                self->m_text.copy(reinterpret_cast<wchar_t*>(lParam), copied);
                reinterpret_cast<wchar_t*>(lParam)[copied] = L'\0';
                return static_cast<LRESULT>(copied);
            }
        }
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Run()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ForeignWindowTest";
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(0, windowClass.lpszClassName, m_title.c_str(), WS_OVERLAPPED, 0,
                                   0, 100, 100, nullptr, nullptr, windowClass.hInstance, this);
        SetEvent(m_ready.Get());
        if (m_window == nullptr)
            return;
        if (m_behaviour == Behaviour::Hangs)
            WaitForSingleObject(m_release.Get(), INFINITE);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
    }

    const std::wstring m_title;
    const Behaviour m_behaviour;
    // Longer than WindowText's first buffer, so a read takes several messages.
    std::wstring m_text = std::wstring(300, L'x');
    std::atomic<bool> m_released{false};
    win32::UniqueHandle m_ready;
    win32::UniqueHandle m_release;
    HWND m_window = nullptr;
    std::thread m_thread;
};

struct LimitCase : testsupport::LabelledRow
{
    Behaviour behaviour;
};

class WindowTextLimit : public testing::TestWithParam<LimitCase>
{
};

// The read runs on a thread of its own, so that one that never ends fails the test instead of
// hanging it: a limit per message would let the growing text hold it for ever.
TEST_P(WindowTextLimit, ReadReturnsNothingOnceItsOneLimitHasPassed)
{
    ForeignWindow window(testsupport::UniqueName(L"windowtext"), GetParam().behaviour);
    ASSERT_NE(window.Window(), nullptr);
    win32::UniqueHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_TRUE(done.IsValid());
    std::optional<std::wstring> text = L"not read";
    std::thread reader(
        [&]
        {
            text = win32::WindowText(window.Window(), 500);
            SetEvent(done.Get());
        });

    const bool returned = WaitForSingleObject(done.Get(), kWaitLimitMs) == WAIT_OBJECT_0;
    window.Release();
    reader.join();
    ASSERT_TRUE(returned) << "the read was still going after " << kWaitLimitMs << " ms";
    EXPECT_FALSE(text.has_value()) << "read " << text->size() << " characters";
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTextLimit,
                         testing::Values(LimitCase{"Hangs", Behaviour::Hangs},
                                         LimitCase{"GrowsItsText", Behaviour::GrowsItsText}),
                         testsupport::RowLabel());

TEST(WindowText, ReadsATextLongerThanTheFirstBufferWhole)
{
    ForeignWindow window(testsupport::UniqueName(L"windowtext"), Behaviour::GrowsItsText);
    ASSERT_NE(window.Window(), nullptr);
    window.Release();
    EXPECT_EQ(win32::WindowText(window.Window()), std::wstring(300, L'x'));
}

// A button that does not answer has no known state, rather than an unchecked one.
TEST(WindowProber, CheckOfAWindowThatDoesNotAnswerIsUnknown)
{
    ForeignWindow window(testsupport::UniqueName(L"hungbutton"), Behaviour::Hangs);
    ASSERT_NE(window.Window(), nullptr);
    EXPECT_EQ(win32::WindowProber(window.Window(), 200).IsChecked(0), std::nullopt);
}

// The whole title is compared: neither a part of it nor a longer one matches.
TEST(FindWindows, FindsAWindowWhoseThreadHangsByItsWholeTitle)
{
    const std::wstring title = testsupport::UniqueName(L"hungtitle");
    ForeignWindow window(title, Behaviour::Hangs);
    ASSERT_NE(window.Window(), nullptr);
    win32::WindowQuery query;
    query.processId = GetCurrentProcessId();
    query.visibleOnly = false;

    query.title = title;
    const std::vector<HWND> found = win32::FindWindows(query);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), window.Window());
    query.title = title.substr(0, title.size() - 1);
    EXPECT_TRUE(win32::FindWindows(query).empty());
    query.title = title + L"1";
    EXPECT_TRUE(win32::FindWindows(query).empty());
}

} // namespace
