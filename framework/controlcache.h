// Classes in this file:
//   framework::ControlCache - the controls that a dialog's exchanges read, and the texts of its
//                             one-line edits, kept between exchanges.
#pragma once

#include "widestring.h"

#include <windows.h>

namespace framework
{

// Kept for speed: a dialog that exchanges at every timer tick asks Wine's server for none of
// its controls again, and sends an unchanged one-line edit no message at all. A one-line edit
// tells its parent of every change of its text (EN_UPDATE, EN_CHANGE), one made with
// WM_SETTEXT included, so a text read from one stays right until it says otherwise and the
// dialog calls Forget. Other controls (edits of several lines do not report WM_SETTEXT) are read
// every time. Each dialog holds one cache, emptied when its window is gone.
class ControlCache
{
public:
    // The child control `nID` of `hWndParent`, or null.
    HWND GetControl(HWND hWndParent, int nID);
    // The whole text of the control; FALSE, and `rString` unchanged, when there is none.
    BOOL GetControlText(HWND hWndParent, int nID, CString& rString);
    // FALSE when there is no control; else `rbSame` says whether it shows exactly `value`. A
    // kept text is compared where it is kept: an exchange at every tick copies nothing.
    BOOL CompareControlText(HWND hWndParent, int nID, const CString& value, bool& rbSame);
    // Sets the text of the control, if there is one.
    void SetControlText(HWND hWndParent, int nID, LPCWSTR lpszString);

    // The control's text may have changed.
    void Forget(HWND hWndControl);
    // The controls are gone.
    void Clear() { m_nControls = 0; }

private:
    // Enough for every control the programs exchange; a dialog with more looks the rest up
    // each time. A fixed array, as a growing one would link in the C++ run time's exception
    // texts.
    static constexpr int kControlsKept = 16;
    struct KeptControl
    {
        int nID;
        HWND hWnd;
        bool bTellsChanges; // a single-line edit
        bool bTextKnown;    // strText is the text it shows
        CString strText;
    };

    KeptControl* Find(int nID);
    // The text of a one-line edit, read first when not known; null for other controls.
    const CString* KnownText(int nID, HWND hWndControl);

    KeptControl m_controls[kControlsKept];
    int m_nControls = 0;
};

} // namespace framework
