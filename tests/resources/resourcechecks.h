// Checks that the resource suites share: each takes a program's own expectations as a table.
#pragma once

#include "dialogtemplate.h"
#include "resourcemodule.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct ExpectedDialog
{
    size_t controlCount;
    const wchar_t* caption;
    DWORD style;
    DWORD exStyle;
    short cx;
    short cy;
    WORD pointSize;
    WORD weight;
    const wchar_t* typeface;
};

// One control of a template.
struct ExpectedControl
{
    size_t order; // its place in the template, from 1; also its place in the tab order
    const char* label;
    DWORD id;
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    short x;
    short y;
    short cx;
    short cy;
};

struct ExpectedVersion
{
    WORD language;
    WORD codePage;
    const wchar_t* block; // the string table's key: language and code page in hex
    std::vector<std::pair<std::wstring, std::wstring>> strings;
};

// A suite's fixture: the program's file, loaded as data.
class ProgramResources : public testing::Test
{
protected:
    explicit ProgramResources(const wchar_t* program);
    void SetUp() override;

    std::wstring m_path;
    ResourceModule m_module;
};

// Dialog `id` in exactly `language`: its header (at 0, 0, with no menu, no class of its own,
// not italic, the default character set) and the number of its controls.
void ExpectDialog(const ResourceModule& module, WORD id, WORD language,
                  const ExpectedDialog& expected);
// The control at the expected place in dialog `id`.
void ExpectControlInDialog(const ResourceModule& module, WORD id, WORD language,
                           const ExpectedControl& expected);
// Names a control's row after its place and label: "1_Exit".
std::string ControlTestName(const ExpectedControl& control);

// Group icon `id`: a 32 x 32 and a 16 x 16 image, 16 colours each, whose bytes are those of
// an icon file that the suite carries as RCDATA `referenceIcon`.
void ExpectProgramIcon(const ResourceModule& module, WORD id, WORD language, WORD referenceIcon);

// Version 1.0.0.1 of an application, in the expected language, with one string table and
// its one translation.
void ExpectVersion(const ResourceModule& module, const ExpectedVersion& expected);

// Manifest 1, language neutral, declaring an empty assembly of manifest version 1.0.
void ExpectEmptyManifest(const ResourceModule& module);

// Every resource is in `language`, the manifest aside.
void ExpectOneLanguageButManifest(const ResourceModule& module, WORD language);

std::ostream& operator<<(std::ostream& out, const ExpectedControl& control);
