// Message map entries whose handler has the wrong signature, and a map that names a base's
// base or a class that is no base, must not build.
// handler_signatures.cmake compiles this file once per CASE: 0 holds every entry with a right
// handler and must build; each other case must stop at the library's check.
#include "framework.h"

class Unrelated : public CWnd
{
public:
    void OnClick() {}
};

class Probe : public CDialog
{
public:
    Probe() : CDialog(1) {}

protected:
#if CASE == 0
    void OnPaint() {}
    HCURSOR OnQueryDragIcon()
    {
        return nullptr;
    }
    void OnTimer(UINT_PTR) {}
    void OnSysCommand(UINT, LPARAM) {}
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT*)
    {
        return FALSE;
    }
    void OnClick() {}
#elif CASE == 1
    BOOL OnPaint()
    {
        return FALSE;
    }
#elif CASE == 2
    HCURSOR OnQueryDragIcon(int)
    {
        return nullptr;
    }
#elif CASE == 3
    void OnTimer(int) {}
#elif CASE == 4
    void OnSysCommand(UINT, WPARAM) {}
#elif CASE == 5
    BOOL OnCopyData(CWnd*, void*)
    {
        return FALSE;
    }
#elif CASE == 6
    void OnClick(int) {}
#elif CASE == 7
    void OnClick() const {}
#endif

    DECLARE_MESSAGE_MAP(CDialog)
};

// A map of its own between CDialog and the class below: naming CDialog as the base of that
// class's map would drop this map's entries.
class Middle : public CDialog
{
public:
    Middle() : CDialog(1) {}

protected:
    void OnMiddle() {}

    DECLARE_MESSAGE_MAP(CDialog)
};

BEGIN_MESSAGE_MAP(Middle, CDialog)
ON_COMMAND(4, &Middle::OnMiddle)
END_MESSAGE_MAP()

class Bottom : public Middle
{
    DECLARE_MESSAGE_MAP(Middle)
};

#if CASE == 9
BEGIN_MESSAGE_MAP(Bottom, CDialog)
#else
BEGIN_MESSAGE_MAP(Bottom, Middle)
#endif
END_MESSAGE_MAP()

// A class that declares, and chains its map to, a class it does not derive from.
#if CASE == 10
class Stray : public CDialog
{
    DECLARE_MESSAGE_MAP(Unrelated)
};

BEGIN_MESSAGE_MAP(Stray, Unrelated)
END_MESSAGE_MAP()
#endif

BEGIN_MESSAGE_MAP(Probe, CDialog)
#if CASE == 0
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_TIMER()
ON_WM_SYSCOMMAND()
ON_WM_COPYDATA()
ON_BN_CLICKED(1, &Probe::OnClick)
ON_EN_CHANGE(2, &Probe::OnClick)
ON_COMMAND(3, &Probe::OnOK)
#elif CASE == 1
ON_WM_PAINT()
#elif CASE == 2
ON_WM_QUERYDRAGICON()
#elif CASE == 3
ON_WM_TIMER()
#elif CASE == 4
ON_WM_SYSCOMMAND()
#elif CASE == 5
ON_WM_COPYDATA()
#elif CASE == 6
ON_BN_CLICKED(1, &Probe::OnClick)
#elif CASE == 7
ON_EN_CHANGE(2, &Probe::OnClick)
#elif CASE == 8
ON_COMMAND(3, &Unrelated::OnClick)
#endif
END_MESSAGE_MAP()
