// Implementation of CLumoraDlg.
#include "lumoradlg.h"

#include "tconvert.h"

#include <cstring>
#include <utility>

CLumoraDlg::CLumoraDlg(CWnd* pParent) : CDialog(IDD_LUMORA_DIALOG, pParent)
{
    m_strName = L"MySharedMemory";
    m_strData = L"ABCdef";
    // The result is not examined: after a failed creation GetData() gives null.
    m_sharedMemory.Create(TConvert(m_strName, TRUE), kRegionSize);
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    m_nTimer = 0;
}

// clang-format off
BEGIN_MESSAGE_MAP(CLumoraDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_SET_NAME, &CLumoraDlg::OnBnClickedSetName)
    ON_BN_CLICKED(IDC_SET_DATA, &CLumoraDlg::OnBnClickedSetData)
    ON_BN_CLICKED(IDC_GET_DATA, &CLumoraDlg::OnBnClickedGetData)
    ON_EN_CHANGE(IDC_EDIT_DATA, &CLumoraDlg::OnEnChangeData)
    ON_BN_CLICKED(IDC_GET_TIMER, &CLumoraDlg::OnBnClickedGetTimer)
    ON_WM_TIMER()
END_MESSAGE_MAP()
// clang-format on

// The name read from its edit is kept only once the region of that name has been asked for:
// an exchange that fails before (out of memory) leaves the old name, so the next one tries the
// new name again.
void CLumoraDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Towards the controls the members stay as they are, so the name needs no copy there.
    if (!pDX->m_bSaveAndValidate)
    {
        DDX_Text(pDX, IDC_EDIT_NAME, m_strName);
        DDX_Text(pDX, IDC_EDIT_DATA, m_strData);
        return;
    }
    CString strName = m_strName;
    DDX_Text(pDX, IDC_EDIT_NAME, strName);
    DDX_Text(pDX, IDC_EDIT_DATA, m_strData);
    if (strName != m_strName)
    {
        m_sharedMemory.Create(TConvert(strName, TRUE), kRegionSize);
        m_strName = std::move(strName);
    }
}

BOOL CLumoraDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    return TRUE;
}

void CLumoraDlg::OnPaint()
{
    if (IsIconic())
        framework::PaintCentredIcon(this, m_hIcon);
    else
        CDialog::OnPaint();
}

HCURSOR CLumoraDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

void CLumoraDlg::OnBnClickedSetName()
{
    UpdateData(TRUE);
    UpdateData(FALSE);
}

// A failed wait goes on with the transfer: after an abandoned wait this thread owns the mutex,
// and without a mutex the region works without exclusion. The mutex is held by a scope, so a
// transfer that fails (out of memory) releases it all the same.
void CLumoraDlg::OnBnClickedSetData()
{
    UpdateData(TRUE);
    {
        CSharedMemoryLock locker(&m_sharedMemory);
        CopyToRegion(m_sharedMemory.GetData(), TConvert(m_strData, TRUE));
    }
    UpdateData(FALSE);
}

void CLumoraDlg::OnBnClickedGetData()
{
    UpdateData(TRUE);
    {
        CSharedMemoryLock locker(&m_sharedMemory);
        // The read stops at the first zero byte or at the region's end; no view gives empty
        // text.
        m_strData = CString(m_sharedMemory.GetData(), static_cast<int>(kRegionSize));
    }
    UpdateData(FALSE);
}

// Runs at every change that the user makes; an exchange's own changes never reach it.
void CLumoraDlg::OnEnChangeData()
{
    UpdateData(TRUE);
    CSharedMemoryLock locker(&m_sharedMemory);
    CopyToRegion(m_sharedMemory.GetData(), TConvert(m_strData, TRUE));
    UpdateData(FALSE);
}

// The check box flips its own mark; the timer follows m_nTimer, not the mark.
void CLumoraDlg::OnBnClickedGetTimer()
{
    UpdateData(TRUE);
    if (m_nTimer != 0)
    {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    else
    {
        m_nTimer = SetTimer(kTimerId, kTimerPeriod, nullptr);
    }
    UpdateData(FALSE);
}

void CLumoraDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == m_nTimer)
        OnBnClickedGetData();
    CDialog::OnTimer(nIDEvent);
}

void CLumoraDlg::CopyToRegion(char* pView, const char* szText)
{
    if (pView == nullptr)
        return;
    const size_t length = strnlen(szText, kRegionSize - 1);
    memcpy(pView, szText, length);
    pView[length] = '\0';
}
