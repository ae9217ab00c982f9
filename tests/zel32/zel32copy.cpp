// The running zel32.exe as the tests drive it.
#include "zel32copy.h"

#include "resource.h"
#include "waituntil.h"
#include "windowvisitor.h"

namespace
{

const UINT kMessageLimitMs = 10000;

bool IsDialogClass(HWND window)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring(className) == L"#32770";
}

} // namespace

std::wstring WindowTextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kMessageLimitMs, &length))
        return L"<no answer>";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                             SMTO_NORMAL, kMessageLimitMs, &copied))
        return L"<no answer>";
    text.resize(copied);
    return text;
}

std::vector<HWND> VisibleDialogsOf(DWORD processId)
{
    std::vector<HWND> found;
    testsupport::ForEachWindow(
        [&](HWND window)
        {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == processId && IsWindowVisible(window) && IsDialogClass(window))
                found.push_back(window);
            return true;
        });
    return found;
}

bool Zel32Copy::Start(const std::wstring& program)
{
    m_process = testsupport::ChildProcess::StartProgram(program);
    if (!m_process.IsStarted())
        return false;
    const DWORD processId = m_process.Id();
    testsupport::WaitUntil(
        [&]
        {
            for (HWND dialog : VisibleDialogsOf(processId))
                if (GetWindow(dialog, GW_OWNER) == nullptr)
                    m_window = dialog;
            return m_window != nullptr || !IsRunning();
        },
        kLimitMs);
    return m_window != nullptr;
}

std::wstring Zel32Copy::Title() const
{
    return WindowTextOf(m_window);
}

std::wstring Zel32Copy::EditText() const
{
    return WindowTextOf(Control(IDC_EDIT_SEND));
}

std::wstring Zel32Copy::ReceivedText() const
{
    return WindowTextOf(Control(IDC_STATIC_RECEIVED));
}

bool Zel32Copy::SetEditText(const std::wstring& text) const
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(Control(IDC_EDIT_SEND), WM_SETTEXT, 0,
                               reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, kMessageLimitMs,
                               &result) != 0 &&
           result == TRUE;
}

void Zel32Copy::Click(int id) const
{
    PostMessageW(Control(id), BM_CLICK, 0, 0);
}

bool Zel32Copy::Close()
{
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    return m_process.Wait(kLimitMs) == 0;
}

bool SendBetween(const Zel32Copy& from, const Zel32Copy& to, const std::wstring& text,
                 const std::wstring& shown)
{
    if (!from.SetEditText(text))
        return false;
    from.Click(IDC_SEND);
    return testsupport::WaitUntil([&] { return to.ReceivedText() == shown; }, Zel32Copy::kLimitMs);
}

HWND Zel32Copy::WaitForMessageBox(DWORD milliseconds) const
{
    HWND box = nullptr;
    testsupport::WaitUntil(
        [&]
        {
            for (HWND dialog : VisibleDialogsOf(m_process.Id()))
                if (GetWindow(dialog, GW_OWNER) == m_window)
                    box = dialog;
            return box != nullptr;
        },
        milliseconds);
    return box;
}
