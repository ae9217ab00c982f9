// TickingLumoraDlg and the fixture of the dialog suites.
#include "drivenlumoradlg.h"

#include "childprocess.h"
#include "win32/uniquehandle.h"
#include "asciitext.h"

#include <cstring>

using testsupport::Wide;

// Lets a test on another thread drive the real dialog and know when a result is ready. The fixture
// sends window messages to the dialog's controls, while the dialog subclass signals an event after
// each handled tick and logs the watched mutex at each refresh. A second mapping of the region
// lets the fixture read and write the bytes without going through the dialog. The tick event
// resets itself, so ticks that nobody waits for merge into one signal.
TickingLumoraDlg::TickingLumoraDlg() : m_hTick(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

TickingLumoraDlg::~TickingLumoraDlg() = default;

// clang-format off
BEGIN_MESSAGE_MAP(TickingLumoraDlg, CLumoraDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()
// clang-format on

namespace
{

struct MutexProbe
{
    HANDLE hMutex;
    DWORD result;
};

DWORD WINAPI TryMutex(void* pParameter)
{
    MutexProbe* p = static_cast<MutexProbe*>(pParameter);
    p->result = WaitForSingleObject(p->hMutex, 0);
    // An abandoned mutex is also acquired by the wait, so both results must release it before this
    // thread ends.
    if (p->result == WAIT_OBJECT_0 || p->result == WAIT_ABANDONED)
        ReleaseMutex(p->hMutex);
    return 0;
}

// Whether some thread other than a new one holds the mutex: the new thread cannot take it.
bool HeldByAnotherThread(HANDLE hMutex)
{
    MutexProbe probe{hMutex, WAIT_FAILED};
    // A mutex lets its owner take it again, so a probe on the calling thread would miss that
    // thread's own hold. The unlimited wait also keeps the probe on the stack alive while the new
    // thread uses it.
    const win32::UniqueHandle thread(CreateThread(nullptr, 0, &TryMutex, &probe, 0, nullptr));
    WaitForSingleObject(thread.Get(), INFINITE);
    return probe.result == WAIT_TIMEOUT;
}

} // namespace

void TickingLumoraDlg::DoDataExchange(CDataExchange* pDX)
{
    CLumoraDlg::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate && m_hWatchedMutex != nullptr)
        m_refreshUnderMutex.push_back(HeldByAnotherThread(m_hWatchedMutex));
}

void TickingLumoraDlg::OnTimer(UINT_PTR nIDEvent)
{
    CLumoraDlg::OnTimer(nIDEvent);
    SetEvent(m_hTick.Get());
}

std::string TickingLumoraDlg::RegionText() const
{
    const char* pView = m_sharedMemory.GetData();
    // The length is bounded because a full region may hold no zero byte.
    return pView != nullptr ? std::string(pView, strnlen(pView, kRegionSize)) : "<none>";
}

void LumoraDialogTest::SetUp()
{
    m_name = testsupport::UniqueNarrowName("LumoraTest");
    ASSERT_TRUE(m_dialog.Start());
}

void LumoraDialogTest::SetText(int nID, const std::wstring& text)
{
    SetWindowTextW(Control(nID), text.c_str());
}

void LumoraDialogTest::Type(int nID, const std::wstring& text)
{
    const HWND hWndEdit = Control(nID);
    const WPARAM end = static_cast<WPARAM>(GetWindowTextLengthW(hWndEdit));
    SendMessageW(hWndEdit, EM_SETSEL, end, end);
    for (wchar_t ch : text)
        SendMessageW(hWndEdit, WM_CHAR, ch, 1);
}

void LumoraDialogTest::Click(int nID)
{
    SendMessageW(Control(nID), BM_CLICK, 0, 0);
}

void LumoraDialogTest::ApplyName(const std::wstring& name)
{
    SetText(IDC_EDIT_NAME, name);
    Click(IDC_SET_NAME);
}

bool LumoraDialogTest::WaitForTicks(int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Each wait consumes one signal, and the limit applies to each tick, not to the whole
        // count.
        if (!win32::PumpingWait(m_dialog.m_hTick.Get(), kLimit))
            return false;
    }
    return true;
}

void LumoraDialogTest::OpenPeer(const std::string& name)
{
    ASSERT_TRUE(m_peer.Create(name.c_str(), TickingLumoraDlg::kRegionSize));
}

void LumoraDialogTest::UseUniqueRegion()
{
    OpenPeer(m_name);
    ApplyName(Wide(m_name));
}

std::string LumoraDialogTest::PeerBytes(size_t count) const
{
    return std::string(m_peer.GetData(), count);
}

void LumoraDialogTest::PeerWrite(const std::string& bytes)
{
    CSharedMemoryLock locker(&m_peer);
    memcpy(m_peer.GetData(), bytes.data(), bytes.size());
}
