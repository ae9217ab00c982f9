// The resources of the built lumora.exe, read as data.
#include "lumora/resource.h"
#include "resourcechecks.h"

#include <gtest/gtest.h>

namespace
{

// Holds the expected dialog, controls and version data of lumora.exe as tables and compares them
// with the resources in the built program. The LumoraResources fixture names the program to its
// base class, and the tests hand the resulting m_module to shared Expect functions together with
// an id, a language or a table. The dialog's controls are checked by a parameterized test, so each
// row of kControls passes or fails on its own.
const WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
const DWORD kChild = WS_CHILD | WS_VISIBLE;
// BS_PUSHBUTTON, like ES_LEFT and SS_LEFT below, has the value 0: it names the kind of control but
// adds no bit to the style.
const DWORD kPushButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
const DWORD kEdit = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
const DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
// The labels share this id, 0xFFFFFFFF as a DWORD, so an id alone does not tell them apart.
const DWORD kNoId = static_cast<DWORD>(-1);

// The point size, weight and typeface go with DS_SETFONT: DialogTemplate::Parse reads them only
// when the style has that bit and leaves them zero or empty otherwise.
const ExpectedDialog kDialog{9,
                             L"File Mapping",
                             WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                 DS_SETFONT,
                             WS_EX_APPWINDOW,
                             339,
                             44,
                             8,
                             0, // the font's default weight
                             L"MS Sans Serif"};

// The rows are numbered from 1 in the order of the list. GetTimer is a check box drawn as a push
// button: BS_PUSHLIKE changes its look, while BS_AUTOCHECKBOX lets it stay pressed.
const ExpectedControl kControls[] = {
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
};

// The string "040704b0" repeats the two numbers before it in hexadecimal: language 0x0407 is
// kGerman and 0x04b0 is code page 1200, UTF-16. They must change together.
const ExpectedVersion kVersion{kGerman,
                               1200,
                               L"040704b0",
                               {{L"FileDescription", L"MFC-Anwendung Lumora"},
                                {L"ProductName", L"Anwendung Lumora"},
                                {L"FileVersion", L"1.0.0.1"},
                                {L"ProductVersion", L"1.0.0.1"},
                                {L"InternalName", L"lumora"},
                                {L"OriginalFilename", L"lumora.exe"}}};

class LumoraResources : public ProgramResources
{
protected:
    LumoraResources() : ProgramResources(L"lumora.exe") {}
};

TEST_F(LumoraResources, DialogIsTheGermanFileMappingDialog)
{
    ExpectDialog(m_module, IDD_LUMORA_DIALOG, kGerman, kDialog);
}

// Adds the parameter to the same fixture, so the control tests use m_module too, while the plain
// TEST_F tests still run only once.
class LumoraDialogControl : public LumoraResources,
                            public testing::WithParamInterface<ExpectedControl>
{
};

TEST_P(LumoraDialogControl, IsInItsPlaceAsListed)
{
    ExpectControlInDialog(m_module, IDD_LUMORA_DIALOG, kGerman, GetParam());
}

// The name function must give a distinct name for each row, as GoogleTest refuses duplicate test
// names.
INSTANTIATE_TEST_SUITE_P(Controls, LumoraDialogControl, testing::ValuesIn(kControls),
                         ControlTestName);

TEST_F(LumoraResources, IconHasZel32sImages)
{
    ExpectProgramIcon(m_module, IDR_MAINFRAME, kGerman);
}

TEST_F(LumoraResources, VersionIsGerman)
{
    ExpectVersion(m_module, kVersion);
}

TEST_F(LumoraResources, ManifestIsAnEmptyAssembly)
{
    ExpectEmptyManifest(m_module);
}

TEST_F(LumoraResources, EverythingButTheManifestIsGerman)
{
    ExpectOneLanguageButManifest(m_module, kGerman);
}

} // namespace
