// Resource and command ids of the framework suites.
#pragma once

// Dialogs
#define IDD_TEST 100
#define IDD_MISSING 199

// Controls of the test dialog
#define IDC_FIRST 1000
#define IDC_SECOND 1001
#define IDC_ACT 1002
#define IDC_MISSING 1099

// Strings
#define IDS_GREETING 200
#define IDS_MISSING 299

// Commands that no control carries
#define ID_SAVE 0x8001
#define ID_LOAD 0x8002
#define ID_APP_COMMAND 0x8003
#define ID_BOTH 0x8004
#define ID_REPAINT 0x8005
#define ID_ADD_ABOUT 0x8006
#define ID_SHOW_BOX 0x8007
