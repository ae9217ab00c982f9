// Classes in this file:
//   CEdit   - an edit control of a dialog.
//   CStatic - a static text control of a dialog.
// Both are attached to their control by DDX_Control and use CWnd's text operations.
#pragma once

#include "wnd.h"

class CEdit : public CWnd
{
};

class CStatic : public CWnd
{
};
