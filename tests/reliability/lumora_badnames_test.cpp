// Bad region names typed into the real lumora.exe: each name either gives a region or none, as
// the platform's naming rules say, and lumora keeps running either way. With a region, lumora's
// text reaches a second process under the same name; without one, lumora reads empty text, and
// a good name afterwards works again.
#include "lumoradriving.h"
#include "soakform.h"

#include "lumora/resource.h"
#include "sharedmemory.h"
#include "win32/uniquehandle.h"
#include "win32/waituntil.h"
#include "asciitext.h"

#include <gtest/gtest.h>

#include <cstring>

using testsupport::Narrow;

namespace
{

constexpr DWORD kStepLimitMs = 30000;
constexpr DWORD kRegionSize = 512;

// An object of another kind holding a name, for the time of one row.
class Squatter
{
public:
    enum Kind
    {
        None,
        EventOnTheName,
        MappingOnTheMutexName
    };

    Squatter(Kind kind, const std::wstring& name)
    {
        if (kind == EventOnTheName)
            m_handle.Reset(CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
        else if (kind == MappingOnTheMutexName)
            m_handle.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16,
                                              (name + L"Mutex").c_str()));
    }
    Squatter(const Squatter&) = delete;
    Squatter& operator=(const Squatter&) = delete;

private:
    win32::UniqueHandle m_handle;
};

struct BadName
{
    const char* label;
    std::wstring name;
    Squatter::Kind squatter;
    bool mapped;           // the name gives a region
    bool sharedWhenMapped; // an empty name makes a block of this process alone
};

std::vector<BadName> BadNames()
{
    using testsupport::UniqueName;
    // A name is one level below the session's folder of named objects: a backslash names a
    // folder that does not exist, unless it is one of the two namespaces. Names are counted in
    // bytes by a 16-bit field, so one of 33,000 characters is too long. A name taken by an
    // object of another kind cannot be had; the mutex alone taken leaves the region working
    // without it.
    return {
        {"Empty", L"", Squatter::None, true, false},
        {"LongerThanMaxPath", UniqueName(L"Long") + std::wstring(300, L'x'), Squatter::None, true,
         true},
        {"OverTheObjectNameLimit", UniqueName(L"Huge") + std::wstring(33000, L'y'), Squatter::None,
         false, true},
        {"Backslash", UniqueName(L"Folder") + L"\\x", Squatter::None, false, true},
        {"LeadingBackslash", L"\\" + UniqueName(L"Lead"), Squatter::None, false, true},
        {"GlobalNamespace", L"Global\\" + UniqueName(L"G"), Squatter::None, true, true},
        {"LocalNamespace", L"Local\\" + UniqueName(L"L"), Squatter::None, true, true},
        {"TakenByAnEvent", UniqueName(L"Event"), Squatter::EventOnTheName, false, true},
        {"MutexNameTakenByAMapping", UniqueName(L"NoMutex"), Squatter::MappingOnTheMutexName, true,
         true},
    };
}

// The text the peer's view holds, up to its zero byte.
std::string PeerText(CSharedMemory& peer)
{
    CSharedMemoryLock locker(&peer);
    return std::string(peer.GetData(), strnlen(peer.GetData(), kRegionSize));
}

TEST(LumoraBadNames, EachNameLeavesLumoraRunningInAStateThatAgreesWithThePlatform)
{
    reliability::StartedLumora lumora;
    ASSERT_TRUE(reliability::StartLumora(lumora, kStepLimitMs));
    const win32::WindowProber& dialog = lumora.dialog;

    for (const BadName& row : BadNames())
    {
        SCOPED_TRACE(row.label);
        Squatter squatter(row.squatter, row.name);
        ASSERT_TRUE(reliability::ApplyLumoraName(dialog, row.name));
        CSharedMemory peer;
        EXPECT_EQ(peer.Create(Narrow(row.name).c_str(), kRegionSize) != FALSE, row.mapped);

        const std::wstring typed =
            L"typed under " + std::wstring(row.label, row.label + strlen(row.label));
        ASSERT_TRUE(dialog.SetText(IDC_EDIT_DATA, typed)); // written at once, if it can be
        ASSERT_TRUE(dialog.Click(IDC_SET_DATA));
        if (row.mapped && row.sharedWhenMapped)
        {
            EXPECT_EQ(PeerText(peer), Narrow(typed));
        }
        ASSERT_TRUE(dialog.Click(IDC_GET_DATA));
        EXPECT_EQ(dialog.Text(IDC_EDIT_DATA), row.mapped ? typed : L"");
        EXPECT_TRUE(dialog.IsResponsive());
    }

    // With no region the timer's every read gives empty text; a good name then works again.
    ASSERT_TRUE(reliability::ApplyLumoraName(dialog, testsupport::UniqueName(L"Nowhere") + L"\\x"));
    ASSERT_TRUE(dialog.SetText(IDC_EDIT_DATA, L"not written anywhere"));
    ASSERT_TRUE(reliability::StartLumoraTimer(dialog));
    EXPECT_TRUE(win32::WaitUntil([&] { return dialog.Text(IDC_EDIT_DATA) == L""; }, kStepLimitMs));
    const std::wstring good = testsupport::UniqueName(L"Good");
    CSharedMemory peer;
    ASSERT_TRUE(peer.Create(Narrow(good).c_str(), kRegionSize));
    {
        CSharedMemoryLock locker(&peer);
        strcpy(peer.GetData(), "back on a good name");
    }
    ASSERT_TRUE(reliability::ApplyLumoraName(dialog, good));
    EXPECT_TRUE(win32::WaitUntil(
        [&] { return dialog.Text(IDC_EDIT_DATA) == L"back on a good name"; }, kStepLimitMs));
    EXPECT_EQ(WaitForSingleObject(lumora.process.Handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
        << "lumora ended";
    reliability::PrintFigure("lumora-bad-names", "lumora running to the end");
}

} // namespace
