// AfxMessageBox: a message box of the program, owned by its main window.
#pragma once

#include <windows.h>

// Owner: the main window; caption: the application's name; an exclamation icon when nType
// names no icon. Gives the button that closed the box (IDOK, ...), or 0 when none could show.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK);
