// Classes in this file:
//   CWinApp - the program's one application object: its name, main window and life cycle.
// Also AfxGetApp, and the start-up calls that the classic programs make.
#pragma once

#include "cmdtarget.h"
#include "widestring.h"
#include "wnd.h"

#include <windows.h>

// The standard help command.
#define ID_HELP 0xE146

// The one application object, made static by the program. wWinMain, in this library, calls
// InitInstance; when that returns FALSE it destroys a main window still set, runs ExitInstance
// and ends the program without a message loop.
// Commands that a dialog's map leaves reach the application's map.
class CWinApp : public CCmdTarget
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

    // A dialog's DoModal clears it when it names that dialog, as its window has been
    // destroyed then, also when the window could not be made: it never outlives the dialog
    // object on InitInstance's stack.
    CWnd* m_pMainWnd = nullptr;

private:
    CString m_strAppName;
};

// The application object, or null before it is made.
CWinApp* AfxGetApp();

// Our dialogs host only the system's controls: there is no control container to enable.
inline void AfxEnableControlContainer(void* /* pOccManager */ = nullptr) {}
