// The 16-bit ZEL16 as the tests start and read it.
#include "win16peer.h"

#include "waitlimit.h"
#include "win32/executablefolder.h"
#include "win32/windowprober.h"
#include "windowtext.h"

#include <cstdio>
#include <cwchar>

namespace
{

// The ids of the program's controls.
const int kReceived = 100;
const int kRecord = 101;
const int kEdit = 102;
const int kSend = 103;
const int kStatus = 104;

// Room for the longest record line: its fields and two digits per byte kept.
const int kRecordChars = 96 + 2 * static_cast<int>(Win16Peer::kBound);

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

bool EndsWithNoCase(const std::wstring& text, const std::wstring& end)
{
    return text.size() >= end.size() &&
           _wcsicmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

std::wstring ImageOf(HANDLE process)
{
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    return QueryFullProcessImageNameW(process, 0, path, &size) ? path : L"";
}

std::wstring RecordHead(DWORD dwData, DWORD cbData, WORD wParam)
{
    wchar_t head[80];
    std::swprintf(head, 80, L"dwData=%lu cbData=%lu wParam=0x%04x bytes=", dwData, cbData, wParam);
    return head;
}

} // namespace

Win16Peer::~Win16Peer()
{
    if (m_process.IsValid())
    {
        TerminateProcess(m_process.Get(), win32::kChildTimedOut);
        // Ending is asynchronous; its window is gone once it has ended.
        WaitForSingleObject(m_process.Get(), testsupport::kWaitLimitMs);
    }
}

bool Win16Peer::Start(const win32::Arguments& args)
{
    if (m_started.IsStarted())
        return false;
    const ULONGLONG started = GetTickCount64();
    m_started = win32::ChildProcess::Start(win32::BesideExecutable(L"zel16w16.exe"), args);
    if (!m_started.IsStarted())
        return false;
    // The started process may hand the program to another one of the 16-bit subsystem, so
    // the window is found by its title; no other "ZEL16" runs meanwhile.
    win32::WindowQuery query;
    query.title = L"ZEL16";
    m_window = win32::WaitForWindow(query, testsupport::kWaitLimitMs);
    if (m_window == nullptr)
        return false;
    m_startMilliseconds = static_cast<DWORD>(GetTickCount64() - started);
    DWORD owner = 0;
    GetWindowThreadProcessId(m_window, &owner);
    m_process.Reset(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION,
                                FALSE, owner));
    return m_process.IsValid() && ClassOf(m_window) == L"Zel16Win16" &&
           EndsWithNoCase(ImageOf(m_process.Get()), L"\\winevdm.exe");
}

std::wstring Win16Peer::Record() const
{
    std::wstring text(kRecordChars, L'\0');
    text.resize(GetWindowTextW(GetDlgItem(m_window, kRecord), &text[0], kRecordChars));
    return text;
}

std::wstring Win16Peer::ShownText() const
{
    return testsupport::WindowText(GetDlgItem(m_window, kReceived));
}

std::wstring Win16Peer::Status() const
{
    return testsupport::WindowText(GetDlgItem(m_window, kStatus));
}

bool Win16Peer::SetEditText(const std::wstring& text) const
{
    return win32::WindowProber(m_window).SetText(kEdit, text);
}

void Win16Peer::ClickSend() const
{
    PostMessageW(GetDlgItem(m_window, kSend), BM_CLICK, 0, 0);
}

bool Win16Peer::IsResponsive() const
{
    return win32::WindowProber(m_window, 100).IsResponsive();
}

std::wstring Win16Record(DWORD dwData, DWORD cbData, WORD wParam, const std::string& kept)
{
    std::wstring line = RecordHead(dwData, cbData, wParam);
    for (unsigned char byte : kept)
    {
        line += L"0123456789abcdef"[byte >> 4];
        line += L"0123456789abcdef"[byte & 0x0F];
    }
    return line;
}

std::wstring Win16NullDataRecord(DWORD dwData, DWORD cbData, WORD wParam)
{
    return RecordHead(dwData, cbData, wParam) + L"null";
}
