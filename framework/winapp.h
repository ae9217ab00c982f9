// Classes in this file:
//   CWinApp - the program's one application object: its name, main window and life cycle.
// Also AfxGetApp, and the start-up calls that the classic programs make.
#pragma once

#include "cmdtarget.h"
#include "widestring.h"
#include "windowhost.h"
#include "wnd.h"

#include <windows.h>

// The standard help command.
#define ID_HELP 0xE146

// The one application object, made static by the program. wWinMain, in this library, calls
// InitInstance; when that returns FALSE it destroys a main window still set, runs ExitInstance
// and ends the program without a message loop.
// It is the host of the program's windows: commands that a window leaves reach its map.
class CWinApp : public CCmdTarget, private framework::WindowHost
{
public:
    // A null name takes the executable's file name without its extension.
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    // Gives the program's exit status.
    virtual int ExitInstance();
    // The message loop, when InitInstance returned TRUE; ends with ExitInstance.
    int Run();

    // The program's icon resource, a shared handle that nobody destroys.
    HICON LoadIcon(UINT nIDResource) const;
    // The program's name: the caption of its message boxes.
    LPCWSTR GetAppName() const { return m_strAppName; }

    // Three-dimensional controls are the system's own look: nothing to enable.
    BOOL Enable3dControlsStatic() { return TRUE; }
    // The programs carry no help file, so the help command has nothing to show.
    void OnHelp() {}

    // Cleared when the window of the main window is destroyed, and when the object itself
    // ends (a dialog on InitInstance's stack that could not be made).
    CWnd* m_pMainWnd = nullptr;

private:
    BOOL OnUnhandledCommand(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The main window pointer must never outlive the window or the object.
    void OnWindowGone(CWnd* pWnd) override;

    CString m_strAppName;
};

// The application object, or null before it is made.
CWinApp* AfxGetApp();

// Our dialogs host only the system's controls: there is no control container to enable.
inline void AfxEnableControlContainer(void* /* pOccManager */ = nullptr) {}
