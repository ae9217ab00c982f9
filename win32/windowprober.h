// Classes in this file:
//   WindowQuery  - which top-level windows to look for: of one process, with one title, or
//                  both.
//   WindowProber - reads and acts on a window of any thread or process, and on its controls.
// Every message to another window is sent with a time limit, so a window that hangs fails
// its caller instead of hanging it; the title search sends none.
#pragma once

#include "win32/waituntil.h"
#include "win32/windowenumeration.h"

#include <windows.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace win32
{

// How long a window may take to answer one message.
constexpr DWORD kAnswerLimitMs = 10000;

// Sends a message and waits for the answer up to `limitMs`; false when none came in time (or
// the window is gone). A window busy for a while still answers late within the limit.
inline bool SendWithLimit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD limitMs,
                          DWORD_PTR* result = nullptr)
{
    DWORD_PTR ignored = 0;
    return window != nullptr &&
           SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, limitMs,
                               result != nullptr ? result : &ignored) != 0;
}

// The whole text of a window of any thread or process. GetWindowText does not ask a window of
// another process, and waits without limit for one of another thread: the message does
// neither. A long text takes more than one message, and `limitMs` is for all of them together:
// a window that answers each one slowly, or whose text keeps growing, cannot hold the caller
// longer. Nothing when the whole text did not come within the limit.
inline std::optional<std::wstring> WindowText(HWND window, DWORD limitMs = kAnswerLimitMs)
{
    const ULONGLONG deadline = GetTickCount64() + limitMs;
    const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result)
    {
        const DWORD left = MillisecondsLeft(deadline);
        return left != 0 && SendWithLimit(window, message, wParam, lParam, left, &result);
    };
    // Most texts fit the first buffer: one round trip to the window's thread.
    std::wstring text(256, L'\0');
    for (;;)
    {
        DWORD_PTR copied = 0;
        if (!send(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), copied))
            return std::nullopt;
        if (copied + 1 < text.size())
        {
            text.resize(copied);
            return text;
        }
        DWORD_PTR length = 0;
        if (!send(WM_GETTEXTLENGTH, 0, 0, length))
            return std::nullopt;
        // The text may have grown between the two messages: room for one more unit says that
        // the whole of it came.
        text.assign(length + 2, L'\0');
    }
}

// Whether a window's title is `title`. The title is read from the window manager's copy
// (InternalGetWindowText), not asked for with a message: a window that hangs is found by its
// title at once, and a search never waits for a foreign window's thread.
inline bool HasTitle(HWND window, const std::wstring& title)
{
    if (title.size() > static_cast<size_t>(INT_MAX) - 2)
        return false;
    // Room for one more character says that the whole title came.
    std::wstring read(title.size() + 2, L'\0');
    const int copied = InternalGetWindowText(window, &read[0], static_cast<int>(read.size()));
    return static_cast<size_t>(copied) == title.size() && read.compare(0, title.size(), title) == 0;
}

struct WindowQuery
{
    DWORD processId = 0;               // 0: of any process
    std::optional<std::wstring> title; // none: with any title
    bool visibleOnly = true;
};

// Whether a top-level window is one that the query looks for.
inline bool Matches(HWND window, const WindowQuery& query)
{
    if (query.visibleOnly && !IsWindowVisible(window))
        return false;
    if (query.processId != 0)
    {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != query.processId)
            return false;
    }
    return !query.title || HasTitle(window, *query.title);
}

// The matching top-level windows of this thread's desktop, in z-order. Sends no message.
inline std::vector<HWND> FindWindows(const WindowQuery& query)
{
    std::vector<HWND> found;
    ForEachWindow(
        [&](HWND window)
        {
            if (Matches(window, query))
                found.push_back(window);
            return true;
        });
    return found;
}

// Waits up to `milliseconds` until at least `count` windows match and returns them; fewer
// when the time ran out, or when `process` (if given) ended first.
inline std::vector<HWND> WaitForWindows(const WindowQuery& query, size_t count, DWORD milliseconds,
                                        HANDLE process = nullptr)
{
    std::vector<HWND> found;
    WaitUntil(
        [&]
        {
            found = FindWindows(query);
            return found.size() >= count ||
                   (process != nullptr && WaitForSingleObject(process, 0) != WAIT_TIMEOUT);
        },
        milliseconds);
    return found;
}

// The first matching window within `milliseconds`; null when none showed.
inline HWND WaitForWindow(const WindowQuery& query, DWORD milliseconds, HANDLE process = nullptr)
{
    const std::vector<HWND> found = WaitForWindows(query, 1, milliseconds, process);
    return found.empty() ? nullptr : found.front();
}

// Borrows the window: it never closes or destroys it.
class WindowProber
{
public:
    explicit WindowProber(HWND window = nullptr, DWORD limitMs = kAnswerLimitMs)
        : m_window(window), m_limitMs(limitMs)
    {
    }

    HWND Window() const { return m_window; }
    // Control `id` of the window; 0 is the window itself.
    HWND Control(int id) const { return id == 0 ? m_window : GetDlgItem(m_window, id); }

    bool Send(int id, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result = nullptr) const
    {
        return SendWithLimit(Control(id), message, wParam, lParam, m_limitMs, result);
    }

    // The window's thread answers a message in time.
    bool IsResponsive() const { return Send(0, WM_NULL, 0, 0); }
    std::optional<std::wstring> Text(int id = 0) const
    {
        return WindowText(Control(id), m_limitMs);
    }
    // Sets the text as a paste would, so an edit reports the change to its dialog. True when
    // the control answered; `accepted` gets its answer (FALSE: an edit had no room for it).
    bool SetText(int id, const std::wstring& text, DWORD_PTR* accepted = nullptr) const
    {
        return Send(id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), accepted);
    }
    // Clicks a button; returns when the dialog has handled the click.
    bool Click(int id) const { return Send(id, BM_CLICK, 0, 0); }
    std::optional<bool> IsChecked(int id) const
    {
        DWORD_PTR state = 0;
        if (!Send(id, BM_GETCHECK, 0, 0, &state))
            return std::nullopt;
        return state == BST_CHECKED;
    }
    // Waits up to `milliseconds` until control `id` shows `text`; `seen` gets the text last read.
    bool WaitForText(int id, const std::wstring& text, DWORD milliseconds,
                     std::optional<std::wstring>* seen = nullptr) const
    {
        std::optional<std::wstring> last;
        const bool shown = WaitUntil([&] { return (last = Text(id)) == text; }, milliseconds);
        if (seen != nullptr)
            *seen = last;
        return shown;
    }

private:
    HWND m_window;
    DWORD m_limitMs;
};

} // namespace win32
