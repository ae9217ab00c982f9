// Classes in this file:
//   CEdit   - an edit control of a dialog.
//   CStatic - a static text control of a dialog.
// Both hold the control's handle and nothing else; DDX_Control attaches them, and they use
// CWndHandle's text operations.
#pragma once

#include "wndhandle.h"

class CEdit : public CWndHandle
{
};

class CStatic : public CWndHandle
{
};
