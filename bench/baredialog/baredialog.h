// Resource ids and the window title of the bare dialog program.
#pragma once

#define IDD_BARE_DIALOG 102

#define BARE_DIALOG_TITLE L"Bare Dialog"
