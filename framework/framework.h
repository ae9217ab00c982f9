// The class library: what a program built on it includes.
// A program makes one static application object of a class derived from CWinApp, is a WIN32
// executable and links framework_entry, which holds wWinMain (Unicode entry, -municode).
#pragma once

#include "cmdtarget.h"
#include "controls.h"
#include "dataexchange.h"
#include "dc.h"
#include "dialog.h"
#include "menu.h"
#include "messagebox.h"
#include "rect.h"
#include "widestring.h"
#include "winapp.h"
#include "wnd.h"
#include "wndhandle.h"
#include "wndmessages.h"
