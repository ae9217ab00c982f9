// The running zel32.exe as the tests drive it.
#include "zel32copy.h"

#include "zel32/resource.h"
#include "win32/waituntil.h"
#include "win32/windowenumeration.h"
#include "win32/windowprober.h"
#include "windowtext.h"

namespace
{

// How long a copy that is closed may take to end; one held by a send to a hung peer answers
// within its own 5 s limit.
const DWORD kEndLimitMs = 10000;

bool IsDialogClass(HWND window)
{
    // A longer class name is cut to 15 characters and still cannot equal the 6 of "#32770"; if the
    // call fails, the zeroed buffer compares as empty.
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring(className) == L"#32770";
}

} // namespace

std::vector<HWND> VisibleDialogsOf(DWORD processId)
{
    std::vector<HWND> found;
    win32::ForEachWindow(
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

Zel32Copy::~Zel32Copy()
{
    // Close() leaves the old handle in m_window, so it is IsRunning() that keeps a copy already
    // ended from being posted to.
    if (m_window == nullptr || !IsRunning())
        return;
    for (HWND dialog : VisibleDialogsOf(m_process.Id()))
        if (dialog != m_window)
            PostMessageW(dialog, WM_CLOSE, 0, 0);
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    m_process.Wait(kEndLimitMs);
}

bool Zel32Copy::Start(const std::wstring& program)
{
    m_process = win32::ChildProcess::Start(program);
    if (!m_process.IsStarted())
        return false;
    const DWORD processId = m_process.Id();
    // The result is not needed: the wait also ends early when the process dies, so m_window alone
    // tells success.
    win32::WaitUntil(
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
    return testsupport::WindowText(m_window);
}

std::wstring Zel32Copy::EditText() const
{
    return testsupport::WindowText(Control(IDC_EDIT_SEND));
}

std::wstring Zel32Copy::ReceivedText() const
{
    return testsupport::WindowText(Control(IDC_STATIC_RECEIVED));
}

bool Zel32Copy::SetEditText(const std::wstring& text) const
{
    // Stays FALSE unless an answer is stored, so success needs both the call and the reported
    // result.
    DWORD_PTR accepted = FALSE;
    return win32::WindowProber(m_window).SetText(IDC_EDIT_SEND, text, &accepted) &&
           accepted == TRUE;
}

void Zel32Copy::Click(int id) const
{
    // Posted because the button's handler may open a message box or wait for a peer, and a sent
    // click would hold the caller until it returned.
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
    // Only the shown text is compared. If the target already shows it, this is true at once and
    // proves no arrival, so a caller first puts a different text there, as the exchange tests do
    // with "before".
    return win32::WaitUntil([&] { return to.ReceivedText() == shown; }, Zel32Copy::kLimitMs);
}

HWND Zel32Copy::WaitForMessageBox(DWORD milliseconds) const
{
    HWND box = nullptr;
    win32::WaitUntil(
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
