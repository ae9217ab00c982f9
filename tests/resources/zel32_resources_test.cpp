// The resources of the built zel32.exe, read as data.
#include "zel32/resource.h"
#include "resourcechecks.h"
#include "stringresource.h"

#include <gtest/gtest.h>

namespace
{

// States what zel32.exe's resources must be, as tables, and passes them to the shared checks. The
// fixture loads the program anew for each test, so tests share no state and may run in any order.
// The dialog's header is checked once and its controls one test per table row, while the string,
// icon, version and manifest each have their own test. The last test walks the full listing to
// check the language of every resource.
const WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const DWORD kChild = WS_CHILD | WS_VISIBLE;
const DWORD kPushButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;

// The leading 6 is the number of controls and must equal the number of rows in kControls: a
// control without a row would otherwise go unchecked.
const ExpectedDialog kDialog{6,
                             L"zel32",
                             WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                 DS_SETFONT,
                             WS_EX_APPWINDOW,
                             255,
                             121,
                             8,
                             FW_NORMAL,
                             L"MS Sans Serif"};

// The first number picks the control by its place in the template, so moving a control means
// renumbering the rows. The last four are x, y, width and height in dialog units.
const ExpectedControl kControls[] = {
    {1, "OK", IDOK, L"Button", L"OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 191, 77, 50, 14},
    {2, "Cancel", IDCANCEL, L"Button", L"Cancel", kPushButton, 191, 93, 50, 14},
    {3, "SendEdit", IDC_EDIT_SEND, L"Edit", L"",
     kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 25, 30, 124, 14},
    {4, "Send", IDC_SEND, L"Button", L"Send", kPushButton, 157, 31, 34, 13},
    {5, "Received", IDC_STATIC_RECEIVED, L"Static", L"", kChild | SS_LEFT | SS_SUNKEN | WS_GROUP,
     25, 55, 124, 20},
    {6, "Send16", IDC_SEND16, L"Button", L"Send16", kPushButton, 199, 31, 34, 13},
};

// The block key repeats the first two values in hex: 0409 is US English and 04b0 is 1200, the
// UTF-16 code page.
const ExpectedVersion kVersion{kUsEnglish,
                               1200,
                               L"040904b0",
                               {{L"FileDescription", L"zel32 MFC Application"},
                                {L"ProductName", L"zel32 Application"},
                                {L"FileVersion", L"1.0.0.1"},
                                {L"ProductVersion", L"1.0.0.1"},
                                {L"InternalName", L"zel32"},
                                {L"OriginalFilename", L"zel32.exe"}}};

class Zel32Resources : public ProgramResources
{
protected:
    Zel32Resources() : ProgramResources(L"zel32.exe") {}
};

TEST_F(Zel32Resources, DialogIsTheUsEnglishZel32Dialog)
{
    ExpectDialog(m_module, IDD_ZEL32_DIALOG, kUsEnglish, kDialog);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from ProgramResources.
class Zel32DialogControl : public Zel32Resources,
                           public testing::WithParamInterface<ExpectedControl>
{
};

TEST_P(Zel32DialogControl, IsInItsPlaceAsListed)
{
    ExpectControlInDialog(m_module, IDD_ZEL32_DIALOG, kUsEnglish, GetParam());
}

// ControlTestName ends each test's name with the row's place and label, such as "1_OK", so a
// failure names its control.
INSTANTIATE_TEST_SUITE_P(Controls, Zel32DialogControl, testing::ValuesIn(kControls),
                         ControlTestName);

TEST_F(Zel32Resources, AboutStringIsUsEnglish)
{
    // The fallback text turns a missing string into an ordinary mismatch instead of an exception.
    EXPECT_EQ(FindStringResource(m_module, IDS_ABOUTBOX, kUsEnglish).value_or(L"<missing>"),
              L"&About zel32...");
}

TEST_F(Zel32Resources, IconHasLumorasImages)
{
    ExpectProgramIcon(m_module, IDR_MAINFRAME, kUsEnglish);
}

TEST_F(Zel32Resources, VersionIsUsEnglish)
{
    ExpectVersion(m_module, kVersion);
}

TEST_F(Zel32Resources, ManifestIsAnEmptyAssembly)
{
    ExpectEmptyManifest(m_module);
}

TEST_F(Zel32Resources, EverythingButTheManifestIsUsEnglish)
{
    ExpectOneLanguageButManifest(m_module, kUsEnglish);
}

} // namespace
