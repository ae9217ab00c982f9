// The dialog of zel32.
#include "zel32dlg.h"

#include "resource.h"
#include "win32/codepages.h"

#include <algorithm>
#include <memory>

namespace
{

const wchar_t kFirstTitle[] = L"ZEL32_1";
const wchar_t kLaterTitle[] = L"ZEL32_2";
const wchar_t kPeer16Title[] = L"ZEL16";

// A target that has not handled the message by then is given up on: nothing it returns is
// needed, and a hung peer must not freeze this dialog.
const UINT kSendLimitMs = 5000;

// The system keeps the low four bits of a system command for itself.
static_assert((IDM_ABOUTBOX & 0xFFF0) == IDM_ABOUTBOX, "the about command must leave them free");

// Narrow text counted by its size, without a terminating zero byte.
struct NarrowText
{
    std::unique_ptr<char[]> bytes;
    int size = 0;
};

// The text in the thread's ANSI code page. A character that the code page lacks becomes the
// conversion's own replacement.
NarrowText ToThreadAnsi(const CString& text)
{
    const int size = win32::NarrowInto(CP_THREAD_ACP, text, text.GetLength(), nullptr, 0);
    NarrowText narrow;
    // An empty text, too, has a start to point to.
    narrow.bytes.reset(new char[size > 0 ? static_cast<size_t>(size) : 1]);
    narrow.size =
        win32::NarrowInto(CP_THREAD_ACP, text, text.GetLength(), narrow.bytes.get(), size);
    return narrow;
}

// The field takes the text of a record's first MiB at most. A zel32 sender's edit box takes
// 32,767 typed characters by default, at most three bytes each in an ANSI code page, and a
// 16-bit peer's text fits in its 64 KiB segment; a larger record comes from elsewhere. Taking
// all of it would hold the dialog for seconds (about 50 s for 512 MiB on the 64-bit build, to
// widen and draw) and exhaust the 32-bit build's address space.
const DWORD kMaxReceivedBytes = 1 << 20;

// Any program may send the message, so the record is not trusted: at most cbData bytes are
// read, and the text ends at the first zero byte among them.
CString ReceivedText(const COPYDATASTRUCT* pRecord)
{
    if (pRecord == nullptr || pRecord->lpData == nullptr)
        return CString();
    const DWORD length = std::min(pRecord->cbData, kMaxReceivedBytes);
    return CString(static_cast<const char*>(pRecord->lpData), static_cast<int>(length));
}

} // namespace

CZel32Dlg::CZel32Dlg(CWnd* pParent) : CDialog(IDD_ZEL32_DIALOG, pParent)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

CZel32Dlg::~CZel32Dlg() = default;

void CZel32Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT_SEND, m_editSend);
    DDX_Control(pDX, IDC_STATIC_RECEIVED, m_staticReceived);
    DDX_Text(pDX, IDC_STATIC_RECEIVED, m_strReceived);
    DDX_Text(pDX, IDC_EDIT_SEND, m_strSend);
}

// clang-format off
BEGIN_MESSAGE_MAP(CZel32Dlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_SEND, &CZel32Dlg::OnBnClickedSend)
    ON_WM_COPYDATA()
    ON_BN_CLICKED(IDC_SEND16, &CZel32Dlg::OnBnClickedSend16)
END_MESSAGE_MAP()
// clang-format on

BOOL CZel32Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The other copy finds this one by its title, which replaces the template's caption
    // before the window first shows.
    m_strOwnTitle = m_nInstance == 1 ? kFirstTitle : kLaterTitle;
    m_strPeerTitle = m_nInstance == 1 ? kLaterTitle : kFirstTitle;
    SetWindowText(m_strOwnTitle);

    CMenuHandle sysMenu = GetSystemMenu(FALSE);
    if (sysMenu.GetSafeHmenu() != nullptr)
    {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty())
        {
            sysMenu.AppendMenu(MF_SEPARATOR);
            sysMenu.AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    // The dialog manager gives the focus to the first control of the tab order, "OK".
    return TRUE;
}

void CZel32Dlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The about entry has no box to open: choosing it does nothing.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        return;
    CDialog::OnSysCommand(nID, lParam);
}

void CZel32Dlg::OnPaint()
{
    if (IsIconic())
        framework::PaintCentredIcon(this, m_hIcon);
    else
        CDialog::OnPaint();
}

HCURSOR CZel32Dlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CZel32Dlg::OnBnClickedSend()
{
    SendTextTo(m_strPeerTitle, L"Unable to find other app.");
}

BOOL CZel32Dlg::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct)
{
    // Any sender is shown: a 16-bit or any other program may send, and a check of the
    // sender's title could be spoofed anyway.
    m_strReceived = ReceivedText(pCopyDataStruct);
    m_staticReceived.SetWindowText(m_strReceived);
    // The answer is the default processing's: the dialog manager leaves the message to
    // DefWindowProc, which answers FALSE although the text was taken. No sender reads it; ours
    // ignores what SendMessageTimeout gives.
    return CDialog::OnCopyData(pWnd, pCopyDataStruct);
}

void CZel32Dlg::OnBnClickedSend16()
{
    SendTextTo(kPeer16Title, L"Unable to find other app (16-bit).");
}

void CZel32Dlg::SendTextTo(LPCWSTR lpszTarget, LPCWSTR lpszNotFound)
{
    const CWndHandle target = FindWindow(nullptr, lpszTarget);
    if (target.GetSafeHwnd() == nullptr)
    {
        AfxMessageBox(lpszNotFound, MB_OK);
        return;
    }
    CString txt;
    m_editSend.GetWindowText(txt);
    const NarrowText narrow = ToThreadAnsi(txt);

    COPYDATASTRUCT cpd;
    cpd.dwData = 0;
    cpd.cbData = static_cast<DWORD>(narrow.size);
    cpd.lpData = narrow.bytes.get();
    CWnd* pMainWnd = AfxGetApp()->m_pMainWnd;
    const HWND hWndSender = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    // Without SMTO_BLOCK, messages sent to this dialog meanwhile (a copy that sends at the same
    // moment) are still handled. The result is not needed, nor whether the target answered.
    DWORD_PTR dwResult = 0;
    ::SendMessageTimeoutW(target.GetSafeHwnd(), WM_COPYDATA, reinterpret_cast<WPARAM>(hWndSender),
                          reinterpret_cast<LPARAM>(&cpd), SMTO_ABORTIFHUNG, kSendLimitMs,
                          &dwResult);
}
