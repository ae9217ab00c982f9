// The resources of the built dialog programs, lumora.exe and zel32.exe, read as data: one row
// of expectations per program.
#include "lumora/resource.h"
#include "zel32/resource.h"
#include "labelledrow.h"
#include "resourcechecks.h"
#include "stringresource.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

const WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
const WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kPushButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
const DWORD kEdit = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
const DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
const DWORD kNoId = static_cast<DWORD>(-1);
const DWORD kDialogStyle =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// The suite carries each program's icon file (the build writes them): each program has the
// other one's images, so the two cannot drift apart.
const WORD kZel32IconFile = 1;
const WORD kLumoraIconFile = 2;

struct ProgramCase : testsupport::LabelledRow
{
    const wchar_t* file;
    WORD dialogId;
    WORD language;
    ExpectedDialog dialog;
    std::vector<ExpectedControl> controls;
    WORD referenceIcon;
    ExpectedVersion version;
};

const ProgramCase kPrograms[] = {
    {"lumora",
     L"lumora.exe",
     IDD_LUMORA_DIALOG,
     kGerman,
     {9, L"File Mapping", kDialogStyle, WS_EX_APPWINDOW, 339, 44, 8,
      0, // the font's default weight
      L"MS Sans Serif"},
     {
         {1, "Exit", IDCANCEL, L"Button", L"Exit", kPushButton, 291, 4, 38, 14},
         {2, "NameEdit", IDC_EDIT_NAME, L"Edit", L"", kEdit, 70, 5, 137, 14},
         {3, "SetData", IDC_SET_DATA, L"Button", L"Set", kPushButton, 211, 25, 38, 14},
         {4, "GetData", IDC_GET_DATA, L"Button", L"Get", kPushButton, 251, 25, 38, 14},
         {5, "DataEdit", IDC_EDIT_DATA, L"Edit", L"", kEdit, 70, 25, 137, 14},
         {6, "SetName", IDC_SET_NAME, L"Button", L"Set", kPushButton, 211, 5, 38, 14},
         {7, "DataLabel", kNoId, L"Static", L"SharedMemory", kLabel, 6, 27, 48, 8},
         {8, "NameLabel", kNoId, L"Static", L"Unique Name", kLabel, 5, 9, 44, 8},
         {9, "GetTimer", IDC_GET_TIMER, L"Button", L"GetTimer",
          kChild | BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 291, 25, 38, 14},
     },
     kZel32IconFile,
     {kGerman,
      1200,
      L"040704b0",
      {{L"FileDescription", L"MFC-Anwendung Lumora"},
       {L"ProductName", L"Anwendung Lumora"},
       {L"FileVersion", L"1.0.0.1"},
       {L"ProductVersion", L"1.0.0.1"},
       {L"InternalName", L"lumora"},
       {L"OriginalFilename", L"lumora.exe"}}}},
    {"zel32",
     L"zel32.exe",
     IDD_ZEL32_DIALOG,
     kUsEnglish,
     {6, L"zel32", kDialogStyle, WS_EX_APPWINDOW, 255, 121, 8, FW_NORMAL, L"MS Sans Serif"},
     {
         {1, "OK", IDOK, L"Button", L"OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 191, 77, 50, 14},
         {2, "Cancel", IDCANCEL, L"Button", L"Cancel", kPushButton, 191, 93, 50, 14},
         {3, "SendEdit", IDC_EDIT_SEND, L"Edit", L"", kEdit, 25, 30, 124, 14},
         {4, "Send", IDC_SEND, L"Button", L"Send", kPushButton, 157, 31, 34, 13},
         {5, "Received", IDC_STATIC_RECEIVED, L"Static", L"",
          kChild | SS_LEFT | SS_SUNKEN | WS_GROUP, 25, 55, 124, 20},
         {6, "Send16", IDC_SEND16, L"Button", L"Send16", kPushButton, 199, 31, 34, 13},
     },
     kLumoraIconFile,
     {kUsEnglish,
      1200,
      L"040904b0",
      {{L"FileDescription", L"zel32 MFC Application"},
       {L"ProductName", L"zel32 Application"},
       {L"FileVersion", L"1.0.0.1"},
       {L"ProductVersion", L"1.0.0.1"},
       {L"InternalName", L"zel32"},
       {L"OriginalFilename", L"zel32.exe"}}}},
};

class DialogProgramResources : public ProgramResources,
                               public testing::WithParamInterface<ProgramCase>
{
protected:
    DialogProgramResources() : ProgramResources(GetParam().file) {}
};

TEST_P(DialogProgramResources, DialogIsAsListedInTheProgramsLanguage)
{
    ExpectDialog(m_module, GetParam().dialogId, GetParam().language, GetParam().dialog);
}

TEST_P(DialogProgramResources, IconHasTheOtherProgramsImages)
{
    ExpectProgramIcon(m_module, IDR_MAINFRAME, GetParam().language, GetParam().referenceIcon);
}

TEST_P(DialogProgramResources, VersionIsInTheProgramsLanguage)
{
    ExpectVersion(m_module, GetParam().version);
}

TEST_P(DialogProgramResources, ManifestIsAnEmptyAssembly)
{
    ExpectEmptyManifest(m_module);
}

TEST_P(DialogProgramResources, EverythingButTheManifestIsInTheProgramsLanguage)
{
    ExpectOneLanguageButManifest(m_module, GetParam().language);
}

INSTANTIATE_TEST_SUITE_P(Programs, DialogProgramResources, testing::ValuesIn(kPrograms),
                         testsupport::RowLabel());

// One control of one program's dialog.
struct ControlCase
{
    const ProgramCase* program;
    ExpectedControl control;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& row)
{
    return out << row.program->label << " " << row.control;
}

std::vector<ControlCase> EveryControl()
{
    std::vector<ControlCase> rows;
    for (const ProgramCase& program : kPrograms)
        for (const ExpectedControl& control : program.controls)
            rows.push_back({&program, control});
    return rows;
}

class DialogControl : public ProgramResources, public testing::WithParamInterface<ControlCase>
{
protected:
    DialogControl() : ProgramResources(GetParam().program->file) {}
};

TEST_P(DialogControl, IsInItsPlaceAsListed)
{
    const ProgramCase& program = *GetParam().program;
    ExpectControlInDialog(m_module, program.dialogId, program.language, GetParam().control);
}

// "lumora_1_Exit": the program, the control's place and its label.
INSTANTIATE_TEST_SUITE_P(Controls, DialogControl, testing::ValuesIn(EveryControl()),
                         [](const testing::TestParamInfo<ControlCase>& info) {
                             return std::string(info.param.program->label) + "_" +
                                    ControlTestName(info.param.control);
                         });

class Zel32Resources : public ProgramResources
{
protected:
    Zel32Resources() : ProgramResources(L"zel32.exe") {}
};

TEST_F(Zel32Resources, AboutStringIsUsEnglish)
{
    EXPECT_EQ(FindStringResource(m_module, IDS_ABOUTBOX, kUsEnglish).value_or(L"<missing>"),
              L"&About zel32...");
}

} // namespace
