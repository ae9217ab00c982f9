// Resource ids of lumora.
#pragma once

// Dialogs
#define IDD_LUMORA_DIALOG 102

// Icons
#define IDR_MAINFRAME 128

// Controls of the dialog
#define IDC_EDIT_NAME 1000
#define IDC_SET_DATA 1001
#define IDC_GET_DATA 1002
#define IDC_EDIT_DATA 1003
#define IDC_SET_NAME 1004
#define IDC_GET_TIMER 1005
