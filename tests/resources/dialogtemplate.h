// Classes in this file:
//   DialogTemplate - an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items)
//                    read from resource bytes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct DialogItem
{
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    DWORD id;
    // A predefined class stored as an ordinal reads as its name ("Button", "Edit", "Static"...).
    std::wstring className;
    // Text stored as an ordinal (a resource id) reads "#<id>".
    std::wstring text;
    WORD creationDataSize;
};

struct DialogTemplate
{
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
    std::wstring menu;      // empty when the dialog has none
    std::wstring className; // empty for the platform's dialog class
    std::wstring caption;
    // Set when the style has DS_SETFONT.
    WORD pointSize;
    WORD weight;
    BYTE italic;
    BYTE charset;
    std::wstring typeface;
    std::vector<DialogItem> items;

    // False when the bytes are not an extended template or end before the template does.
    static bool Parse(const std::vector<BYTE>& bytes, DialogTemplate& dialog);
};
