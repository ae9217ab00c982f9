// Classes in this file:
//   VersionInfo - the version resource (VS_VERSIONINFO): fixed numbers, string tables and
//                 translations.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

struct VersionInfo
{
    VS_FIXEDFILEINFO fixed;
    // Per string table ("040704b0": language and code page in hex), its values by name.
    std::map<std::wstring, std::map<std::wstring, std::wstring>> strings;
    // VarFileInfo\Translation: pairs of language and code page.
    std::vector<std::pair<WORD, WORD>> translations;

    // False when the tree's lengths do not fit the bytes, or a part of it is not where the
    // format puts it.
    static bool Parse(const std::vector<BYTE>& bytes, VersionInfo& info);
};
