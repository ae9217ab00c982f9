// Implementation of DialogDriver and WaitForProcessWindow.
#include "dialogdriver.h"

#include "waituntil.h"
#include "windowvisitor.h"

namespace reliability
{
namespace
{

// Bounds each message sent to another program's window, so that a hung dialog gives a failure
// after ten seconds. The public calls look up a control and pass through Send, which turns a
// missing window or a late answer into false; Text and IsChecked pass that on as an empty
// optional. WaitForProcessWindow supplies the window by polling the top-level windows until one
// matches or the process ends.
constexpr UINT kAnswerLimitMs = 10000;

// Whether `window` is a visible window of the process titled `title`.
bool IsTitledWindowOf(HWND window, DWORD processId, const std::wstring& title)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Checked before the title is asked for, so unrelated programs are sent no message and can't
    // delay the search.
    if (owner != processId || !IsWindowVisible(window))
        return false;
    // The window belongs to a process that may be busy: ask with a limit.
    wchar_t text[256] = {};
    // The buffer holds 255 characters and the final zero, so a longer title is cut and can't
    // match.
    DWORD_PTR copied = 0;
    return SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                               kAnswerLimitMs, &copied) &&
           title == text;
}

} // namespace

bool DialogDriver::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                        DWORD_PTR* result) const
{
    DWORD_PTR ignored = 0;
    return window != nullptr &&
           SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kAnswerLimitMs,
                               result != nullptr ? result : &ignored) != 0;
}

HWND DialogDriver::Control(int id) const
{
    return id == 0 ? m_dialog : GetDlgItem(m_dialog, id);
}

bool DialogDriver::IsResponsive() const
{
    return Send(m_dialog, WM_NULL, 0, 0);
}

std::optional<std::wstring> DialogDriver::Text(int id) const
{
    DWORD_PTR length = 0;
    if (!Send(Control(id), WM_GETTEXTLENGTH, 0, 0, &length))
        return std::nullopt;
    // One unit more than the length, because WM_GETTEXT counts the final zero in the buffer size.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!Send(Control(id), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), &copied))
        return std::nullopt;
    // The reported length may exceed what is copied, so the count from WM_GETTEXT decides and the
    // spare zero goes.
    text.resize(copied);
    return text;
}

bool DialogDriver::SetText(int id, const std::wstring& text) const
{
    return Send(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool DialogDriver::Click(int id) const
{
    return Send(Control(id), BM_CLICK, 0, 0);
}

std::optional<bool> DialogDriver::IsChecked(int id) const
{
    DWORD_PTR state = 0;
    if (!Send(Control(id), BM_GETCHECK, 0, 0, &state))
        return std::nullopt;
    // The third, indeterminate state of a check box counts as not checked.
    return state == BST_CHECKED;
}

HWND WaitForProcessWindow(const testsupport::ChildProcess& process, const std::wstring& title,
                          DWORD milliseconds)
{
    HWND found = nullptr;
    testsupport::WaitUntil(
        [&]
        {
            testsupport::ForEachWindow(
                [&](HWND window)
                {
                    if (IsTitledWindowOf(window, process.Id(), title))
                        found = window;
                    return found == nullptr;
                });
            // The windows are searched before the process is tested, so a last look is taken even
            // when it has just ended. A failed wait also ends the polling.
            return found != nullptr || WaitForSingleObject(process.Handle(), 0) != WAIT_TIMEOUT;
        },
        milliseconds);
    return found;
}

} // namespace reliability
