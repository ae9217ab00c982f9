// Resource ids of zel32.
#pragma once

// Strings
#define IDS_ABOUTBOX 101

// Dialogs
#define IDD_ZEL32_DIALOG 102

// Icons
#define IDR_MAINFRAME 128

// Controls of the dialog
#define IDC_EDIT_SEND 1000
#define IDC_SEND 1001
#define IDC_STATIC_RECEIVED 1002
#define IDC_SEND16 1003

// System-menu commands
#define IDM_ABOUTBOX 0x0010
