// Resource ids and the window title of the bare dialog program.
#pragma once

#define IDD_BARE_DIALOG 102
// The check box that starts and stops the timer, with lumora's id for its own.
#define IDC_BARE_TIMER 1005

#define BARE_DIALOG_TITLE L"Bare Dialog"
